// Everything of one problem after its control records: the wall, the loads,
// the soil-resistance curves, the solution and the results.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

void analyse_problem(AnalysisState& state, Units& io);

}  // namespace korvel
