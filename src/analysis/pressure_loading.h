// The loading of the stations by earth pressure on the backfill side: none,
// a pressure-depth table given in the input, or the pressure generated from
// the soil profile, turned into concentrated loads at the stations.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads, echoes and plots the earth pressure of the problem and adds its
// loads to Q; then checks that no stiffness or load lies beyond the wall.
void apply_earth_pressure(AnalysisState& state, Units& io);

}  // namespace korvel
