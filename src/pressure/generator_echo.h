// The generator's echo of its input: wall and water, surcharges, and the
// pressure layers.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The single-surcharge values of the generator become those of the last
// surcharge of type 1 to 3 in the list (magnitude without its factor, its
// distance, and for a strip its width; the other two magnitudes 0). Without
// such a surcharge they stay those of the single-surcharge record.
void take_last_listed_surcharge(const SoilProfile& soil, PressureGenerator& g);

// Writes the WALL INFORMATION, SURCHARGE INFORMATION and SOIL INFORMATION
// blocks (English: free height, water depths and layer depths in ft).
void echo_generator_input(const AnalysisState& state, OutputUnit& report);

}  // namespace korvel
