// Conversions between depths and station numbers, checked so that no input
// can address a station outside the tables.
#pragma once

#include <string_view>

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// nint: the nearest integer, halves away from zero. A value beyond +-2^62
// takes the limit on its side, and NaN takes 0, so that no input makes the
// conversion undefined; the callers' range checks reject such values.
long long nearest_integer(double x);
// nint for a count held in an int: beyond the int range it takes the
// nearest int limit, so a count too large for any table stays too large.
int nearest_count(double x);

// A station as messages name it, with its depth below the top of the wall
// (station times h, in ft in English units, in m in SI):
// "STATION 12 (DEPTH 1.500E+00 M)".
std::string station_and_depth(long long station, const Control& c);
// "STATIONS -3 TO 91 (DEPTHS -3.750E-01 TO 1.138E+01 M)".
std::string stations_and_depths(long long first, long long last, const Control& c);

// The station of a depth (in or m): nint(depth / h). A station outside
// -3..NI+3 stops the run with a message naming what the depth belongs to
// and `line`, the input line of its record (0: not from the input).
int station_of_depth(double depth, const Control& c, int line, OutputUnit& report,
                     std::string_view what);
// Checks that a station of what was read on input line `line` (0: not from
// the input) lies within -3..NI+3.
void check_station(long long station, const Control& c, int line, OutputUnit& report,
                   std::string_view what);

}  // namespace korvel
