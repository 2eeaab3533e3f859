// The generated earth pressure file: written by the generator (the point
// count, then one record of twelve columns per point) and read back by the
// earth pressure loading of the stations.
#pragma once

#include "engine/input_unit.h"
#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Connects `file` to the generated earth pressure file named by the run
// names; without a name the file stays in memory (tests, benchmarks). A
// name that cannot be created stops the run with a message.
void open_generated_pressure_file(const RunNames& names, OutputUnit& file, OutputUnit& report);

// The point count record, free format.
void write_point_count(OutputUnit& file, int npc);
// One point record: the twelve columns, [12(1X, E10.3)]. The exact depth
// of the record (column 1) is kept in `g` for the read-back.
void write_point_record(PressureGenerator& g, OutputUnit& file, const PressureColumns& columns);

// Half a unit of the last digit the file holds of a value: the file writes
// three significant digits, so a depth of 12.15 reads back as 12.2, within
// 0.05 of where it was written.
double file_rounding(double value);

// Closes `file` and makes its contents the text of `in`: read back from the
// named file, or taken over from memory.
void reopen_for_reading(const RunNames& names, OutputUnit& file, InputUnit& in);

}  // namespace korvel
