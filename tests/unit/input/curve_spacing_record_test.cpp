// The curve spacing of control record 2: its echo (only when it is set, so
// that every input written with 0 there reads as it always has), a negative
// spacing stopping the run, a spacing in a problem that generates no curves
// warned of, and the longest wall run with a curve at every station beside
// user-specified curves.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::edited;
using testing::example;
using testing::last_nonblank_lines;
using testing::lines_of;
using testing::new_state;
using testing::run_text;

// Control record 2 of the soft clay cantilever with items 9 and 10 given.
std::string record_2(const std::string& items) {
  return "60 6.0 12.0 0.0001 120.0 12.0 360.0 100 " + items;
}

// The report line after "MAXIMUM NUMBER OF ITERATIONS", or "" when none.
std::string line_after_iterations(const std::string& report) {
  const auto lines = lines_of(report);
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    if (lines[i].find("MAXIMUM NUMBER OF ITERATIONS") != std::string::npos) return lines[i + 1];
  }
  return "";
}

TEST(CurveSpacingRecord, EchoedWhenSetAndCheckedOnItsLine) {
  struct Case {
    const char* what;
    int py_option;
    const char* items;
    const char* echo;     // line after the iteration lines
    const char* error;    // the line before END OF ANALYSIS, "" for a run without error
    std::vector<std::string> warnings;
  } cases[] = {
      {"0: the echo as it always was", 2, "0 0", "", "", {}},
      {"4", 2, "4 0", "      P-Y CURVE SPACING, INCREMENTS                      =          4", "", {}},
      {"negative", 2, "-2 0", "      P-Y CURVE SPACING, INCREMENTS                      =         -2",
       "     ERROR -- INPUT LINE 3: P-Y CURVE SPACING MUST BE 0 (FIVE CURVES PER P-Y LAYER) OR A "
       "NUMBER OF INCREMENTS, FOUND -2",
       {}},
      {"set with user curves only", 0, "1 0",
       "      P-Y CURVE SPACING, INCREMENTS                      =          1",
       "",
       {"INPUT LINE 3: P-Y CURVE SPACING 1 IS IGNORED: THIS PROBLEM GENERATES NO P-Y CURVES"}},
  };
  for (const Case& c : cases) {
    // Control record 1 item 7 is the p-y curve option; with option 0 and no
    // user curves the wall stands on no soil but its earth pressure: a
    // deflection limit of 1e6 in lets it run.
    std::string input = edited(example("soft_clay_cantilever"),
                               {{2, "1 0 1 1 0 2 " + std::to_string(c.py_option) + " 0 1 0 0 0"},
                                {3, c.py_option == 2 ? record_2(c.items)
                                                     : "60 6.0 1.0E6 0.0001 120.0 12.0 360.0 100 " +
                                                           std::string(c.items)}});
    const auto result = run_text(input);
    EXPECT_EQ(line_after_iterations(result.report), c.echo) << c.what;
    const bool error = result.report.find("     ERROR") != std::string::npos;
    EXPECT_EQ(error, c.error[0] != '\0') << c.what;
    if (error) {
      EXPECT_EQ(last_nonblank_lines(result.report, 2).at(0), c.error) << c.what;
    }
    ASSERT_FALSE(result.problems.empty()) << c.what;
    EXPECT_EQ(result.problems[0].warnings, c.warnings) << c.what;
  }
}

TEST(CurveSpacingRecord, TheLongestWallRunsWithACurveAtEveryStationBesideUserCurves) {
  // The soft clay cantilever at NI = 409 (h = 360/409 in), spacing 1, and
  // three user curves of no resistance at stations 0, 1 and 2 above the
  // excavation. The excavation at 120 in lies at station 136.3: stations
  // 136 (the nearest) to 411 (the wall tip plus two) take a curve each, 276
  // in all.
  std::string input = edited(
      example("soft_clay_cantilever"),
      {{2, "1 0 1 1 0 2 2 3 1 0 0 0"},
       {3, "409 0.88019559902200484 12.0 0.0001 120.0 12.0 360.0 100 1 0"},
       {21,
        "0 2 1.0 1.0\n-1.0 0.0\n1.0 0.0\n1 2 1.0 1.0\n-1.0 0.0\n1.0 0.0\n2 2 1.0 1.0\n-1.0 "
        "0.0\n1.0 0.0\n0"}});
  auto state = new_state();
  const auto result = run_text(*state, input);
  ASSERT_EQ(result.problems.size(), 1u);
  EXPECT_EQ(result.problems[0].end, ProblemEnd::closed) << last_nonblank_lines(result.report, 3).at(0);
  EXPECT_EQ(state->py.n_curves, 276);
  EXPECT_EQ(state->curves.n, 279);
  EXPECT_EQ(state->curves.curves[4].from, 136);
  EXPECT_EQ(state->curves.curves[279].from, 411);
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

TEST(CurveSpacingRecord, LayersThinnerThanAnIncrementCanAskForMoreCurvesThanTheTablesHold) {
  // The soft clay pile at NI = 409 (h = 6 in, 2454 in long) on ten clay
  // layers: the first down to 0.5 in (station 0), eight of 0.45 in between
  // stations 0 and 1, which hold no station and keep two curves each, and a
  // tenth down to 2500 in (stations 1 to 411): 1 + 16 + 411 = 428 curves.
  const std::string clay = "0.06 0.75 0.0 0.005 0.0 0.0\n0.06 0.75 0.0 0.005 0.0 0.0";
  std::string layers = "10 0 100\n1 0.5\n" + clay;
  for (int l = 1; l <= 8; ++l) {
    layers += "\n1 " + std::to_string(0.5 + 0.45 * l) + "\n" + clay;
  }
  layers += "\n1 2500.0\n" + clay;
  const std::string input =
      edited(example("soft_clay_pile"), {{3, "409 6.0 100.0 0.0001 0.0 12.75 2454.0 100 1 0"},
                                         {4, "0.0 204.5 1"},
                                         {18, layers},
                                         {19, ""},
                                         {20, ""},
                                         {21, ""}});
  const auto result = run_text(input);
  EXPECT_EQ(last_nonblank_lines(result.report, 2).at(0),
            "     ERROR -- INPUT LINE 3: P-Y CURVE SPACING 1 MAKES 428 GENERATED P-Y CURVES BESIDE "
            "0 HELD ONES, MORE THAN THE 421 GENERATED AND 621 IN ALL THE ENGINE CAN HOLD");
}

}  // namespace
}  // namespace korvel
