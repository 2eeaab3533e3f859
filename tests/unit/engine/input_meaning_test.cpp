// Input whose meaning the engine cannot honour, each case made from a valid
// example by a small edit: the run stops with a message naming the line or
// the record and what is wrong, then END OF ANALYSIS. Also the slash rule
// of the list records, the same wall in any section order, and counts that
// need three columns.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

struct Rejection {
  const char* name;
  const char* example;
  std::vector<Edit> edits;
  std::string message;
};

TEST(InputMeaning, InputTheEngineCannotHonourIsRejected) {
  const Rejection cases[] = {
      {"wall sections bottom-up", "cantilever",
       {{2, "1 0 2 1 0 1 1 7 1 0 0 0"}, {4, "15.0 30.0 1\n0.0 15.0 1"}},
       "     ERROR -- INPUT LINE 5: WALL SECTION 2: ITS TOP 0.000E+00 IS ABOVE THE TOP OF WALL "
       "SECTION 1; LIST THE SECTIONS FROM THE TOP DOWN"},
      {"wall sections overlapping", "cantilever",
       {{2, "1 0 2 1 0 1 1 7 1 0 0 0"}, {4, "0.0 20.0 1\n15.0 30.0 1"}},
       "     ERROR -- INPUT LINE 5: WALL SECTION 2: ITS TOP 1.500E+01 OVERLAPS WALL SECTION 1, "
       "WHICH ENDS AT 2.000E+01"},
      {"wall section far below the tip", "cantilever", {{4, "0.0 40.0 1"}},
       "     ERROR -- INPUT LINE 4: STATION 80 (DEPTH 4.000E+01 FT) OF WALL SECTION 1 IS OUTSIDE "
       "STATIONS -3 TO 63 (DEPTHS -1.500E+00 TO 3.150E+01 FT)"},
      {"wall section upside down", "cantilever", {{4, "30.0 0.0 1"}},
       "     ERROR -- INPUT LINE 4: WALL SECTION 1: ITS BOTTOM 0.000E+00 IS ABOVE ITS TOP "
       "3.000E+01"},
      {"tie back below the wall tip", "tieback", {{15, "36.0 1.5 29.0E6 25.0 15.0 8.0 40000.0"}},
       "     ERROR -- INPUT LINE 15: TIE BACK 1 AT STATION 72 (DEPTH 3.600E+01 FT) IS OUTSIDE THE "
       "WALL, STATIONS 0 TO 70 (DEPTHS 0.000E+00 TO 3.500E+01 FT)"},
      {"tie back at 90 degrees", "tieback", {{15, "6.0 1.5 29.0E6 25.0 90.0 8.0 40000.0"}},
       "     ERROR -- INPUT LINE 15: HORIZONTAL ANGLE OF TIE BACK 1 MUST LIE STRICTLY BETWEEN -90 "
       "AND 90 DEGREES, FOUND 9.000E+01"},
      {"tie back at -95 degrees", "tieback", {{15, "6.0 1.5 29.0E6 25.0 -95.0 8.0 40000.0"}},
       "     ERROR -- INPUT LINE 15: HORIZONTAL ANGLE OF TIE BACK 1 MUST LIE STRICTLY BETWEEN -90 "
       "AND 90 DEGREES, FOUND -9.500E+01"},
      {"tie back without wall sections", "tieback", {{2, "1 0 0 1 0 1 1 7 1 0 1 0"}},
       "     ERROR -- INPUT LINE 2: NUMBER OF TIE BACKS IS 1, BUT TIE BACKS NEED WALL SECTIONS AND "
       "THE PROBLEM HAS NONE"},
      {"curve deflections not increasing", "cantilever", {{20, "   -0.50       0.0000"}},
       "     ERROR -- INPUT LINE 21: P-Y CURVE 1: Y OF POINT 3 IS -5.000E-01, NOT GREATER THAN "
       "-5.000E-01 OF THE POINT BEFORE IT"},
      {"curve deflections decreasing", "cantilever", {{26, "    0.40       0.0000"}},
       "     ERROR -- INPUT LINE 26: P-Y CURVE 1: Y OF POINT 8 IS 4.000E-01, NOT GREATER THAN "
       "5.000E-01 OF THE POINT BEFORE IT"},
      {"single chained curve", "cantilever", {{2, "1 0 1 1 0 1 1 1 1 0 0 0"}},
       "     ERROR -- INPUT LINE 18: P-Y CURVE 1 AT STATION 30 (DEPTH 1.500E+01 FT) HAS NO CURVE AT "
       "A LATER STATION TO INTERPOLATE TO AND WOULD BE IGNORED"},
      {"chained curve followed by a curve above it", "cantilever", {{28, "25 9 1.0 1.0"}},
       "     ERROR STOP -- STATIONS NOT IN ORDER\n"
       "     ERROR -- INPUT LINE 28: P-Y CURVE 2 AT STATION 25 (DEPTH 1.250E+01 FT) IS ABOVE P-Y "
       "CURVE 1 AT STATION 30 (DEPTH 1.500E+01 FT), THE CHAINED CURVE BEFORE IT"},
      {"two chained curves at one station", "cantilever", {{28, "30 9 1.0 1.0"}},
       "     ERROR -- INPUT LINE 28: P-Y CURVE 2 AT STATION 30 (DEPTH 1.500E+01 FT) REPEATS THE "
       "STATION OF THE CURVE BEFORE IT AND WOULD BE IGNORED"},
      {"zero moment of inertia", "cantilever", {{8, "0 0 0 0.0 0 0 0 0 29.0E6 0 0 0"}},
       "     ERROR -- FLEXURAL RIGIDITY OF STATION 0 (DEPTH 0.000E+00 FT) IS 0.000E+00; EVERY "
       "STATION OF THE WALL NEEDS ONE GREATER THAN ZERO (MODULUS TIMES MOMENT OF INERTIA OF ITS "
       "CROSS SECTION)"},
      {"deflection and the slope beside it", "cantilever",
       {{2, "1 2 1 1 0 1 1 7 1 0 0 0"}, {3, "1 4 0.5 0.0\n2 5 0.0 0.01", true}},
       "     ERROR -- INPUT LINE 5: SPECIFIED SLOPE AT STATION 5 (DEPTH 2.500E+00 FT) NEEDS "
       "STATIONS 4 TO 6 (DEPTHS 2.000E+00 TO 3.000E+00 FT), BUT THE RECORD BEFORE IT HOLDS "
       "STATIONS UP TO STATION 4 (DEPTH 2.000E+00 FT)"},
      {"slope, then a deflection at its station", "cantilever",
       {{2, "1 2 1 1 0 1 1 7 1 0 0 0"}, {3, "2 5 0.0 0.01\n1 5 0.5 0.0", true}},
       "     ERROR -- INPUT LINE 5: SPECIFIED DEFLECTION AT STATION 5 (DEPTH 2.500E+00 FT) NEEDS "
       "STATION 5 (DEPTH 2.500E+00 FT), BUT THE RECORD BEFORE IT HOLDS STATIONS UP TO STATION 6 "
       "(DEPTH 3.000E+00 FT)"},
      {"zero closure tolerance", "cantilever", {{3, "60 6.0 12.0 0.0 180.0 12.0 360.0 100 0 0"}},
       "     ERROR -- INPUT LINE 3: DEFLECTION CLOSURE TOLERANCE MUST BE GREATER THAN ZERO, FOUND "
       "0.000E+00"},
      {"negative closure tolerance", "cantilever",
       {{3, "60 6.0 12.0 -1.0 180.0 12.0 360.0 100 0 0"}},
       "     ERROR -- INPUT LINE 3: DEFLECTION CLOSURE TOLERANCE MUST BE GREATER THAN ZERO, FOUND "
       "-1.000E+00"},
      {"two billion iterations", "cantilever",
       {{3, "60 6.0 12.0 0.0001 180.0 12.0 360.0 2000000000 0 0"}},
       "     ERROR -- INPUT LINE 3: MAXIMUM NUMBER OF ITERATIONS MUST BE 0 TO 999, FOUND "
       "2000000000"},
      {"1000 iterations", "cantilever", {{3, "60 6.0 12.0 0.0001 180.0 12.0 360.0 1000 0 0"}},
       "     ERROR -- INPUT LINE 3: MAXIMUM NUMBER OF ITERATIONS MUST BE 0 TO 999, FOUND 1000"},
      {"problem after the last continuation", "cantilever",
       {{88, "Second problem\n1 0 0 0 0 0 3 0 1 0 0 0", true}},
       "     ERROR -- THE CONTINUATION RECORD ON INPUT LINE 88 ENDED THE RUN; 2 LINES AFTER IT "
       "WERE NOT READ"},
      {"continuation code equal to the stage count", "cantilever",
       {{88, "1\nSecond problem\n1 0 0 0 0 0 3 0 1 0 0 0\n\n"}},
       "     ERROR -- THE CONTINUATION RECORD ON INPUT LINE 88 ENDED THE RUN; 2 LINES AFTER IT "
       "WERE NOT READ"},
      {"specified slope of 1E306", "cantilever",
       {{2, "1 1 1 1 0 1 1 7 1 0 0 0"}, {3, "2 10 0.0 1E306", true}},
       "     ERROR -- THE DEFLECTION OF STATION -1 IS NOT A FINITE NUMBER; THE ANALYSIS CANNOT GO "
       "ON"},
      {"absurd increment length", "cantilever",
       {{3, "60 1E120 12.0 0.0001 180.0 12.0 360.0 100 0 0"}},
       "     ERROR -- THE DEFLECTION OF STATION -1 IS NOT A FINITE NUMBER; THE ANALYSIS CANNOT GO "
       "ON"},
  };
  for (const Rejection& c : cases) {
    const RunResult r = run_text(edited(example(c.example), c.edits));
    EXPECT_EQ(r.status, RunStatus::input_error) << c.name;
    // A message may take more than one line of the report: one per \n.
    const std::vector<std::string> expected = lines_of(c.message);
    std::vector<std::string> tail = last_nonblank_lines(r.report, expected.size() + 1);
    ASSERT_EQ(tail.size(), expected.size() + 1) << c.name;
    EXPECT_EQ(tail.back(), "     END OF ANALYSIS") << c.name;
    tail.pop_back();
    EXPECT_EQ(tail, expected) << c.name;
    EXPECT_EQ(r.report.find("NaN"), std::string::npos) << c.name;
    EXPECT_EQ(r.plot.find("nan"), std::string::npos) << c.name;
    EXPECT_EQ(r.plot.find("inf"), std::string::npos) << c.name;
  }
}

