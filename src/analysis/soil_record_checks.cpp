/*
 * Checks the soil records as they are read and, when a value is out of range, stops the run with a
 * message naming the record's line. The checks cover depths above the top of the wall, the unit
 * weight, strength and friction angle of each layer set, and a soil profile that ends above the
 * wall tip. Each check returns silently when its value passes. curves_need_strength tells the
 * caller whether a layer's strength must be positive for generated p-y curves.
 */
#include "analysis/soil_record_checks.h"

#include <string>

#include "engine/run_stop.h"
#include "soil/py_layers.h"

namespace korvel {

namespace {

// The friction angle's tangents (Rankine's coefficients, the sand wedge)
// have no finite value at 90 degrees.
constexpr double kRightAngle = 90.0;

// "FREE HEIGHT OF WALL IS -1.000E+00: ..." for a depth above the top.
void check_depth_below_top(double depth, std::string_view what, OutputUnit& report, int line) {
  // A depth of exactly zero, at the top of the wall, passes.
  if (depth >= 0) return;
  stop_at_line(report, line,
               std::string(what) + " IS " + message_real(depth) +
                   ": DEPTHS ARE MEASURED DOWN FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE");
}

// "UNIT WEIGHT AT THE TOP OF SOIL LAYER 2"
std::string value_name(std::string_view value, const LayerSet& at) {
  return std::string(value) + (at.top ? " AT THE TOP" : " AT THE BOTTOM") + " OF SOIL LAYER " +
         std::to_string(at.layer);
}

void check_unit_weight(double gamma, const LayerSet& at, OutputUnit& report) {
  // Zero and negative weights stop the run, and so does a value that is not a number, because it
  // fails the comparison.
  if (gamma > 0) return;
  stop_at_line(report, at.line,
               value_name("UNIT WEIGHT", at) + " MUST BE GREATER THAN ZERO, FOUND " +
                   message_real(gamma));
}

void check_strength(double c, const LayerSet& at, bool needed, OutputUnit& report) {
  if (c < 0) {
    stop_at_line(report, at.line,
                 value_name("STRENGTH", at) + " MUST NOT BE NEGATIVE, FOUND " + message_real(c));
  }
  // The !(c > 0) test also catches a value that is not a number; a negative strength has already
  // been caught by the check above, with its own message.
  if (needed && !(c > 0)) {
    stop_at_line(report, at.line,
                 value_name("STRENGTH", at) + " (SOIL TYPE " + std::to_string(at.type) +
                     ") MUST BE GREATER THAN ZERO: ITS GENERATED P-Y CURVES ARE PROPORTIONAL "
                     "TO IT, FOUND " +
                     message_real(c));
  }
}

// 0 <= phi < 90 for every soil; a sand has no resistance but its friction,
// so it needs 0 < phi < 90.
void check_friction_angle(double phi, const LayerSet& at, OutputUnit& report) {
  const bool sand = at.type == kSoilSand;
  // For a sand, phi = 0 stops the run, while other soils accept 0; 90 stops every soil, and a
  // value that is not a number fails both comparisons.
  if ((sand ? phi > 0 : phi >= 0) && phi < kRightAngle) return;
  stop_at_line(report, at.line,
               value_name("FRICTION ANGLE", at) +
                   (sand ? " (SAND) MUST BE GREATER THAN 0" : " MUST BE AT LEAST 0") +
                   " AND LESS THAN 90 DEGREES, FOUND " + message_real(phi));
}

[[noreturn]] void stop_profile_above_tip(const Control& control, double bottom, int line,
                                         std::string_view needs, OutputUnit& report) {
  stop_at_line(report, line,
               "THE SOIL PROFILE ENDS AT " + message_real(bottom) + ", ABOVE THE WALL TIP AT " +
                   message_real(control.ni * control.h) + " (STATION " +
                   std::to_string(control.ni) + "): " + std::string(needs) +
                   " SOIL DOWN TO THE TIP");
}

}  // namespace

void check_wall_and_water(const SoilProfile& soil, OutputUnit& report, int line) {
  check_depth_below_top(soil.free_height, "FREE HEIGHT OF WALL", report, line);
  check_depth_below_top(soil.dwb, "DEPTH TO THE WATER TABLE AT BACKFILL", report, line);
  check_depth_below_top(soil.dwe, "DEPTH TO THE WATER TABLE AT EXCAVATION", report, line);
}

void check_layer_set(const SoilValues& v, const LayerSet& at, bool strength_needed,
                     OutputUnit& report) {
  check_unit_weight(v.unit_weight, at, report);
  check_strength(v.strength, at, strength_needed, report);
  check_friction_angle(v.friction_angle, at, report);
}

bool curves_need_strength(const Control& control, const SoilProfile& soil, int type, double top,
                          double bottom) {
  // Only a layer that reaches below the free height and starts above station NI+2 counts. For
  // example, NI = 40 and H = 6 give a limit of 252, and a layer whose top lies at or below 252
  // needs no strength.
  const double depth_limit = (control.ni + 2) * control.h;
  return control.py_option == 2 && bottom > soil.free_height && top < depth_limit &&
         type != kSoilSand && type != kSoilSilt;
}

void check_profile_reaches_tip(const Control& control, const SoilProfile& soil, double bottom,
                               int line, OutputUnit& report) {
  // The tip station NI takes what lies within half an increment above it.
  const double tip_reach = (control.ni - 0.5) * control.h;
  // With NI = 40 and H = 6, tip_reach is 39.5*6 = 237, so a profile ending at 236 stops the run.
  if (control.earth_pressure_option >= 2 && bottom < tip_reach) {
    stop_profile_above_tip(control, bottom, line, "THE GENERATED EARTH PRESSURE NEEDS", report);
  }
  if (control.py_option != 2) return;
  const bool makes_curves = bottom > soil.free_height;
  // A profile that generates no curves is accepted when the user supplies curves of their own.
  if (!makes_curves && control.n_user_curves > 0) return;
  // For the generated curves to count as reaching the tip, the bottom less the curve end offset
  // must still reach tip_reach.
  if (bottom - curve_end_offset(control) < tip_reach) {
    stop_profile_above_tip(control, bottom, line, "THE GENERATED P-Y CURVES NEED", report);
  }
}

}  // namespace korvel
