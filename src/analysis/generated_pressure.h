// Generated earth pressure on the stations: the generator is run, its table
// taken as its file holds it, echoed and plotted, and its total pressure loads the stations
// (with pressure curves above the excavation for earth pressure option 4).
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Earth pressure options 2 to 5: generates the pressure file, takes its
// table into the pressure table, echoes it, writes the plot records and loads the
// stations.
void load_generated_pressure(AnalysisState& state, Units& io);

// Makes the records the generator's count names, kept in the columns of
// the pressure table as the generated file holds them (column 1 the exact
// depth, columns 2..12 as their text reads back), the table's points. A
// value whose text reads back as no number stops the run with the message
// of a read of that file.
void take_generated_table(PressureTable& table, const PressureGenerator& g, OutputUnit& report);

// Multiplies columns 3..12 of every point by its width (WA down to the
// depth of excavation, WP from the first point below it on, which also
// becomes the current width) and sets the load: column 12 times the width.
void apply_widths(AnalysisState& state);

// The echo step: every point when the table has 50 points or fewer, else
// every 6th (English) or 4th (SI).
int echo_step(int points, int unit_system);

}  // namespace korvel
