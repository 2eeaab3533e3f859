// The result tables of a run as CSV text, each appended to a string that
// becomes one file: long format (one row per stage and station, tie back,
// pressure point or curve point), a header row whose names carry the units
// of the first stage's unit system. Numbers are written in the shortest form
// that reads back to the same value.
#pragma once

#include <string>
#include <vector>

#include "stage_results.h"

namespace korvel::pages {

// Each table is written as its header row (the names carrying the units
// `u` of the first stage) and then the rows of every stage in turn, stage k
// (from 0) numbered k + 1.

// stage, station, depth, deflection, slope, moment, shear, soil reaction
// (as the report's table: half at a station where the soil ends), net
// force per station, EI, soil reaction per unit length (the whole value at
// every station, the toe included).
void write_station_header(const UnitNames& u, std::string& out);
void write_station_rows(const Stage& s, std::size_t k, std::string& out);

// stage, tie back, station, depth, spacing, area, angle, horizontal force
// per station, force per station, force per tie back, prestress force (as
// the report signs them), tension per tie back along the tendon and its
// horizontal part per unit length of wall (positive in tension).
void write_tie_back_header(const UnitNames& u, std::string& out);
void write_tie_back_rows(const Stage& s, std::size_t k, std::string& out);

// stage, depth, load, total, effective active, uniform part, diagram,
// surcharge, water.
void write_pressure_header(const UnitNames& u, std::string& out);
void write_pressure_rows(const Stage& s, std::size_t k, std::string& out);

// stage, curve, depth, point, y, p.
void write_curve_header(const UnitNames& u, std::string& out);
void write_curve_rows(const Stage& s, std::size_t k, std::string& out);

}  // namespace korvel::pages
