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
// tracing it in the iteration monitoring file. It starts from the
// deflections the previous problem left; when they are not all zero and the
// iteration from them fails, it is run again from zero deflections, as the
// problem alone would be, and the results keep how the first one ended
// (Results::restart). The results are written by the caller.
void iterate(AnalysisState& state, Units& io);

// How the iteration whose counts the results hold ended: a single solve
// (an iteration limit of 0), beyond the maximum allowable deflection, not
// closed, or closed.
ProblemEnd iteration_end(const Control& c, const Results& r);

// The lines that say the iteration was restarted from zero deflections and
// why: on the iteration monitoring file where it restarts, and on the
// report after the iteration count.
void write_restart_note(const Restart& restart, OutputUnit& out);

}  // namespace korvel
