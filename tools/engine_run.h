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

// What the checks beside each analysis are asked for.
struct CheckChoices {
  double passive_factor = 1.5;            // on the passive pressure of the embedment check
  bool passive_factor_given = false;      // passive_factor was asked for, not the default
  std::vector<double> moment_capacities;  // of cross sections 1, 2, ...: lb-in or kN-m; 0: none
};

// The checks of a run: those `given` (the command line's), and `file`'s
// (the named input's) where `given` has none.
CheckChoices checks_over(const CheckChoices& given, const CheckChoices& file);

enum class EmbedmentMethod {
  not_made,            // the problem ended before its analysis
  does_not_apply,      // the wall or its loading is not one the check models
  cantilever,          // no support: the simplified cantilever method
  free_earth_support,  // one support level: free earth support
};

// The limit-equilibrium check of the embedment; depths in ft or m.
struct EmbedmentCheck {
  EmbedmentMethod method = EmbedmentMethod::not_made;
  std::string reason;             // does_not_apply: why, in a few words
  int unit_system = 2;            // 1 English, 2 SI
  double passive_factor = 1.5;    // the factor the required embedment is for
  double embedment = 0;           // of the wall, below the excavation
  double factor_of_safety = 0;    // passive moment over driving moment at that embedment
  bool required_found = false;    // an embedment up to search_limit reaches passive_factor
  double required_embedment = 0;  // the embedment passive_factor requires
  double search_limit = 0;        // the deepest embedment tried
  double support_depth = 0;       // free earth support: depth of the support
};

// The bending check of the cross sections; depths in ft or m.
struct SectionCheck {
  bool made = false;                // capacities were given and the analysis has results
  int unit_system = 2;              // 1 English, 2 SI
  double max_utilisation = 0;       // the largest |M| / M capacity over the stations
  double depth = 0;                 // where it occurs
  int cross_section = 0;            // the cross section it occurs in
  std::vector<double> utilisation;  // stations 0..NI; 0 where no capacity was given
};

struct ProblemOutcome {
  int problem = 0;             // within the run, 1 for the first
  bool stage = false;          // one of the construction stages of a stage run
  std::string title;           // trailing blanks removed
  ProblemEnd end = ProblemEnd::closed;
  int iterations = 0;
  bool restarted = false;      // run again from zero deflections
  std::vector<std::string> warnings;  // one line each
  EmbedmentCheck embedment;
  SectionCheck section;
  // Of an analysis that did not close or exceeded the deflection limit: the
  // station with the largest deflection of its last solve (-1 otherwise),
  // that deflection and the maximum allowable deflection (in or m).
  int peak_station = -1;
  double peak_deflection = 0;
  double deflection_limit = 0;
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
// of `name`, the report header naming the input `name`, with the checks
// asked for.
RunOutcome run_engine(const std::string& input, const std::string& name, const std::string& folder,
                      const CheckChoices& checks);

// Runs from NAMES.dat in the current directory.
RunOutcome run_engine_from_names();

}  // namespace korvel::cli
