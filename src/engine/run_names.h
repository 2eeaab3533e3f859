// The run-control file NAMES.dat: ten lines naming the files of a run.
#pragma once

#include <istream>
#include <ostream>

#include "engine/state.h"

namespace korvel {

// The path lines a run cannot go without: the input data file, the output
// report, the plot data file and the iteration monitoring file (lines 5 to
// 8). Lines 9 and 10 name the generated files, used only by problems that
// generate p-y curves or earth pressure.
inline constexpr int kRequiredNamesLines = 8;

// Reads the run-control file from a stream into names (which the caller
// starts empty). Lines 1 to 4 are read without a check; a read error on
// lines 5 to 10 writes the two console lines and stops the reading, the run
// going on with the names read so far. Returns false, after a console line
// saying why, when the file ends before line 8 or a path is longer than
// kPathLength characters: a path is never cut, so no file is opened under a
// name the caller did not give.
bool read_run_names(std::istream& in, RunNames& names, std::ostream* console);

}  // namespace korvel
