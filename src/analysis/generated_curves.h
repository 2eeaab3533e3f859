// Generated p-y curves in the problem (p-y curve option 2).
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the user-specified curves of the problem (unless earth pressure
// option 4 has built them) and holds them for the generator, calls the p-y
// generator, reads the generated file back into the curve table
// (resistances times H) and writes the plot records of the curves. A file
// of more curves than the curve table holds stops the run with a message.
void read_back_generated_curves(AnalysisState& state, Units& io);

}  // namespace korvel