// The same wall listed in every order of its three sections either gives
// the results of the wall listed from the top down or is rejected.
TEST(InputMeaning, WallSectionsInAnyOrderGiveTheSameResultsOrAreRejected) {
  const std::array<std::string, 3> sections = {"0.0 10.0 1", "10.0 20.0 2", "20.0 30.0 1"};
  const std::string base = example("cantilever");
  // A second, stiffer cross section: the first one's lines with I doubled.
  const std::string second_section =
      "0 0 6 0\n'STIFFER'\n12.0 0.0 18.0 12.0 0.0 0.0 0.375 0.375\n"
      "0 0 0 368.4 0 0 0 0 29.0E6 0 0 0\n0 0 0.0 0 0\nPZ27\n";
  auto run_order = [&](const std::array<int, 3>& order) {
    std::string listed;
    for (int k : order) listed += sections[static_cast<std::size_t>(k)] + "\n";
    listed.pop_back();
    return run_text(edited(base, {{2, "1 0 3 2 0 1 1 7 1 0 0 0"},
                                  {4, listed},
                                  {10, second_section + "0 0", true}}));
  };
  auto results = [](const std::string& report) { return report.substr(report.find("RESULTS")); };
  const RunResult top_down = run_order({0, 1, 2});
  ASSERT_EQ(top_down.status, RunStatus::completed) << top_down.report;
  std::array<int, 3> order = {0, 1, 2};
  int rejected = 0;
  while (std::next_permutation(order.begin(), order.end())) {
    const RunResult r = run_order(order);
    if (r.status == RunStatus::input_error) {
      ++rejected;
      continue;
    }
    ASSERT_EQ(r.status, RunStatus::completed);
    EXPECT_EQ(results(r.report), results(top_down.report));
  }
  EXPECT_EQ(rejected, 5);
}

