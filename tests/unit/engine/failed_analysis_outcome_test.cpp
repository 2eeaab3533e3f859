// What the run tells of an analysis that failed, beside its report: the
// station of the largest deflection of its last solve, that deflection and
// the limit; and the whole title line of every problem, where the report
// prints its first 70 characters.
#include <gtest/gtest.h>

#include <cmath>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel::testing {
namespace {

// The cantilever's iteration file gives head deflections of 2.749 and
// 3.583 in in iterations 1 and 2, falling with depth (stations 1 to 3:
// 3.494, 3.404, 3.315 in): the head moves most.
TEST(FailedAnalysisOutcome, TheStationOfTheLargestDeflectionAndTheLimit) {
  const struct {
    const char* name;
    std::string from, to;
    ProblemEnd end;
    int station;
    double deflection, limit;
  } cases[] = {
      {"beyond a limit of 3 in", "60 6.0 12.0 ", "60 6.0 3.0 ",
       ProblemEnd::deflection_limit_exceeded, 0, 3.583, 3.0},
      {"not closed in 2 iterations", "360.0 100 0 0", "360.0 2 0 0", ProblemEnd::not_closed, 0,
       3.583, 12.0},
      {"closed", "360.0 100 0 0", "360.0 100 0 0", ProblemEnd::closed, -1, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = new_state();
    const RunResult r = run_text(*state, example_with("cantilever", c.from, c.to));
    ASSERT_EQ(r.problems.size(), 1u);
    const ProblemOutcome& p = r.problems[0];
    EXPECT_EQ(p.end, c.end);
    EXPECT_EQ(p.peak_station, c.station);
    expect_near_rel(p.peak_deflection, c.deflection, 5e-4, "largest deflection");
    EXPECT_EQ(p.deflection_limit, c.limit);
    if (c.station < 0) continue;
    // No station of the last solve moved more.
    for (int s = 0; s <= state->control.ni; ++s) {
      EXPECT_LE(std::fabs(state->solution.w[s]), std::fabs(p.peak_deflection)) << s;
    }
  }
}

TEST(FailedAnalysisOutcome, TheWholeTitleLine) {
  // 89 characters.
  const std::string title =
      "Tied-back sheet pile wall in sand over weak rock, generated earth pressure and p-y "
      "curves";
  const RunResult r = run_text(example_with("tieback_sand_rock", title, title));
  ASSERT_EQ(r.problems.size(), 1u);
  EXPECT_EQ(r.problems[0].title, title);
  EXPECT_NE(r.report.find("      " + title.substr(0, 70)), std::string::npos);
  EXPECT_EQ(r.report.find(title.substr(0, 71)), std::string::npos);
}

}  // namespace
}  // namespace korvel::testing
