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

// The nonlinear type code of a section whose moment-curvature table is a
// user-defined nonlinear EI set.
inline constexpr int kUserDefinedEi = 10;

// A nonlinear section of the user-defined EI type: its table is the set
// that its NONLINEAR EI INDEX (HDO(4)) names.
inline bool is_user_ei_section(const CrossSection& cs) {
  return cs.nonlinear != 0 && cs.nonlinear_type == kUserDefinedEi;
}

// A nonlinear section of any other type: its table is level 1 of its own
// moment-curvature table group.
inline bool has_own_table_group(const CrossSection& cs) {
  return cs.nonlinear != 0 && cs.nonlinear_type != kUserDefinedEi;
}

}  // namespace korvel
