// The run: the run-control file, the files of the run and the problem loop.
#pragma once

#include <ostream>
#include <string>

#include "engine/clock.h"
#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// How a run ended.
enum class RunStatus {
  completed,      // every problem was read and analysed
  input_error,    // a record could not be accepted, input was left unread
                  // after the record that ended the run, or a result would not
                  // have been a finite number; the report says which
  stopped,        // a generator stopped the run with a stop code
  no_files,       // NAMES.dat is missing, ends before line 8, holds a path
                  // longer than the engine can hold, or names no input data
                  // file or no output report; or the output report could not
                  // be created. The console says which; no report is written
};

struct RunOutcome {
  RunStatus status = RunStatus::completed;
  int stop_code = 0;
  std::string report;  // path of the output report, as NAMES.dat names it
};

// Analyses the problems of the input unit one after the other, writing the
// report, the plot data and the iteration monitoring units, and ends with the
// end-of-analysis step (also after a run-stopping input error). A stop code
// propagates as a StopCode exception.
RunStatus run_problems(AnalysisState& state, Units& io);

// One complete run from NAMES.dat in the current directory: reads it, opens
// the files, runs the problems and closes the files in their closing order.
RunOutcome run_from_names(AnalysisState& state, std::ostream& console, const Clock& clock);

}  // namespace korvel
