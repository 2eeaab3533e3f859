// The first records of every problem: title, control records 1 and 2, and
// the specified deflections and slopes with their station condition codes.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the title line (its first 70 characters); false at the end of the
// input data file.
bool read_title(AnalysisState& state, Units& io);
// Reads control record 1 into the control parameters.
void read_control_record_1(AnalysisState& state, Units& io);
// Sets the unit labels for the problem's unit system; an unknown code stops
// the run with a message.
void set_problem_units(AnalysisState& state, Units& io);
// Writes the control parameter block.
void write_control_parameters(const AnalysisState& state, Units& io);
// Reads and echoes control record 2; clears the station tables.
void read_control_record_2(AnalysisState& state, Units& io);
// Reads and echoes the specified deflections and slopes and sets the
// station condition codes.
void read_specified_deflections(AnalysisState& state, Units& io);

}  // namespace korvel
