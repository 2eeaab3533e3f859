// The summary line of a stage on a made-up stage whose extremes are known.
#include "stage_summary.h"

#include <gtest/gtest.h>

namespace korvel::pages {
namespace {

TEST(StageSummary, LargestMagnitudesWithTheirDepthsAndTieBackForces) {
  Stage s;
  s.label = "Stage No : 2  Wall";
  s.outcome = Outcome::closed;
  s.iterations = 6;
  s.unit_system = 2;
  s.depth = {0.0, 0.25, 0.5, 0.75};
  s.deflection = {0.01, -0.0305, 0.0305, 0.0};  // a tie: the first station wins
  s.moment = {0.0, 12.5, -40.0, 3.0};
  s.shear = {1.0, -2.0, 7.25, 0.0};
  TieBackRow t;
  t.number = 1;
  t.depth = 1.5;
  t.ft = -152.64;
  s.tie_backs = {t};
  EXPECT_EQ(summary_line(s),
            "Stage No : 2  Wall: closed in 6 iterations; max deflection -3.050E-02 m at 0.25 m; "
            "max moment -4.000E+01 kN-m at 0.50 m; max shear 7.250E+00 kN at 0.50 m; "
            "tie back 1 at 1.50 m -1.526E+02 kN");
}

TEST(StageSummary, AStageWithoutResultsTellsOnlyHowItEnded) {
  const struct {
    Outcome outcome;
    const char* line;
  } cases[] = {
      {Outcome::deflection_exceeded, "Wall: deflection limit exceeded"},
      {Outcome::not_closed, "Wall: not closed"},
      {Outcome::input_error, "Wall: input error"},
      {Outcome::stopped, "Wall: stopped"},
  };
  for (const auto& c : cases) {
    Stage s;
    s.label = "Wall";
    s.outcome = c.outcome;
    EXPECT_EQ(summary_line(s), c.line);
  }
}

}  // namespace
}  // namespace korvel::pages
