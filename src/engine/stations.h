// Conversions between depths and station numbers, checked so that no input
// can address a station outside the tables.
#pragma once

#include <string_view>

#include "engine/output_unit.h"

namespace korvel {

// nint: the nearest integer, halves away from zero.
long long nearest_integer(double x);

// The station of a depth: nint(depth / h). A station outside -3..NI+3 stops
// the run with a message naming what the depth belongs to.
int station_of_depth(double depth, double h, int ni, OutputUnit& report, std::string_view what);
// Checks that a station read from the input lies within -3..NI+3.
void check_station(long long station, int ni, OutputUnit& report, std::string_view what);

}  // namespace korvel
