// What kind of stiffness a cross section has, as the readers, the echo and
// the nonlinear EI tables all ask it.
#pragma once

#include "engine/state.h"

namespace korvel {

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
