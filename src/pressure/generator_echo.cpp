/*
 * Writes the generator's input to the report as three banner blocks: wall and water, then
 * surcharges, then pressure layers. It also folds the surcharge list into the generator's
 * single-surcharge values. The free height, the water depths and the layer depths are divided by
 * inches_per_depth_unit, so English runs print them in feet. Widths and surcharge distances print
 * as stored in the length unit. take_last_listed_surcharge is the only function here that writes
 * state.
 */
#include "pressure/generator_echo.h"

#include "engine/layout.h"
#include "engine/unit_labels.h"

namespace korvel {

namespace {

void echo_wall(const AnalysisState& state, OutputUnit& report) {
  const UnitLabels& u = state.labels;
  const PressureGenerator& g = state.generator;
  const SoilProfile& soil = state.soil;
  const bool english = is_english(state.control);
  // English units show the free height and the water depths in ft.
  const double scale = inches_per_depth_unit(state.control);
  // English runs label depths with the first three characters of the depth label, which fits the
  // A3 field; SI runs reuse the length label.
  const std::string_view depth_label = english ? u.depth.substr(0, 3) : u.length;
  put<R"L(/, /, /, 6X, "**************************************************", /,
          6X, "*                WALL INFORMATION                *", /,
          6X, "**************************************************", /)L">(report);
  // Only the free height and the two water depths are scaled. The unit weight's label is assembled
  // from the force label, kSlash, the short length label, kPower and kThree.
  put<R"L(/, 6X, "FREE HEIGHT OF WALL                    = ", 1P, E10.3, A3, /,
          6X, "WIDTH FOR EARTH PRESSURE, WA           = ", 1P, E10.3, A3, /,
          6X, "WIDTH FOR SOIL RESISTANCE, WP          = ", 1P, E10.3, A3, /,
          6X, "DEPTH TO THE WATER TABLE AT BACKFILL   = ", 1P, E10.3, A3, /,
          6X, "DEPTH TO THE WATER TABLE AT EXCAVATION = ", 1P, E10.3, A3, /,
          6X, "UNIT WEIGHT OF WATER                   = ", 1P, E10.3, A4, A1, A2, A2, A1, /,
          6X, "SLOPE OF THE BACKFILL (deg.)           = ", 1P, E10.3, /,
          6X, "SLOPE OF THE EXCAVATION GROUND (deg.)  = ", 1P, E10.3, /,
          6X, "MODIFICATION FOR ACTIVE EARTH PRESSURE = ", 1P, E10.3, /)L">(
      report, g.h / scale, depth_label, soil.wa, u.length, soil.wp, u.length, g.dwb / scale,
      depth_label, g.dwe / scale, depth_label, g.gamma_w, u.force, kSlash, u.short_length, kPower,
      kThree, soil.backfill_slope, soil.excavation_slope, soil.active_factor);
}

