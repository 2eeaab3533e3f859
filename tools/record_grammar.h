// The record grammar of the named input format: for every record of the
// classic input file, its values in order, each with its key in the named
// file, its type, its unit, its range and whether it may be left out. The
// one table drives the named-file reader, the classic-file converter, the
// reader's messages and the JSON Schema of the format.
#pragma once

#include <span>
#include <string_view>

#include "decimal_text.h"

namespace korvel::named {

// What a value is.
enum class Type {
  integer,   // a whole number
  real,      // any number
  text,      // a string
  choice,    // a named value (or its code) standing for an integer code
  count,     // not a key: the length of the array named by `counts`
  reserved,  // not a key: the engine reads and ignores it; written as 0
};

// The kind of quantity a value is, with one unit per unit system of the
// named file; the classic records hold a few kinds in another unit (see
// classic_scale).
enum class Unit {
  none,
  length,         // in | m: deflections, tolerances, curve y, widths
  depth,          // ft | m: depths and lengths of wall sections and tie backs
  depth_inches,   // ft | m: every other depth, height and length along the
                  // wall and every distance of a surcharge, held in in | m
                  // by the records
  section,        // in | mm: dimensions of a cross section
  inertia,        // in^4 | mm^4
  area,           // in^2 | m^2
  stress,         // lb/in^2 | kN/m^2: moduli, strengths, pressures
  force,          // lb | kN
  line_load,      // lb/in | kN/m: forces per length of wall, lateral springs
  unit_weight,    // lb/in^3 | kN/m^3: unit weights, subgrade moduli
  moment,         // lb-in | kN-m: moments, torques
  rotation_spring,  // lb-in/rad | kN-m/rad
  curvature,      // rad/in | rad/m
  section_modulus,  // in^3 | mm^3
  line_distance,  // ft | m: distances of surcharge lines, held in in | mm
  angle,          // degrees
  radians,        // rad
};

// The unit of a kind in English (first) and SI (second) units.
struct UnitNames {
  std::string_view english;
  std::string_view si;
};
UnitNames unit_names(Unit unit);

// How the classic records hold a kind in a unit system: the named value
// times the scale (ft to in: 12; m to mm: 1000).
Scale classic_scale(Unit unit, int units);

// A named value of a choice.
struct Choice {
  int code;
  std::string_view name;
};

// How a value's range is bounded: a bound is kept only where `has_*`.
struct Range {
  bool has_min = false;
  double min = 0;
  bool min_open = false;  // the value must lie above min, not at it
  bool has_max = false;
  double max = 0;
  bool max_open = false;
};

inline constexpr Range kAny{};
constexpr Range at_least(double v) { return {true, v, false, false, 0, false}; }
constexpr Range above(double v) { return {true, v, true, false, 0, false}; }
constexpr Range between(double lo, double hi) { return {true, lo, false, true, hi, false}; }

// One value of a record.
struct Field {
  std::string_view key;      // the key in the named file (empty for reserved)
  Type type;
  Unit unit = Unit::none;
  Range range = kAny;
  bool required = false;     // a key that may not be left out
  std::span<const Choice> choices = {};
  std::string_view counts = {};  // count: the array it counts, a dotted path
  int capacity = 0;              // count: the most items the engine holds
  std::string_view doc = {};
};

// One record: its values, in the order of the classic record.
struct Record {
  std::string_view name;  // for messages and the schema
  std::span<const Field> fields;
};

// The records of a problem, in the order the engine reads them.
struct Grammar {
  Record control_1, control_2, specified, wall_section, cross_section_kind, section_name,
      properties_1, properties_2, properties_2_bottom, aisc, aisc_name, nonlinear_1,
      nonlinear_2, nonlinear_3, rebar_options, transverse, bar, strand_options, list_options,
      reserved_value, hardening, strain_hardening, ei_reserved, ei_thrust, ei_points_count,
      table_points_count, moment_point, levels_count, level_thrust, load_count, load, restraint_count, restraint,
      tie_back, py_combination, py_factor, wall_and_water, surcharge, surcharge_count,
      surcharge_line, soil, layer, layer_values, pressure_count, pressure_point, curve,
      curve_point, continuation;
};
const Grammar& grammar();

// The values of the checks beside each analysis, which no classic record
// holds: the tool hands them to the run as it does its options.
struct CheckKeys {
  Record run;      // [checks] at the top of the file: passive_factor
  Record section;  // per cross section: moment_capacity, section_modulus, yield_stress
};
const CheckKeys& check_grammar();

// The choices of the unit system, for the unit names of the messages.
inline constexpr int kEnglish = 1;
inline constexpr int kSi = 2;

// The key of a choice's code, or empty when the code has no name.
std::string_view choice_name(std::span<const Choice> choices, int code);

}  // namespace korvel::named
