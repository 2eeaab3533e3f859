// The station model: EI, loads, springs, torques, rotational springs and
// axial loads per station, from the wall sections and the stiffness-and-load,
// restraint and tie back records.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads and echoes the stiffness-and-load, restraint and tie back records
// (STIFFNESS AND LOAD DATA, TIE BACK DATA), distributes them over the
// stations, and reads the p-y modification factors.
void read_station_model(AnalysisState& state, Units& io);

// Sets EI of stations 0..NI from the wall sections: elastic sections by
// depth, nonlinear ones by the secant EI at the current deflections.
void assign_ei(AnalysisState& state);

}  // namespace korvel