// Sections that overlap by less than half an increment (H = 6 in, so 0.25
// ft) are accepted, and a gap is allowed: the wall is the same as with the
// sections meeting.
TEST(InputMeaning, SectionsWithinHalfAnIncrementOrWithAGapAreAccepted) {
  const std::string base = example("cantilever");
  for (const char* listed : {"0.0 15.2 1\n15.0 30.0 1", "0.0 14.0 1\n15.0 30.0 1"}) {
    const RunResult r = run_text(edited(base, {{2, "1 0 2 1 0 1 1 7 1 0 0 0"}, {4, listed}}));
    EXPECT_EQ(r.status, RunStatus::completed) << listed << "\n" << r.report;
  }
}

// A slash ends a record and leaves the values it cuts off as the previous
// record of the same list left them: the run equals the one with those
// values written out. Each cut-off value differs from zero, which some list
// readers put there before.
TEST(InputMeaning, SlashInAListRecordKeepsThePreviousRecordsValues) {
  struct Case {
    const char* kind;
    const char* example;
    std::vector<Edit> with_slash, written_out;
  };
  const Case cases[] = {
      {"specified points", "cantilever",
       {{2, "1 2 1 1 0 1 1 7 1 0 0 0"}, {3, "2 0 0.0 -0.001\n3 40 0.01 /", true}},
       {{2, "1 2 1 1 0 1 1 7 1 0 0 0"}, {3, "2 0 0.0 -0.001\n3 40 0.01 -0.001", true}}},
      {"wall sections", "cantilever",
       {{2, "1 0 2 1 0 1 1 7 1 0 0 0"}, {4, "0.0 15.0 1\n15.0 30.0 /"}},
       {{2, "1 0 2 1 0 1 1 7 1 0 0 0"}, {4, "0.0 15.0 1\n15.0 30.0 1"}}},
      {"stiffness and load", "cantilever", {{12, "2\n1 10 10 500.0 0.0 0.0\n1 20 20 /"}},
       {{12, "2\n1 10 10 500.0 0.0 0.0\n1 20 20 500.0 0.0 0.0"}}},
      {"restraints", "cantilever", {{13, "2\n0 0 1 500.0 0.0\n10 10 /"}},
       {{13, "2\n0 0 1 500.0 0.0\n10 10 1 500.0 0.0"}}},
      {"tie backs", "tieback",
       {{2, "1 0 1 1 0 1 1 7 1 0 2 0"}, {15, "12.0 1.5 29.0E6 25.0 /", true}},
       {{2, "1 0 1 1 0 1 1 7 1 0 2 0"}, {15, "12.0 1.5 29.0E6 25.0 15.0 8.0 40000.0", true}}},
      {"pressure points", "cantilever", {{17, "360.0 /"}}, {{17, "360.0 50.0"}}},
      {"curve records", "cantilever", {{18, "30 9 0.5 2.0"}, {28, "35 /"}},
       {{18, "30 9 0.5 2.0"}, {28, "35 9 0.5 2.0"}}},
      {"curve points", "cantilever", {{36, "1.00 /"}}, {{36, "1.00 -91.4336"}}},
  };
  for (const Case& c : cases) {
    const RunResult slash = run_text(edited(example(c.example), c.with_slash));
    const RunResult full = run_text(edited(example(c.example), c.written_out));
    EXPECT_EQ(full.status, RunStatus::completed) << c.kind << "\n" << full.report;
    EXPECT_EQ(slash.status, full.status) << c.kind;
    EXPECT_EQ(slash.report, full.report) << c.kind;
    EXPECT_EQ(slash.plot, full.plot) << c.kind;
    EXPECT_EQ(slash.iteration, full.iteration) << c.kind;
  }
}

