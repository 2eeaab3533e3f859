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

// One numbered moment-curvature table: set number, axial thrust, column
// headings with units, and one row per point (curvature, moment, and
// moment/curvature where the curvature is above zero). Shared by the echo
// of the user-defined sets and of the tables read with the cross sections.
void echo_moment_curvature(OutputUnit& report, const UnitLabels& labels, int number,
                           const EiSet& set);
void echo_moment_curvature(OutputUnit& report, const UnitLabels& labels, int number,
                           const MomentCurvatureTable& table);

}  // namespace korvel
