// The soil terms of the p-y curves: the curves of the curve table grouped
// into spans and turned into springs, loads and soil reactions at the
// stations, at the current deflections.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Reads the curve table and the deflections w; adds to the working loads
// Q' (lb or kN), the working springs S' (lb/in or kN/m) and the soil
// reaction (lb/in or kN/m) the tangent terms of every span, each station of
// a span in full and its two end stations half again taken back. A span
// ending before it starts stops the run with a message on the report.
void add_soil_terms(AnalysisState& state, OutputUnit& report);

}  // namespace korvel