// Regression: a slash in a pressure point of a later problem kept the value
// the earlier problem's table held there, already turned into a load per
// station. It keeps the point before, as in a first problem.
TEST(InputMeaning, SlashInALaterProblemsPressurePointKeepsThePointBefore) {
  const std::string first = edited(example("cantilever"), {{88, "9"}});
  const RunResult slash = run_text(first + edited(example("cantilever"), {{17, "360.0 /"}}));
  const RunResult full = run_text(first + edited(example("cantilever"), {{17, "360.0 50.0"}}));
  EXPECT_EQ(full.status, RunStatus::completed) << full.report;
  EXPECT_EQ(slash.report, full.report);
  EXPECT_EQ(slash.plot, full.plot);
}

// The TO station of a record that starts a chain is not used: an
// out-of-range one is not rejected and changes nothing.
TEST(InputMeaning, ToStationOfAChainStartIsNotChecked) {
  const std::string base = example("cantilever");
  const RunResult far = run_text(edited(base, {{12, "2\n2 0 9999 100.0 0.0 0.0\n1 0 20 0.0 0.0 0.0"}}));
  const RunResult near = run_text(edited(base, {{12, "2\n2 0 0 100.0 0.0 0.0\n1 0 20 0.0 0.0 0.0"}}));
  EXPECT_EQ(far.status, RunStatus::completed) << far.report;
  EXPECT_EQ(far.report, near.report);
}

// Counts the tables hold that need three columns print in three: 150 curves
// and 100 cross sections no longer print as asterisks; the counts that fit
// keep their two columns.
TEST(InputMeaning, CountsAboveNinetyNinePrintInThreeColumns) {
  const RunResult r = run_text("T\n1 0 0 100 0 0 3 150 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  const std::vector<std::string> lines = lines_of(r.report);
  auto line_of = [&lines](const std::string& start) {
    for (const std::string& line : lines) {
      if (line.rfind(start, 0) == 0) return line;
    }
    return std::string("(missing)");
  };
  EXPECT_EQ(line_of("      NO OF WALL SECTIONS"),
            "      NO OF WALL SECTIONS                                =  0");
  EXPECT_EQ(line_of("      NO OF CROSS SECTIONS"),
            "      NO OF CROSS SECTIONS                               = 100");
  EXPECT_EQ(line_of("      NO OF USER-SPECIFIED"),
            "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = 150");
}

}  // namespace
}  // namespace korvel::testing
