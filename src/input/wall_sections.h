// Wall sections: the depth ranges of the wall and the cross section of each.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads and echoes the wall sections of the problem. A negative count stops
// the run without a message; a count of 0 writes an empty line and a line of
// 20 blanks and returns false (the problem has no wall); a count above the
// table stops the run with a message. True when at least one was read.
bool read_wall_sections(AnalysisState& state, Units& io);

}  // namespace korvel
