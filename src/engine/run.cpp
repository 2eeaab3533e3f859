#include "engine/run.h"

#include <fstream>

#include "analysis/problem.h"
#include "engine/layout.h"
#include "engine/problems.h"
#include "engine/run_names.h"
#include "engine/run_stop.h"

namespace korvel {

namespace {

// The end-of-analysis step: the closing lines and the closing plot records.
void end_analysis(AnalysisState& state, Units& io) {
  put<R"L(/, /, "     END OF ANALYSIS")L">(io.report);
  put<R"L(/, /, "     END OF ANALYSIS")L">(io.iteration);
  write_problem_plot_records(state, io, state.control.stage_count);
}

// Adds the outcome of the current problem to the list, when there is one.
void add_outcome(const AnalysisState& state, ProblemEnd end,
                 std::vector<ProblemOutcome>* problems) {
  if (problems == nullptr) return;
  const RunFrame& f = state.frame;
  std::string_view title = f.problem_number > 0 ? f.title.view() : std::string_view();
  title = title.substr(0, title.find_last_not_of(' ') + 1);
  problems->push_back({f.problem_number, state.control.stage_count > 1, std::string(title), end,
                       state.results.iterations});
}

}  // namespace

RunStatus run_problems(AnalysisState& state, Units& io, std::vector<ProblemOutcome>* problems) {
  // What a call starts from: no problem read yet, zero deflections, and no
  // results; what an earlier call left in the state must not leak into it.
  state.frame.problem_number = 0;
  state.frame.analysis_failed = false;
  state.solution = Solution{};
  state.results = Results{};
  state.soil.read = false;
  state.soil.read_in_problem = 0;
  try {
    do {
      run_problem(state, io);
      add_outcome(state, state.frame.analysis_end, problems);
    } while (read_continuation(state, io) == Continuation::next_problem);
    end_analysis(state, io);
    return RunStatus::completed;
  } catch (const RunStop&) {
    add_outcome(state, ProblemEnd::input_error, problems);
    end_analysis(state, io);
    return RunStatus::input_error;
  } catch (const StopCode&) {
    add_outcome(state, ProblemEnd::stopped, problems);
    throw;
  }
}

RunOutcome run_from_names(AnalysisState& state, std::ostream& console, const Clock& clock) {
  {
    std::ifstream names_file("NAMES.dat");
    read_run_names(names_file, state.names, &console);
  }
  const RunNames& names = state.names;
  RunOutcome outcome{RunStatus::no_files, 0, std::string(names.report.view()), {}};
  if (names.input.empty() || names.report.empty()) {
    console << " NAMES.dat MUST NAME THE INPUT DATA FILE (LINE 5) AND THE OUTPUT REPORT (LINE 6)\n";
    return outcome;
  }

  Units io;
  io.console = &console;
  io.clock = &clock;
  io.input.open(std::string(names.input.view()));
  if (!io.report.open(outcome.report)) {
    console << " CANNOT CREATE THE OUTPUT REPORT " << outcome.report << "\n";
    return outcome;
  }
  io.plot.open(std::string(names.plot.view()));
  io.iteration.open(std::string(names.iteration.view()));

  try {
    outcome.status = run_problems(state, io, &outcome.problems);
  } catch (const StopCode& stop) {
    outcome.status = RunStatus::stopped;
    outcome.stop_code = stop.code;
  }
  io.report.close();
  io.input.close();
  io.plot.close();
  io.iteration.close();
  return outcome;
}

}  // namespace korvel
