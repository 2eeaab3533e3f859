// The pressure table turned into concentrated loads at the stations, for
// both a pressure-depth table given in the input and the generated one.
#pragma once

#include "engine/state.h"

namespace korvel {

// Adds the loads of the pressure table (forces per station) to Q of
// stations first_station .. nint(D(m)/H), but none deeper than
// last_station, interpolating between table depths; a station below the
// last depth repeats the value of the one above.
void add_pressure_loads(AnalysisState& state, int first_station, int last_station);

}  // namespace korvel
