/*
 * Runs input text through run_problems on in-memory units with fixed file names and a fixed clock,
 * and gives helpers that derive inputs by text replacement and split outputs into lines.
 */
#include "support/run_harness.h"

#include <gtest/gtest.h>

#include "engine/run_stop.h"
#include "engine/units.h"
#include "support/scoped_dir.h"

namespace korvel::testing {

std::unique_ptr<AnalysisState> new_state() { return std::make_unique<AnalysisState>(); }

RunResult run_text(AnalysisState& state, std::string input) {
  state.names.version.assign("korvel 1.0.0");
  state.names.input.assign("/work/input.dat");
  state.names.report.assign("/work/report.out");
  state.names.plot.assign("/work/plot.plt");
  // Declared before io, so the clock outlives the pointer io keeps to it.
  const FixedClock clock(kFixedTime);
  Units io;
  io.clock = &clock;
  io.input.set_text(std::move(input));
  RunResult result;
  try {
    result.status = run_problems(state, io, &result.problems);
  } catch (const StopCode& stop) {
    result.status = RunStatus::stopped;
    result.stop_code = stop.code;
  }
  result.report = io.report.text() + io.report.line();
  result.plot = io.plot.text() + io.plot.line();
  result.iteration = io.iteration.text() + io.iteration.line();
  return result;
}

RunResult run_text(std::string input) {
  auto state = new_state();
  return run_text(*state, std::move(input));
}

std::string with_replaced(std::string text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    // ADD_FAILURE is non-fatal, so the test goes on with the text unchanged.
    ADD_FAILURE() << "the input has no " << from;
    return text;
  }
  text.replace(at, from.size(), to);
  return text;
}

std::string example_with(const std::string& name, const std::string& from, const std::string& to) {
  return with_replaced(
      read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name + ".dat"),
      from, to);
}

std::string soft_clay_pile(const std::string& load, const std::string& continuation) {
  // Each replacement must match the example text exactly, spacing included, and each works on the
  // text the previous one returned.
  std::string text = example_with("soft_clay_cantilever", "1 0 1 1 0 2 2 0 1 0 0 0",
                                  "1 0 1 1 0 0 2 0 1 0 0 0");
  text = with_replaced(text, "60 6.0 12.0 0.0001 120.0", "60 6.0 12.0 0.0001 0.0");
  // The record count goes from 0 to 1, followed by one record with the load as its fourth value.
  text = with_replaced(text, "0                        ! stiffness-and-load records",
                       "1\n1 0 0 " + load + " 0 0");
  text = with_replaced(text, "120.0 12.0 12.0 600.0 600.0", "0.0 12.0 12.0 600.0 600.0");
  return with_replaced(text, "0                        ! end of the run", continuation);
}

std::string last_results(const std::string& report) {
  // rfind picks the last station table heading, the one of the last problem.
  const std::size_t at = report.rfind("   STA I      X");
  return at == std::string::npos ? std::string() : report.substr(at);
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  // Splits on newlines: "a\n\nb" gives a, an empty line and b, while a trailing newline adds no
  // empty line.
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::vector<std::string> last_nonblank_lines(std::string_view text, std::size_t n) {
  std::vector<std::string> all = lines_of(text), kept;
  // Walks from the end and inserts at the front, so kept lines keep their order: "a\n \nb\n\n"
  // with n = 2 gives a and b.
  for (auto it = all.rbegin(); it != all.rend() && kept.size() < n; ++it) {
    if (it->find_first_not_of(' ') != std::string::npos) kept.insert(kept.begin(), *it);
  }
  return kept;
}

}  // namespace korvel::testing
