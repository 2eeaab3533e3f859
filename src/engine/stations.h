// Conversions between depths and station numbers, checked so that no input
// can address a station outside the tables.
#pragma once

#include <string_view>

#include "engine/output_unit.h"

namespace korvel {

// nint: the nearest integer, halves away from zero. A value beyond +-2^62
// takes the limit on its side, and NaN takes 0, so that no input makes the
// conversion undefined; the callers' range checks reject such values.
long long nearest_integer(double x);
// nint for a count held in an int: beyond the int range it takes the
// nearest int limit, so a count too large for any table stays too large.
int nearest_count(double x);

// The station of a depth: nint(depth / h). A station outside -3..NI+3 stops
// the run with a message naming what the depth belongs to.
int station_of_depth(double depth, double h, int ni, OutputUnit& report, std::string_view what);
// Checks that a station read from the input lies within -3..NI+3.
void check_station(long long station, int ni, OutputUnit& report, std::string_view what);

}  // namespace korvel
