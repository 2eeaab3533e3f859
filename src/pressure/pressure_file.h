// The generated earth pressure file: written by the generator (the point
// count, then one record of twelve columns per point) for the user, and
// kept in the pressure table as its text reads back, for the earth pressure
// loading of the stations.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Connects `file` to the generated earth pressure file named by the run
// names; without a name the file stays in memory (tests, benchmarks). A
// name that cannot be created stops the run with a message.
void open_generated_pressure_file(const RunNames& names, OutputUnit& file, OutputUnit& report);

// The point count record, free format.
void write_point_count(OutputUnit& file, int npc);
// One point record: the twelve columns, [12(1X, E10.3)]. The record is kept
// in `kept` as the file holds it, each value as its text reads back, but
// the depth (column 1) exact; the generator notes the first text that
// reads back as no number.
void write_point_record(PressureGenerator& g, OutputUnit& file, PressureTable& kept,
                        const PressureColumns& columns);

}  // namespace korvel
