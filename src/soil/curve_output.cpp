/*
 * Holds the helpers that the soil models share around their own formulas. They work out the depths
 * a curve half uses and the depth the tables show, and write the file's first curve record, side
 * headings and multiplier line. They also issue the small-deflection warning, stop on a
 * non-positive property and build the unit label groups.
 */
#include "soil/curve_output.h"

#include <string>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/unit_labels.h"
#include "engine/warnings.h"

namespace korvel {

double working_depth(const AnalysisState& state, const CurveAt& at, CurveSide side) {
  // With x = 2 and H = 10 the backfill half works at 12 and the excavation half at 2.
  return side == CurveSide::excavation ? at.x : at.x + state.control.excavation_depth;
}

double formula_depth(const AnalysisState& state, const CurveAt& at, CurveSide side) {
  const double depth = working_depth(state, at, side);
  // Layers 0 and 1 use the working depth directly.
  if (at.layer < 2) return depth;
  const PyLayer& layer = state.py.layers[at.layer];
  // Working depth 30, top 20 and equivalent depth 15 give 25.
  return depth - layer.top + layer.equivalent_depth;
}

double shown_depth(const AnalysisState& state, double depth) {
  return depth / inches_per_depth_unit(state.control);
}

void write_curve_first_record(OutputUnit& file, double d) {
  file.free_real(d);
  // Every first record carries the table's point capacity as its count.
  file.free_int(kMaxCurvePoints);
  file.end_line();
}

void write_side_heading(OutputUnit& report, CurveSide side) {
  if (side == CurveSide::excavation) {
    put<R"L(/, /, 9X, "AT THE EXCAVATION SIDE")L">(report);
  } else {
    put<R"L(/, /, 9X, "AT THE BACKFILL SIDE")L">(report);
  }
}

void write_multiplier_line(OutputUnit& report, const CurveAt& at) {
  put<R"L(/, 21X, " P-Multiplier = ", 1P, E10.3, " Y-Multiplier = ", 1P, E10.3)L">(report, at.pm,
                                                                                    at.ym);
}

void write_small_deflection_warning(Units& io, double k0) {
  put<R"L(/, 29X, "**** WARNING ****", /, 5X, "DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM", /,
          5X, "USED A SOIL MODULUS OF ", D12.4)L">(io.report, k0);
  // Besides the report lines, the warning is also tallied through count_warning.
  count_warning(io, "A CURVE DEFLECTION IS LESS THAN 1.0E-14: THE INITIAL SOIL MODULUS WAS USED");
}

void require_positive(const AnalysisState& state, Units& io, const CurveAt& at,
                      std::string_view model, std::string_view name, double value,
                      std::string_view what) {
  // Only a value above zero passes: zero, negative and NaN values all stop the run.
  if (value > 0) return;
  std::string message = "     ERROR -- P-Y LAYER " + std::to_string(at.layer) + " (";
  message.append(model).append(") HAS ").append(name).append(" = ");
  message.append(message_real(value)).append(" AT X = ");
  // The depth in the message is at.d, below the top of the wall, put into the tables' unit.
  message.append(message_real(shown_depth(state, at.d))).append(": A ");
  message.append(model).append(" CURVE NEEDS A POSITIVE ").append(what);
  stop_with_message(io.report, message);
}

UnitFields stress_fields(const UnitLabels& labels) {
  // The five fields follow the A3, A1, A2, A2, A1 layout of the table headings.
  return {labels.short_force, kSlash, labels.short_length, kPower, kTwo};
}

UnitFields unit_weight_fields(const UnitLabels& labels) {
  return {labels.short_force, kSlash, labels.short_length, kPower, kThree};
}

}  // namespace korvel