// The uniform surface pressure is printed even when it is zero; one block follows for each listed
// surcharge of type 1 to 3.
void echo_surcharges(const AnalysisState& state, OutputUnit& report) {
  const UnitLabels& u = state.labels;
  const SoilProfile& soil = state.soil;
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*              SURCHARGE INFORMATION             *", /,
          6X, "**************************************************", /)L">(report);
  put<R"L(/, 6X, "UNIFORM SURFACE PRESSURE     =", 1P, E10.3, A4, A1, A2, A2, A1)L">(
      report, soil.uniform_pressure, u.force, kSlash, u.short_length, kPower, kTwo);
  // Surcharges are indexed from 1, so a count of 0 lists none. A skipped code still uses up its
  // number, so the printed numbers can have gaps.
  for (int i = 1; i <= soil.n_surcharges; ++i) {
    const Surcharge& s = soil.surcharges[i];
    switch (s.type) {
      case 1:
        put<R"L(/, 6X, "SURCHARGE LOADING NO.        = ", I10, /,
                6X, "POINT LOAD                   = ", E10.3, A4, /,
                6X, "HORIZONTAL DISTANCE BETWEEN  = ", E10.3, A3, /,
                6X, "THE WALL AND SURCHARGE         ", /,
                6X, "VERTICAL DISTANCE BETWEEN    = ", E10.3, A3, /,
                6X, "THE WALL AND SURCHARGE         ", /,
                6X, "FACTOR FOR SURCHARGE LOAD    = ", E10.3, /)L">(
            report, i, s.magnitude, u.force, s.distance, u.length, s.vertical_distance, u.length,
            s.factor);
        break;
      // A line load's magnitude carries force per length, a point load's force alone, and a
      // strip's force per area.
      case 2:
        put<R"L(/, 6X, "SURCHARGE LOADING NO.        = ", I10, /,
                6X, "LINE LOAD                    = ", E10.3, A4, A1, A2, /,
                6X, "HORIZONTAL DISTANCE BETWEEN  = ", E10.3, A3, /,
                6X, "THE WALL AND SURCHARGE         ", /,
                6X, "VERTICAL DISTANCE BETWEEN    = ", E10.3, A3, /,
                6X, "THE WALL AND SURCHARGE         ", /,
                6X, "FACTOR FOR SURCHARGE LOAD    = ", E10.3, /)L">(
            report, i, s.magnitude, u.force, kSlash, u.short_length, s.distance, u.length,
            s.vertical_distance, u.length, s.factor);
        break;
      // For a strip, the horizontal distance is measured to the middle of its width.
      case 3:
        put<R"L(/, 6X, "SURCHARGE LOADING NO.        = ", I10, /,
                6X, "STRIP LOAD                   = ", E10.3, A4, A1, A2, A2, A1, /,
                6X, "WIDTH OF THE STRIP LOAD      = ", E10.3, A3, /,
                6X, "HORIZONTAL DISTANCE BETWEEN  = ", E10.3, A3, /,
                6X, "WALL AND MIDDLE OF STRIP WIDTH          ", /,
                6X, "VERTICAL DISTANCE BETWEEN    = ", E10.3, A3, /,
                6X, "THE WALL AND SURCHARGE         ", /,
                6X, "FACTOR FOR SURCHARGE LOAD    = ", E10.3, /)L">(
            report, i, s.magnitude, u.force, kSlash, u.short_length, kPower, kTwo, s.strip_width,
            u.length, s.distance, u.length, s.vertical_distance, u.length, s.factor);
        break;
      default:  // other codes are not listed
        break;
    }
  }
}

// Lists the generator's pressure layers rather than the input soil layers, so a soil layer split
// at the free height or the water table shows as several rows with equal properties.
void echo_soil(const AnalysisState& state, OutputUnit& report) {
  const PressureGenerator& g = state.generator;
  const bool english = is_english(state.control);
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*                SOIL INFORMATION                *", /,
          6X, "**************************************************", /)L">(report);
  put<R"L(/, 7X, "         TOTAL   COHESION/       TOTAL UNIT", /,
          7X, "LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP")L">(report);
  if (english) {
    put<R"L(7X, "NO.", 6X, "FT", 8X, "PSI", 7X, "DEG", 5X, "PCI", 5X, "T OR F", 3X, "FT")L">(
        report);
  } else {
    put<R"L(7X, "NO.", 6X, " M", 8X, "kPa", 7X, "DEG", 3X, "kN/M^3", 4X, "T OR F", 3X, " M")L">(
        report);
  }
  const double scale = inches_per_depth_unit(state.control);
  // One output statement for all rows: without a layer, its leading blanks.
  if (g.nsub == 0) put<R"L(7X, I3, F9.1, F10.1, F10.1, F9.3, 5X, L1, F10.2)L">(report);
  for (int k = 1; k <= g.nsub; ++k) {
    const PressureLayer& layer = g.layers[k];
    // Thickness and top depth are divided by the depth scale; strength, friction angle and unit
    // weight print as stored.
    put<R"L(7X, I3, F9.1, F10.1, F10.1, F9.3, 5X, L1, F10.2)L">(
        report, k, layer.thk / scale, layer.c, layer.phi, layer.gam, layer.drained,
        layer.ztop / scale);
  }
}

}  // namespace

// Overwrites the values on each surcharge of type 1 to 3, so the last one wins. The strip width
// changes only for a strip. Example: a strip followed by a point load gives x and the point load
// from the point load, line and strip loads of 0, and the strip's width kept.
void take_last_listed_surcharge(const SoilProfile& soil, PressureGenerator& g) {
  for (int i = 1; i <= soil.n_surcharges; ++i) {
    const Surcharge& s = soil.surcharges[i];
    if (s.type < 1 || s.type > 3) continue;
    g.x = s.distance;
    g.point_load = s.type == 1 ? s.magnitude : 0.0;
    g.line_load = s.type == 2 ? s.magnitude : 0.0;
    g.strip_load = s.type == 3 ? s.magnitude : 0.0;
    if (s.type == 3) g.strip_width = s.strip_width;
  }
}

void echo_generator_input(const AnalysisState& state, OutputUnit& report) {
  echo_wall(state, report);
  echo_surcharges(state, report);
  echo_soil(state, report);
}

}  // namespace korvel
