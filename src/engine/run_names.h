// The run-control file NAMES.dat: ten lines naming the files of a run.
#pragma once

#include <istream>
#include <ostream>

#include "engine/state.h"

namespace korvel {

// Reads the run-control file from a stream. Lines 1 to 4 are read without a
// check; a read error on lines 5 to 10 writes the two console lines and stops
// the reading; a line missing at the end keeps the name it had.
void read_run_names(std::istream& in, RunNames& names, std::ostream* console);

}  // namespace korvel
