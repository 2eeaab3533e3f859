// The generated p-y curve file: written on unit 9 by the p-y generator (the
// count, the held curves, then 1 + 34 records per generated curve) and read
// back on unit 8 into the curve table, each generated curve as 33 points
// with its backfill half mirrored to negative deflections.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Connects unit 9 (io.generated_py) from its start: to the path the run
// names for the generated p-y curve file, or in memory when it names none.
// A file that cannot be created stops the run with a message.
void open_generated_file(const AnalysisState& state, Units& io);

// The file's first record (the held curves plus the generated ones) and the
// held curves: per curve its station and point count, then per point its
// number, p and y as held.
void write_generated_file_start(const AnalysisState& state, OutputUnit& file);

// Reads the complete generated file back on unit 8 (from the path the run
// names, or from memory) with read_generated_file.
void read_back_generated_file(AnalysisState& state, Units& io);

// The read-back itself, from unit 8 connected to a complete generated file:
// the first n_user_curves curves are held curves (station and point count
// taken, points kept as stored), the others generated curves. Writes the
// plot records and leaves every resistance multiplied by H.
void read_generated_file(AnalysisState& state, Units& io, InputUnit& in);

}  // namespace korvel
