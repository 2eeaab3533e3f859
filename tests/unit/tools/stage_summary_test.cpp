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

// Tie back forces in words: the report's force per tie back is negative
// when the tendon pulls the wall towards the backfill (tension). The
// horizontal force per unit length of wall is the force times the cosine of
// the angle over the spacing: 40865 cos 15 deg / 8 ft = 4934.1 lb/ft, the
// example's horizontal force per station (-4934.1 lb on its 12 in width)
// again.
TEST(StageSummary, TieBackForcesInWords) {
  const struct {
    const char* name;
    int unit_system;
    double ft, angle, spacing;
    const char* words;
  } cases[] = {
      {"the tieback example", 1, -40865, 15, 8,
       // 40865 is a tie at four digits: printf rounds it to even, 4.086E+04.
       "tension 4.086E+04 lb per tie back along the tendon, 4.934E+03 lb/ft of wall "
       "horizontally"},
      {"a strut pushing", 2, 100, 0, 2,
       "compression 1.000E+02 kN per tie back along the tendon, 5.000E+01 kN/m of wall "
       "horizontally"},
      {"no spacing given", 2, -10, 0, 0, "tension 1.000E+01 kN per tie back along the tendon"},
  };
  for (const auto& c : cases) {
    TieBackRow t;
    t.ft = c.ft;
    t.angle = c.angle;
    t.spacing = c.spacing;
    EXPECT_EQ(tie_back_words(t, unit_names(c.unit_system)), c.words) << c.name;
  }
}

// How a stage ended, in words, from the report's facts, the run's notes and
// the iteration history.
TEST(StageSummary, OutcomeSentences) {
  Stage s;
  s.unit_system = 2;
  s.increment = 0.25;
  s.iterations = 4;
  s.notes.peak_station = 6;
  s.notes.peak_deflection = -0.1234;
  s.notes.deflection_limit = 0.1;
  s.facts.exceeding = 3;
  s.history.rows = {{1, 40, 0.05, {0.05, 0, 0, 0}}, {2, 40, 0.02, {0.07, 0, 0, 0}},
                    {3, 40, 0.03, {0.09, 0, 0, 0}}, {4, 40, 0.04, {0.12, 0, 0, 0}}};
  s.outcome = Outcome::deflection_exceeded;
  EXPECT_EQ(outcome_sentence(s),
            "The deflection exceeded the limit of 0.1 m at station 6, depth 1.50 m (deflection "
            "-0.1234 m), in iteration 4; 3 stations were beyond the limit. No results follow: the "
            "tables below show what the analysis used.");
  EXPECT_EQ(divergence_text(s),
            "The largest change was least (0.02 m) in iteration 2 and grew after it: the "
            "iteration diverged there; the head deflection went from 0.05 m in iteration 1 to "
            "0.12 m in iteration 4.");
  s.outcome = Outcome::not_closed;
  EXPECT_EQ(outcome_sentence(s),
            "The iteration did not close within the tolerance in 4 iterations; the largest change "
            "of the last iteration was 0.04 m; the largest deflection, -0.1234 m, at station 6, "
            "depth 1.50 m. No results follow: the tables below show what the analysis used.");
  s.outcome = Outcome::input_error;
  s.facts.errors = {"ERROR -- INPUT LINE 7: A", "ERROR -- B"};
  EXPECT_EQ(outcome_sentence(s),
            "The run stopped on an input error: ERROR -- INPUT LINE 7: A; ERROR -- B.");
  s.history.rows.clear();
  EXPECT_EQ(divergence_text(s), "");
}

}  // namespace
}  // namespace korvel::pages
