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
  const FixedClock clock(kFixedTime);
  Units io;
  io.clock = &clock;
  io.input.set_text(std::move(input));
  RunResult result;
  try {
    result.status = run_problems(state, io);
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

std::string example_with(const std::string& name, const std::string& from, const std::string& to) {
  std::string text =
      read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name + ".dat");
  const std::size_t at = text.find(from);
  if (at == std::string::npos) {
    ADD_FAILURE() << "examples/" << name << " has no " << from;
    return text;
  }
  text.replace(at, from.size(), to);
  return text;
}

std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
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
  for (auto it = all.rbegin(); it != all.rend() && kept.size() < n; ++it) {
    if (it->find_first_not_of(' ') != std::string::npos) kept.insert(kept.begin(), *it);
  }
  return kept;
}

}  // namespace korvel::testing
