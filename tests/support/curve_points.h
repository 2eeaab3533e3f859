// Points of the generated p-y curve file as the soil model tests check them
// against hand-computed values, and the report text with its line ends
// shown.
#pragma once

#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/output_unit.h"
#include "engine/run_stop.h"
#include "engine/units.h"
#include "soil/py_generation.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel::testing {

// One run of the p-y generator, with what it wrote to the console and the
// generated file read back.
struct CurveGeneratorRun {
  std::unique_ptr<AnalysisState> state = new_state();
  std::ostringstream console;
  Units io;
  GeneratedFile file;
};

// Builds the state with `build`, changes it with `adjust`, then generates
// the curves and reads the generated file back into run.file.
template <typename Build, typename Adjust>
void run_curve_generator(CurveGeneratorRun& run, Build build, Adjust adjust) {
  run.io.console = &run.console;
  build(*run.state);
  adjust(*run.state);
  generate_py_curves(*run.state, run.io);
  run.file = parse_generated_file(run.io.generated_py.text());
}

// An `adjust` that leaves the state as built.
inline void as_built(AnalysisState&) {}

// An `adjust` that gives every depth a p-multiplier of 0.5 and a
// y-multiplier of 2 (a factor table of two equal rows, 0 to 100).
inline void p_halved_y_doubled(AnalysisState& s) {
  s.control.n_py_factors = 2;
  s.stations.py_factors[1] = {0, 0.5, 2.0};
  s.stations.py_factors[2] = {100, 0.5, 2.0};
}

// Point n (1..17) of the excavation half or the backfill half of a curve
// (1-based), with its expected deflection and resistance.
struct CurvePointCase {
  const char* what;
  int curve;
  bool backfill;
  int n;
  double y, p;
};

// Checks each point within the relative tolerance `rel`.
void expect_curve_points(const GeneratedFile& file, std::span<const CurvePointCase> cases,
                         double rel);

// The text with each end of line shown as '|', so trailing blanks show.
std::string with_line_ends_shown(std::string_view text);

// Runs `run`, which should stop the run with a report message, and returns
// that message: the report's last non-blank line; "" when the run goes on.
template <typename Run>
std::string stop_message(Run&& run, const OutputUnit& report) {
  try {
    run();
  } catch (const RunStop&) {
    const auto lines = last_nonblank_lines(report.text(), 1);
    return lines.empty() ? std::string() : lines[0];
  }
  return "";
}

// Runs `run`, which should end the run with a stop code, and returns the
// code; -1 when the run goes on.
template <typename Run>
int stop_code(Run&& run) {
  try {
    run();
  } catch (const StopCode& stop) {
    return stop.code;
  }
  return -1;
}

}  // namespace korvel::testing
