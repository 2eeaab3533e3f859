// Cross sections, user-defined nonlinear EI sets and moment-curvature table
// groups, read after the wall sections.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the cross sections and derives the stiffness of the elastic ones,
// writes their echo and properties table, reads the user-defined nonlinear
// EI sets and their echo, then the moment-curvature table group of every
// cross section (level 1 kept). Counts above the tables stop the run with a
// message.
void read_cross_sections(AnalysisState& state, Units& io);

}  // namespace korvel
