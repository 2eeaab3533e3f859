// Nonlinear flexural rigidity: moment-curvature tables per cross section and
// the secant EI at a station's curvature.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Echoes the internally generated tables (level 1 of each nonlinear cross
// section's table group) and copies the user-defined EI set of every
// "USER DEFINED EI" section into its table.
void fill_nonlinear_ei(AnalysisState& state, Units& io);

// The secant EI of a table at a curvature (rad per length unit, >= 0):
// the initial slope at (near) zero curvature, the secant to the last point
// beyond it, else the secant to the interpolated moment. Returns `current`
// when no point qualifies.
double secant_ei(const MomentCurvatureTable& table, double curvature, double current);

}  // namespace korvel
