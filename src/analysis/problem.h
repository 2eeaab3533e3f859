// One problem of the input data file, from its title to its results.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads, analyses and reports one problem, in the order of its records:
// title and control records, the wall, its stiffness and loads, the earth
// pressure, the soil-resistance curves, the iteration and the results. An
// input it cannot accept stops the run (RunStop); the title line is missing
// only at the end of the input file, which is an input error too.
void run_problem(AnalysisState& state, Units& io);

}  // namespace korvel
