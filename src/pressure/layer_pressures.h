// Active earth and water pressure of the pressure layers above the
// excavation: their resultants, the depths they act at, and the net check.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// PA1..PA4, Z1..Z3 of every layer above the excavation layer (resultants
// per unit width of wall, lb/in or kN/m), PW1, PW2 of the drained layers
// from the water table layer down, the drained water pressure flag (1 when
// the water table lies above the excavation) and the net resultant.
void compute_layer_resultants(PressureGenerator& g);

// Writes the two resultant tables and, when the net resultant is below
// 1.0E-5, "Net active pressure is negative." to the report and console.
void write_layer_resultants(const AnalysisState& state, Units& io);

}  // namespace korvel
