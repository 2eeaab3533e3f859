// User-specified p-y curves, read from the input data file.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads and echoes the user-specified p-y curves into the curve table (p-y
// curve option 0 or 1) and writes their plot records.
void read_user_curves(AnalysisState& state, Units& io);

}  // namespace korvel
