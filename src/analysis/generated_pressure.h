// Generated earth pressure on the stations: the generator is run, its file
// read back, echoed and plotted, and its total pressure loads the stations
// (with pressure curves above the excavation for earth pressure option 4).
#pragma once

#include "engine/input_unit.h"
#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Earth pressure options 2 to 5: generates the pressure file, reads it back
// into the pressure table, echoes it, writes the plot records and loads the
// stations.
void load_generated_pressure(AnalysisState& state, Units& io);

// Reads the point count and the records of a generated earth pressure file
// into the pressure table (column 1 the depth, columns 2..12 as written).
void read_generated_table(PressureTable& table, InputUnit& in, OutputUnit& report);

// The file holds depths to three significant digits (above 10 m two points
// 0.05 m apart read back as one depth; the tip of a 12.15 m wall reads
// 12.2). Puts every point back at the exact depth its record was written
// for, which the depth read must round to; a depth that does not (a file
// changed under the engine) stops the run with a message.
void place_points_where_written(PressureTable& table, const PressureGenerator& g,
                                OutputUnit& report);

// Multiplies columns 3..12 of every point by its width (WA down to the
// depth of excavation, WP from the first point below it on, which also
// becomes the current width) and sets the load: column 12 times the width.
void apply_widths(AnalysisState& state);

// The echo step: every point when the table has 50 points or fewer, else
// every 6th (English) or 4th (SI).
int echo_step(int points, int unit_system);

}  // namespace korvel
