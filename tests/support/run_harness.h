// Runs input text through the problem loop on memory units with a fixed
// clock, and splits what the units received into lines.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run.h"
#include "engine/state.h"

namespace korvel::testing {

// 7 March 2020, 09:05:31: the clock every harness run shows.
inline constexpr LocalTime kFixedTime{2020, 3, 7, 9, 5, 31};

struct RunResult {
  RunStatus status = RunStatus::completed;
  int stop_code = 0;  // of a run that a stop code ended (status stopped)
  std::string report, plot, iteration;
  std::vector<ProblemOutcome> problems;  // one per problem the run reached
};

// A fresh analysis state on the heap (it is too large for a test's stack).
std::unique_ptr<AnalysisState> new_state();

// Runs the problems of `input` on `state` (names: /work/input.dat,
// /work/report.out, /work/plot.plt). A stop code ends the run with status
// stopped and the units as the stop left them.
RunResult run_text(AnalysisState& state, std::string input);
RunResult run_text(std::string input);

// `text` with the first occurrence of `from` replaced by `to` (a failure
// of the test when there is none).
std::string with_replaced(std::string text, const std::string& from, const std::string& to);
// The input of examples/<name>/<name>.dat with one text replaced, as above.
std::string example_with(const std::string& name, const std::string& from, const std::string& to);

// The soft clay example turned into a free-headed pile: no earth pressure,
// no excavation, a lateral load `load` (lb) at its head, and the
// continuation code `continuation`. Alone it closes in 7 iterations under
// 2000 lb and in 9 under 10000 lb; under 20000 lb it passes the maximum
// allowable deflection of 12 in.
std::string soft_clay_pile(const std::string& load, const std::string& continuation);

// The results of the last problem of a report: from its station table to
// the end (restraints, tie backs, node reactions, END OF ANALYSIS); empty
// when the report has none.
std::string last_results(const std::string& report);

std::vector<std::string> lines_of(std::string_view text);
// The last `n` lines that are not empty or all blank.
std::vector<std::string> last_nonblank_lines(std::string_view text, std::size_t n);

}  // namespace korvel::testing
