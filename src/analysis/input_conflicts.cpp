#include "analysis/input_conflicts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/depths.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "engine/warnings.h"

namespace korvel {

namespace {

// A unit label without its blanks: "IN", "FT", "M".
std::string_view unit_name(std::string_view label) {
  const std::size_t first = label.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return label.substr(first, label.find_last_not_of(' ') - first + 1);
}

// A value in a message with its unit: "3.000E+01 FT".
std::string with_unit(double x, std::string_view label) {
  return message_real(x) + " " + std::string(unit_name(label));
}

// Half an increment (in or m): two depths closer than this fall on one
// station, farther apart the stations tell them apart.
double half_increment(const Control& c) { return 0.5 * c.h; }

// "A", "A AND B", "A, B AND C".
std::string joined(const std::string_view* items, int n) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += i + 1 == n ? " AND " : ", ";
    text += items[i];
  }
  return text;
}

// What the free height decides in this problem: the soil records are read
// for generated earth pressure or generated p-y curves, so at least one.
// Surcharge lines read with them add to a specified pressure table.
std::string free_height_uses(const Control& c, const SoilProfile& soil) {
  std::string_view uses[3];
  int n = 0;
  if (c.earth_pressure_option >= 2) uses[n++] = "THE EARTH PRESSURE";
  if (c.earth_pressure_option == 1 && soil.n_surcharges > 0) {
    uses[n++] = "THE SURCHARGES ON THE SPECIFIED PRESSURE TABLE";
  }
  if (c.py_option == 2) uses[n++] = "THE GENERATED P-Y CURVES";
  return joined(uses, n);
}

// What the depth of excavation of control record 2 decides in this
// problem; empty when the free height replaces it everywhere. User curves
// of p-y option 2 are chained whatever their depth, and with earth
// pressure option 4 and no generated curves the pressure curves take the
// place of user curves.
std::string excavation_depth_uses(const Control& c) {
  std::string_view uses[3];
  int n = 0;
  if (c.earth_pressure_option >= 2) uses[n++] = "THE SWITCH FROM WA TO WP";
  if (c.earth_pressure_option == 4) uses[n++] = "THE PRESSURE CURVES ABOVE THE EXCAVATION";
  if (c.py_option < 2 && c.n_user_curves > 0 && c.earth_pressure_option != 4) {
    uses[n++] = "THE CHAINING OF THE USER P-Y CURVES";
  }
  return joined(uses, n);
}

}  // namespace

void check_wall_height(const AnalysisState& state, Units& io) {
  const Control& c = state.control;
  if (c.n_wall_sections <= 0) return;
  const double wall = c.ni * c.h;
  if (!(std::fabs(c.wall_height - wall) > half_increment(c))) return;
  const std::string_view length = state.labels.length;
  warn_at_line(io, state.frame.control_record_2_line,
               "HEIGHT OF WALL IS " + with_unit(c.wall_height, length) + ", BUT NI X H IS " +
                   std::to_string(c.ni) + " X " + with_unit(c.h, length) + " = " +
                   with_unit(wall, length) + ": THE WALL ANALYSED IS " +
                   with_unit(wall, length) + " LONG; THE HEIGHT IS ONLY ECHOED");
}

void check_wall_section_extent(const AnalysisState& state, Units& io) {
  const Control& c = state.control;
  const int n = std::min(c.n_wall_sections, kMaxWallSections);
  if (n <= 0) return;
  const double to_length = inches_per_depth_unit(c);
  const double tip = c.ni * c.h / to_length;  // ft or m
  const double tolerance = half_increment(c) / to_length;
  const std::string_view depth = state.labels.short_depth;
  const WallSection& first = state.wall.sections[1];
  if (first.top > tolerance) {
    warn_at_line(io, first.line,
                 "WALL SECTION 1 STARTS AT " + with_unit(first.top, depth) +
                     ", BELOW THE TOP OF THE WALL: ITS STIFFNESS IS EXTENDED UP TO THE TOP "
                     "OF THE WALL");
  }
  const WallSection& last = state.wall.sections[n];
  if (last.bottom < tip - tolerance) {
    warn_at_line(io, last.line,
                 "WALL SECTION " + std::to_string(n) + " ENDS AT " + with_unit(last.bottom, depth) +
                     ", ABOVE THE WALL TIP (NI X H): ITS STIFFNESS IS EXTENDED DOWN TO " +
                     with_unit(tip, depth));
  }
}

void check_excavation_depths(const AnalysisState& state, Units& io) {
  const Control& c = state.control;
  const SoilProfile& soil = state.soil;
  const double difference = std::fabs(soil.free_height - c.excavation_depth);
  if (!(difference > kDepthTolerance)) return;
  const std::string_view length = state.labels.length;
  const std::string values = "FREE HEIGHT OF WALL " + with_unit(soil.free_height, length) +
                             " AND DEPTH OF EXCAVATION " + with_unit(c.excavation_depth, length) +
                             " OF CONTROL RECORD 2 (INPUT LINE " +
                             std::to_string(state.frame.control_record_2_line) + ")";
  if (!(difference <= half_increment(c))) {
    stop_at_line(io.report, soil.wall_record_line,
                 values + " ARE MORE THAN HALF AN INCREMENT (" +
                     with_unit(half_increment(c), length) +
                     ") APART; BOTH ARE THE DEPTH OF THE EXCAVATION SURFACE BELOW THE TOP OF "
                     "THE WALL: MAKE THEM EQUAL");
  }
  const std::string by_excavation = excavation_depth_uses(c);
  warn_at_line(io, soil.wall_record_line,
               values + " DIFFER: THE FREE HEIGHT IS USED FOR " + free_height_uses(c, soil) +
                   (by_excavation.empty() ? ", THE DEPTH OF EXCAVATION IS NOT USED"
                                          : ", THE DEPTH OF EXCAVATION FOR " + by_excavation));
}

}  // namespace korvel
