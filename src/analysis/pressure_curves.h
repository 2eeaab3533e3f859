// Earth pressure option 4: the soil above the excavation acts on the wall
// through six-point pressure curves at its stations instead of loads.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Builds curves 1 .. kexc-1 of the curve table, one at each station k above
// the excavation station kexc = nint(depth of excavation / H) + 1, from the
// pressure table (columns already times the width): p per unit length of
// wall (lb/in or kN/m), y in in or m. The user curve count becomes kexc-1;
// the curves are also the held curves the p-y generator writes first. Sets
// the width ratio. Returns kexc. A kexc-1 above the curve table stops the
// run with a message.
int build_pressure_curves(AnalysisState& state, OutputUnit& report);

// The subgrade modulus k of the soil layer that holds depth z (the first
// layer whose bottom is not above z), truncated to a whole number; below
// the deepest layer `previous`.
double subgrade_modulus_at(const SoilProfile& soil, double z, double previous);

}  // namespace korvel
