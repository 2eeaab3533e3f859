#include "engine/run.h"

#include <cmath>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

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

// The lines of the input unit after the record that ended the run, not
// counting blank ones.
int count_unread_lines(InputUnit& in) {
  int n = 0;
  std::string_view line;
  while (in.take_line(line)) {
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) ++n;
  }
  return n;
}

// A continuation record ends the run (code 0, or the stage count): lines
// after it would be problems the user expects analysed. Says in the report
// and on the console how many were not read, and stops the run.
void reject_unread_input(Units& io) {
  const int last_line = io.input.next_line_number() - 1;
  const int unread = count_unread_lines(io.input);
  if (unread == 0) return;
  const std::string message = "ERROR -- THE CONTINUATION RECORD ON INPUT LINE " +
                              std::to_string(last_line) + " ENDED THE RUN; " +
                              std::to_string(unread) + " LINES AFTER IT WERE NOT READ";
  if (io.console != nullptr) *io.console << " " << message << "\n";
  stop_with_message(io.report, "     " + message);
}

// The station of the largest finite deflection magnitude of the last solve,
// with its deflection and the limit, for an analysis that failed.
void add_peak(const AnalysisState& state, ProblemOutcome& p) {
  if (p.end != ProblemEnd::deflection_limit_exceeded && p.end != ProblemEnd::not_closed) return;
  const StationArray<double>& w = state.solution.w;
  for (int s = 0; s <= state.control.ni; ++s) {
    if (std::isfinite(w[s]) && (p.peak_station < 0 || std::fabs(w[s]) > std::fabs(p.peak_deflection))) {
      p.peak_station = s;
      p.peak_deflection = w[s];
    }
  }
  p.deflection_limit = state.control.max_deflection;
}

// Adds the outcome of the current problem to the list, when there is one,
// with the warnings written for it; the next problem starts without any.
void add_outcome(const AnalysisState& state, Units& io, ProblemEnd end,
                 std::vector<ProblemOutcome>* problems, const CheckChoices& choices) {
  std::vector<std::string> warnings = std::move(io.warnings.texts);
  io.warnings.texts.clear();
  if (problems == nullptr) return;
  const RunFrame& f = state.frame;
  std::string_view title = f.problem_number > 0 ? f.title_line.view() : std::string_view();
  title = title.substr(0, title.find_last_not_of(' ') + 1);
  // Only an analysis that ended by its iteration has restarted in this
  // problem; an input error or a stop comes before the iteration.
  const bool iterated = end != ProblemEnd::input_error && end != ProblemEnd::stopped;
  // The checks beside the analysis: made for every problem that reached its
  // iteration, whatever the iteration gave.
  EmbedmentCheck embedment =
      iterated ? check_embedment(state, choices.passive_factor) : EmbedmentCheck{};
  SectionCheck section = iterated ? check_sections(state, choices.moment_capacities) : SectionCheck{};
  problems->push_back({f.problem_number, state.control.stage_count > 1, std::string(title), end,
                       state.results.iterations, iterated && state.results.restart.restarted,
                       std::move(warnings), std::move(embedment), std::move(section), {}});
  if (io.tables != nullptr) {
    keep_results(*io.tables, state, end);
    problems->back().tables = std::move(*io.tables);
    *io.tables = ProblemTables{};
  } else {
    // A run without tables still tells each problem's unit system.
    problems->back().tables.unit_system = state.control.unit_system;
  }
  add_peak(state, problems->back());
}

}  // namespace

RunStatus run_problems(AnalysisState& state, Units& io, std::vector<ProblemOutcome>* problems,
                       const CheckChoices& choices) {
  // What a call starts from: no problem read yet, zero deflections, and no
  // results; what an earlier call left in the state must not leak into it.
  // A state no problem has begun on (its problem count still 0: a state at
  // its defaults) holds none, and its untouched pages of the solution and
  // results are not written over with zeros.
  if (state.frame.problem_number != 0) {
    state.solution = Solution{};
    state.results = Results{};
  }
  state.frame.problem_number = 0;
  state.frame.analysis_failed = false;
  state.soil.read = false;
  state.soil.read_in_problem = 0;
  io.warnings.texts.clear();
  try {
    do {
      run_problem(state, io);
      add_outcome(state, io, state.frame.analysis_end, problems, choices);
    } while (read_continuation(state, io) == Continuation::next_problem);
    reject_unread_input(io);
    end_analysis(state, io);
    return RunStatus::completed;
  } catch (const RunStop&) {
    add_outcome(state, io, ProblemEnd::input_error, problems, choices);
    end_analysis(state, io);
    return RunStatus::input_error;
  } catch (const StopCode& stop) {
    // The console has had its lines; a batch keeps only the report, which
    // says here why it ends where it does.
    write_stop_line(io.report, stop);
    add_outcome(state, io, ProblemEnd::stopped, problems, choices);
    throw;
  }
}

RunOutcome run_from_names(AnalysisState& state, std::ostream& console, const Clock& clock,
                          const RunPlan& plan) {
  RunOutcome outcome{RunStatus::no_files, 0, {}, {}, {}};
  {
    std::ifstream names_file("NAMES.dat");
    if (!names_file.is_open()) {
      console << " NAMES.dat NOT FOUND IN THE CURRENT DIRECTORY\n";
      return outcome;
    }
    if (!read_run_names(names_file, state.names, &console)) return outcome;
  }
  if (state.names.input.empty() || state.names.report.empty()) {
    outcome.report = std::string(state.names.report.view());
    console << " NAMES.dat MUST NAME THE INPUT DATA FILE (LINE 5) AND THE OUTPUT REPORT (LINE 6)\n";
    return outcome;
  }
  return run_named(state, plan, console, clock);
}

RunOutcome run_named(AnalysisState& state, const RunPlan& plan, std::ostream& console,
                     const Clock& clock) {
  RunOutcome outcome{RunStatus::no_files, 0, {}, {}, {}};
  const RunNames& names = state.names;
  outcome.report = std::string(names.report.view());
  Units io;
  io.console = &console;
  io.clock = &clock;
  if (plan.input_text != nullptr) {
    io.input.set_text(*plan.input_text);
  } else if (plan.input_path != nullptr) {
    io.input.open_streaming(*plan.input_path);
  } else {
    io.input.open(std::string(names.input.view()));
  }
  if (plan.files) {
    if (!io.report.open(outcome.report)) {
      console << " CANNOT CREATE THE OUTPUT REPORT " << outcome.report << "\n";
      return outcome;
    }
    io.plot.open(std::string(names.plot.view()));
    io.iteration.open(std::string(names.iteration.view()));
  } else if (!plan.texts) {
    io.report.mute();
    io.plot.mute();
    io.iteration.mute();
  }
  ProblemTables tables;
  if (plan.tables) io.tables = &tables;

  try {
    outcome.status = run_problems(state, io, &outcome.problems, plan.checks);
  } catch (const StopCode& stop) {
    outcome.status = RunStatus::stopped;
    outcome.stop_code = stop.code;
  }
  io.report.close();
  io.input.close();
  io.plot.close();
  io.iteration.close();
  // The outcomes of a run of many problems are held as long as the result:
  // without the room their list grew into.
  outcome.problems.shrink_to_fit();
  if (!plan.files) {
    outcome.texts = {io.report.text(), io.plot.text(), io.iteration.text()};
  }
  return outcome;
}

}  // namespace korvel
