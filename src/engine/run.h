// The run: the run-control file, the files of the run and the problem loop.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "analysis/embedment_check.h"
#include "analysis/section_check.h"
#include "engine/clock.h"
#include "engine/problem_tables.h"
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

// How one problem (or stage) of the run ended.
struct ProblemOutcome {
  int problem = 0;             // problem number within the run, 1 for the first
  bool stage = false;          // one of the construction stages of a stage run
  std::string title;           // the problem's title line, trailing blanks removed
  ProblemEnd end = ProblemEnd::closed;
  int iterations = 0;          // of a closed analysis: the count at which it closed
  bool restarted = false;      // the iteration from the previous problem's deflections
                               // failed and was run again from zero deflections
  std::vector<std::string> warnings;  // written in the report for this problem, one line each
  EmbedmentCheck embedment;    // the limit-equilibrium check of the embedment, made
                               // whenever the analysis ran (closed or not)
  SectionCheck section;        // the bending check of the cross sections, when capacities
                               // were given and the analysis has results
  ProblemTables tables;        // its tables, when the run keeps them (see RunPlan); its
                               // unit system always
  // Of an analysis that did not close or exceeded the deflection limit: the
  // station with the largest deflection magnitude of its last solve (-1
  // otherwise, or when no deflection there is a finite number), that
  // deflection (in or m) and the maximum allowable deflection (in or m).
  int peak_station = -1;
  double peak_deflection = 0;
  double deflection_limit = 0;
};

// What the checks made beside each analysis are asked for.
struct CheckChoices {
  double passive_factor = kDefaultPassiveFactor;  // on the passive pressure of the embedment
  std::vector<double> moment_capacities;  // of cross sections 1, 2, ...: lb-in or kN-m; 0: none
};

// The text of the units of a run that wrote no files.
struct RunTexts {
  std::string report, plot, iteration;
};

struct RunOutcome {
  RunStatus status = RunStatus::completed;
  int stop_code = 0;
  std::string report;  // path of the output report, as NAMES.dat names it
  std::vector<ProblemOutcome> problems;  // in the order the problems ended
  RunTexts texts;      // of a run without files (RunPlan::files false)
};

// How a run takes its input and what it keeps, beside its names.
struct RunPlan {
  const std::string* input_text = nullptr;  // the input data itself; null: the file
                                            // the names name is read
  const std::string* input_path = nullptr;  // without input_text: the input data file,
                                            // read as the run goes instead of whole
  bool files = true;   // false: no file is opened; the report, plot data and iteration
                       // monitoring stay in memory and the outcome keeps their text
  bool tables = false; // each problem's outcome keeps its tables
  bool texts = true;   // without files: the outcome keeps the texts; false: the report,
                       // plot data and iteration monitoring are not even formatted
  CheckChoices checks; // what the checks beside each analysis are asked for
};

// Analyses the problems of the input unit one after the other, writing the
// report, the plot data and the iteration monitoring units, and ends with the
// end-of-analysis step (also after a run-stopping input error). A stop code
// ends the report with its STOP line and propagates as a StopCode
// exception. When `problems` is given, each problem that ends, by its
// results, an input error or a stop code, adds its outcome there (an input
// error in a continuation record adds a second outcome to the problem it
// ends). `choices` are what the checks beside each analysis are asked for.
RunStatus run_problems(AnalysisState& state, Units& io,
                       std::vector<ProblemOutcome>* problems = nullptr,
                       const CheckChoices& choices = {});

// One complete run from NAMES.dat in the current directory: reads it, then
// runs as run_named does.
RunOutcome run_from_names(AnalysisState& state, std::ostream& console, const Clock& clock,
                          const RunPlan& plan = {});

// One complete run on the names in the state: opens the files (or, by the
// plan, keeps everything in memory), runs the problems and closes the files
// in their closing order.
RunOutcome run_named(AnalysisState& state, const RunPlan& plan, std::ostream& console,
                     const Clock& clock);

}  // namespace korvel
