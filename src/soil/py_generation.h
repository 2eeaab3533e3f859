// The p-y generator: the soil profile below the excavation becomes p-y
// layers with their tables and curve depths; the profile is echoed, and the
// generated p-y curve file is written with the held curves first and then
// the curves of every p-y layer by the model of its soil type code.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the soil profile, the control records, the p-y modification factors
// and the held curves; writes the report (soil echo, factor echo, curve
// tables), the console line " READ SOIL DATA....", and the generated p-y
// curve file (io.generated_py: on the path the run names, or in memory when
// it names none), which is complete and closed on return. Sets the depth of
// excavation to the free height of the wall. Stops the run with a message
// for a profile the tables cannot hold.
void generate_py_curves(AnalysisState& state, Units& io);

}  // namespace korvel
