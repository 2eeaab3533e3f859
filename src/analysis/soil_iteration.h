// User-specified p-y curves and the soil-resistance iteration.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads and echoes the user-specified p-y curves into the curve table (p-y
// curve option 0 or 1) and writes their plot records.
void read_user_curves(AnalysisState& state, Units& io);

// The reaction of a curve at deflection u, with its tangent: slope g and
// intercept p0 (p = p0 + g*u); end segments extrapolate.
struct CurvePoint {
  double g = 0, p0 = 0, p = 0;
};
CurvePoint evaluate_curve(const Curve& curve, double u);

// Runs the iteration to closure, a deflection limit or the iteration limit,
// tracing it in the iteration monitoring file, then writes the results.
void iterate(AnalysisState& state, Units& io);

}  // namespace korvel
