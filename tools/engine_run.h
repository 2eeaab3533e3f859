// The tool's view of a run of the engine, read from a result of the public
// interface (korvel/korvel.h): how the run and each problem ended, with the
// warnings and the engine's console lines.
#pragma once

#include <string>
#include <vector>

#include "korvel/korvel.h"

namespace korvel::cli {

// How a run ended.
enum class RunStatus {
  completed,    // every problem was read and analysed
  input_error,  // a record could not be accepted; the report says which
  stopped,      // a generator stopped the run with a stop code
  no_files,     // nothing ran; the console lines say why
};

// How one problem (or stage) ended.
enum class ProblemEnd {
  closed,
  deflection_limit_exceeded,
  not_closed,
  single_solve,
  input_error,
  stopped,
};

struct ProblemOutcome {
  int problem = 0;             // within the run, 1 for the first
  bool stage = false;          // one of the construction stages of a stage run
  std::string title;           // trailing blanks removed
  ProblemEnd end = ProblemEnd::closed;
  int iterations = 0;
  bool restarted = false;      // run again from zero deflections
  std::vector<std::string> warnings;  // one line each
};

struct RunOutcome {
  RunStatus status = RunStatus::completed;
  int stop_code = 0;
  std::string report;   // path of the output report the run wrote
  std::vector<ProblemOutcome> problems;
  std::string console;  // the engine's console lines
};

// The outcome a result holds (a null result: a run that did not start).
RunOutcome outcome_of(const korvel_result* result);

// Runs the input data file `input`, its files in `folder` under the stem
// of `name`, the report header naming the input `name`.
RunOutcome run_engine(const std::string& input, const std::string& name, const std::string& folder);

// Runs from NAMES.dat in the current directory.
RunOutcome run_engine_from_names();

}  // namespace korvel::cli
