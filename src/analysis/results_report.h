// The results of a problem: the report tables and what the plot data file
// keeps of them.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Writes the iteration count, the outcome message or the result tables
// (stations, restraints, tie backs, node reactions) and keeps the station
// and tie back rows for the plot data file. Sets or clears the analysis
// failed flag.
void write_results(AnalysisState& state, Units& io);

}  // namespace korvel
