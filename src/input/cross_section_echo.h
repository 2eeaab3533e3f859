// The report echo of the cross sections, their properties table and the
// user-defined nonlinear EI sets. Writes only; changes no state.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The heading, one block per cross section, then the properties table.
void echo_cross_sections(const AnalysisState& state, OutputUnit& report);
// The user-defined EI sets (called when at least one set was read).
void echo_ei_sets(const AnalysisState& state, OutputUnit& report);

}  // namespace korvel
