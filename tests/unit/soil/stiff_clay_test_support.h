// What the two stiff clay tests share: a run of the p-y generator, points of
// the generated file checked against hand-computed values, and the report
// text of one half of a curve.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/state.h"
#include "engine/units.h"
#include "soil/py_generation.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel::testing {

// The file carries 1P E10.3 values (four significant digits).
inline constexpr double kFileRel = 5e-4;

struct ClayRun {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
  GeneratedFile file;
};

// Runs the generator on the state as the test has set it up.
inline void generate(ClayRun& run) {
  generate_py_curves(*run.state, run.io);
  run.file = parse_generated_file(run.io.generated_py.text());
}

// Point n (1..17) of one half of a generated curve, as the file has it.
struct PointCase {
  const char* what;
  int curve;
  bool backfill;
  int n;
  double y, p;
};

inline void expect_points(const ClayRun& run, std::span<const PointCase> cases) {
  for (const PointCase& c : cases) {
    const std::size_t j = static_cast<std::size_t>((c.backfill ? 17 : 0) + c.n - 1);
    const GeneratedCurve& curve = run.file.curves.at(static_cast<std::size_t>(c.curve - 1));
    expect_near_rel(curve.y[j], c.y, kFileRel, c.what);
    expect_near_rel(curve.p[j], c.p, kFileRel, c.what);
  }
}

// `count` report lines from the two empty lines before the excavation
// heading of curve `curve`, each ended by '|'.
inline std::string excavation_half_text(const std::string& report, int curve, std::size_t count) {
  const std::vector<std::string> lines = lines_of(report);
  int seen = 0;
  for (std::size_t i = 2; i < lines.size(); ++i) {
    if (lines[i] != "         AT THE EXCAVATION SIDE" || ++seen < curve) continue;
    std::string text;
    for (std::size_t j = i - 2; j < i - 2 + count && j < lines.size(); ++j) text += lines[j] + "|";
    return text;
  }
  return "";
}

// The last line of the report that is not blank: a stop's message.
inline std::string last_report_line(const Units& io) {
  const std::vector<std::string> last = last_nonblank_lines(io.report.text(), 1);
  return last.empty() ? "" : last[0];
}

}  // namespace korvel::testing
