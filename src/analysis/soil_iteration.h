// The soil-resistance iteration.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// The weight lambda of the relaxation of a two-state oscillation,
// w = lambda*w + (1 - lambda)*w1, for relaxation counter c >= 0: 0.5 for
// c = 0, else (c - G + 1.5)/G with G = 2, 4, 8, .. the smallest power of
// two with c <= 2G - 2 (written to divisor). Gives 0.5, 0.25, 0.75, 0.125,
// 0.375, ..., always between 0 and 1.
double relaxation_weight(int c, int& divisor);

// Runs the iteration to closure, a deflection limit or the iteration limit,
// tracing it in the iteration monitoring file. The results are written by the caller.
void iterate(AnalysisState& state, Units& io);

}  // namespace korvel
