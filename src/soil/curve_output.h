// The frame every soil model shares around its own formulas: the curves of
// a p-y layer and their depths, the two halves of a curve, the multipliers,
// the curve's first file record, the side headings, the multiplier line,
// the small-deflection warning and the unit-label groups of the curve tables.
#pragma once

#include <string_view>

#include "engine/state.h"
#include "engine/units.h"
#include "soil/property_lookups.h"

namespace korvel {

// The two halves of a generated curve: the soil in front of the wall
// (deflection toward the excavation) and the soil behind it.
enum class CurveSide { excavation, backfill };
inline constexpr CurveSide kCurveSides[] = {CurveSide::excavation, CurveSide::backfill};

// One generated curve as the frame hands it to a model.
struct CurveAt {
  int curve = 0;                // number among the generated curves, 1..n_curves
  int layer = 0;                // p-y layer
  bool first_of_layer = false;  // the layer's first curve
  double x = 0;                 // curve depth below the excavation surface: in or m
  double d = 0;                 // H + x, below the top of the wall: in or m
  double pm = 1;                // p-multiplier at D
  double ym = 1;                // y-multiplier at D
  double previous_x = 0;        // depth of the layer's previous curve (x for the first)
};

// Calls visit(const CurveAt&) for every curve of p-y layer `layer`, in
// order, after clearing the layer's resistance sum.
template <typename Visit>
void for_each_curve(AnalysisState& state, int layer, Visit&& visit);

// The working depth of a half: x on the excavation half, x + H behind.
double working_depth(const AnalysisState& state, const CurveAt& at, CurveSide side);
// The depth the layered-soil models put into their formulas: the working
// depth, or for p-y layer i >= 2 the working depth - top of layer i + its
// equivalent depth.
double formula_depth(const AnalysisState& state, const CurveAt& at, CurveSide side);
// A depth as the curve tables show it: feet in English units.
double shown_depth(const AnalysisState& state, double depth);

// The curve's first record of the generated file: D and the point count 34.
void write_curve_first_record(OutputUnit& file, double d);
// "AT THE EXCAVATION SIDE" or "AT THE BACKFILL SIDE" on the report.
void write_side_heading(OutputUnit& report, CurveSide side);
// The line after the 17th report row of a half: the multipliers at D.
void write_multiplier_line(OutputUnit& report, const CurveAt& at);
// The report warning after a file row whose deflection is below 1e-14: the
// soil modulus k0 used instead (lb/in^2 or kN/m^2).
void write_small_deflection_warning(Units& io, double k0);

// Stops the run with a report message when a property that a model needs
// positive is not: "     ERROR -- P-Y LAYER i (MODEL) HAS NAME = v AT X = D:
// A MODEL CURVE NEEDS A POSITIVE WHAT", D the curve depth below the top of
// the wall as the curve tables show it.
void require_positive(const AnalysisState& state, Units& io, const CurveAt& at,
                      std::string_view model, std::string_view name, double value,
                      std::string_view what);

// A unit written as five label fields [A3, A1, A2, A2, A1]: the short force
// label, "/", the short length label, "**" and the exponent.
struct UnitFields {
  std::string_view force, slash, length, power, exponent;
};
UnitFields stress_fields(const UnitLabels& labels);       // LBS/IN**2, KN/M**2
UnitFields unit_weight_fields(const UnitLabels& labels);  // LBS/IN**3, KN/M**3

// ------------------------------------------------------------------------

template <typename Visit>
void for_each_curve(AnalysisState& state, int layer, Visit&& visit) {
  PyGeneration& py = state.py;
  PyLayer& l = py.layers[layer];
  l.resistance_sum = 0;
  if (l.first_curve < 1) return;
  for (int k = l.first_curve; k <= l.last_curve; ++k) {
    CurveAt at;
    at.curve = k;
    at.layer = layer;
    at.first_of_layer = k == l.first_curve;
    at.x = py.curve_depth[k];
    at.previous_x = at.first_of_layer ? at.x : py.curve_depth[k - 1];
    at.d = state.control.excavation_depth + at.x;
    at.pm = p_multiplier(state, at.d);
    at.ym = y_multiplier(state, at.d);
    visit(static_cast<const CurveAt&>(at));
  }
}

}  // namespace korvel
