// The reader of the plot data file on hand-made files: every kind of record
// in its place, and a record that does not fit named by its line.
#include "plot_data.h"

#include <gtest/gtest.h>

#include <sstream>

namespace korvel::pages {
namespace {

PlotData read_text(const std::string& text) {
  std::istringstream in(text);
  return read_plot_data(in);
}

// Problem 1: earth pressure, one user curve, results and a tie back;
// problem 2: a failed analysis; problem 3: no wall section (no earth
// pressure record), no curves, commas between values.
constexpr const char* kThreeProblems =
    " 2\n"
    "   0.000E+00   0.100E+02   0.100E+02   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
    "0.000E+00  \n"
    "   0.120E+03   0.500E+02   0.500E+02   0.000E+00   0.000E+00   0.000E+00   0.000E+00   "
    "0.700E+01  \n"
    " 1 1\n"
    " 30 2\n"
    " -1 5\n"
    " 1 -5\n"
    " 1 2 1\n"
    "    0.0000E+00    1.0000E+00    0.0000E+00    0.0000E+00    0.0000E+00    5.3418E+09    "
    "0.0000E+00\n"
    "    6.0000E+00    9.0000E-01    6.0000E+01    2.0000E+01    2.0000E+01    5.3418E+09   "
    "-3.0000E+00\n"
    " 1\n"
    "     1     12     6.000E+00       8.0000E+00       1.5000E+00       1.5000E+01      "
    "-4.9341E+03      -5.1081E+03      -4.0865E+04       4.0000E+04\n"
    " 0 2 1\n"
    " 2 0\n"
    " 1,1,2\n"
    " 0.0, 1.5, 2.5, 3.5, 4.5, 5.5, 6.5\n"
    " 0\n";

TEST(PlotData, ReadsEveryRecordOfEachProblem) {
  const PlotData data = read_text(kThreeProblems);
  ASSERT_EQ(data.error, "");
  ASSERT_EQ(data.problems.size(), 3u);

  const PlotProblem& first = data.problems[0];
  EXPECT_TRUE(first.has_pressure);
  ASSERT_EQ(first.pressure.size(), 2u);
  EXPECT_EQ(first.pressure[1].v[0], 120.0);
  EXPECT_EQ(first.pressure[1].v[1], 50.0);
  EXPECT_EQ(first.pressure[1].v[7], 7.0);
  EXPECT_EQ(first.curve_unit_system, 1);
  ASSERT_EQ(first.curves.size(), 1u);
  EXPECT_EQ(first.curves[0].where, 30.0);
  ASSERT_EQ(first.curves[0].points.size(), 2u);
  EXPECT_EQ(first.curves[0].points[1][0], 1.0);
  EXPECT_EQ(first.curves[0].points[1][1], -5.0);
  EXPECT_EQ(first.n_analyses, 1);
  EXPECT_EQ(first.unit_system, 1);
  ASSERT_EQ(first.stations.size(), 2u);
  const StationRow& row = first.stations[1];
  EXPECT_EQ(row.x, 6.0);
  EXPECT_EQ(row.deflection, 0.9);
  EXPECT_EQ(row.moment, 60.0);
  EXPECT_EQ(row.shear, 20.0);
  EXPECT_EQ(row.net_force, 20.0);
  EXPECT_EQ(row.ei, 5.3418e9);
  EXPECT_EQ(row.soil_reaction, -3.0);
  ASSERT_EQ(first.tie_backs.size(), 1u);
  const TieBackRow& t = first.tie_backs[0];
  EXPECT_EQ(t.number, 1);
  EXPECT_EQ(t.station, 12);
  EXPECT_EQ(t.depth, 6.0);
  EXPECT_EQ(t.spacing, 8.0);
  EXPECT_EQ(t.area, 1.5);
  EXPECT_EQ(t.angle, 15.0);
  EXPECT_EQ(t.fh, -4934.1);
  EXPECT_EQ(t.fa, -5108.1);
  EXPECT_EQ(t.ft, -40865.0);
  EXPECT_EQ(t.prestress, 40000.0);

  const PlotProblem& failed = data.problems[1];
  EXPECT_FALSE(failed.has_pressure);
  EXPECT_EQ(failed.n_analyses, 0);
  EXPECT_TRUE(failed.stations.empty());

  const PlotProblem& bare = data.problems[2];
  EXPECT_FALSE(bare.has_pressure);
  EXPECT_EQ(bare.curve_unit_system, 2);
  EXPECT_TRUE(bare.curves.empty());
  EXPECT_EQ(bare.unit_system, 2);
  ASSERT_EQ(bare.stations.size(), 1u);
  EXPECT_EQ(bare.stations[0].soil_reaction, 6.5);
  EXPECT_TRUE(bare.tie_backs.empty());
}

// A run that stopped on an input error in its first problem writes a
// station header with 0 analyses and no rows, then a tie back count; after
// a failed analysis the next problem's records follow the header at once.
TEST(PlotData, AHeaderOfNoAnalysesAtTheEndOfAStoppedRun) {
  const PlotData stopped = read_text(" 0 0 1\n 0\n");
  ASSERT_EQ(stopped.error, "");
  ASSERT_EQ(stopped.problems.size(), 1u);
  EXPECT_EQ(stopped.problems[0].n_analyses, 0);
  EXPECT_TRUE(stopped.problems[0].tie_backs.empty());

  const PlotData failed_then_next = read_text(" 0 2 1\n 0\n 1 0\n 0 1 1\n");
  ASSERT_EQ(failed_then_next.error, "");
  ASSERT_EQ(failed_then_next.problems.size(), 2u);
  EXPECT_FALSE(failed_then_next.problems[1].has_pressure);
  EXPECT_EQ(failed_then_next.problems[1].curve_unit_system, 1);
}

// A stage count of 0 writes 0 analyses before results: the station rows
// that follow the header are the problem's, also when a next problem
// follows; a failed problem before it keeps none.
TEST(PlotData, AHeaderOfNoAnalysesBeforeResults) {
  const PlotData data = read_text(
      " 0 2 1\n"
      " 0\n"
      " 0 2 1\n"
      " 0.0 1.5 2.5 3.5 4.5 5.5 6.5\n"
      " 6.0 1.0 2.0 3.0 4.0 5.0 6.0\n"
      " 1\n"
      " 1 12 6.0 8.0 1.5 15.0 -4934.1 -5108.1 -40865.0 40000.0\n"
      " 0\n"
      " 0 2 1\n"
      " 0.0 1.5 2.5 3.5 4.5 5.5 6.5\n"
      " 6.0 1.0 2.0 3.0 4.0 5.0 7.0\n"
      " 0\n");
  ASSERT_EQ(data.error, "");
  ASSERT_EQ(data.problems.size(), 3u);
  EXPECT_TRUE(data.problems[0].stations.empty());
  const PlotProblem& closed = data.problems[1];
  EXPECT_EQ(closed.n_analyses, 0);
  ASSERT_EQ(closed.stations.size(), 2u);
  EXPECT_EQ(closed.stations[1].x, 6.0);
  ASSERT_EQ(closed.tie_backs.size(), 1u);
  EXPECT_EQ(closed.tie_backs[0].ft, -40865.0);
  ASSERT_EQ(data.problems[2].stations.size(), 2u);
  EXPECT_EQ(data.problems[2].stations[1].soil_reaction, 7.0);
  EXPECT_TRUE(data.problems[2].tie_backs.empty());
}

// A run with a stage count of 0 writes 0 as the number of analyses of an
// analysis that ran, over its rows, and then the next problem: the rows are
// read, not taken for the next problem's records.
TEST(PlotData, AHeaderOfNoAnalysesOverRowsOfAStageCountOfZero) {
  const std::string problem = " 0 2 1\n 0 1 2 3 4 5 6\n 6 5 4 3 2 1 0\n 0\n";
  const PlotData two = read_text(problem + problem);
  ASSERT_EQ(two.error, "");
  ASSERT_EQ(two.problems.size(), 2u);
  for (const PlotProblem& p : two.problems) {
    EXPECT_EQ(p.n_analyses, 0);
    EXPECT_TRUE(p.has_results);
    ASSERT_EQ(p.stations.size(), 2u);
    EXPECT_EQ(p.stations[1].x, 6.0);
    EXPECT_EQ(p.stations[1].moment, 4.0);
  }
  const PlotData failed = read_text(" 0 2 1\n 1 0\n 1 2 1\n 0 1 2 3 4 5 6\n 6 5 4 3 2 1 0\n 0\n");
  ASSERT_EQ(failed.error, "");
  ASSERT_EQ(failed.problems.size(), 2u);
  EXPECT_FALSE(failed.problems[0].has_results);
  EXPECT_TRUE(failed.problems[0].stations.empty());
  EXPECT_TRUE(failed.problems[1].has_results);
}

TEST(PlotData, ARecordThatDoesNotFitEndsTheReadingWithItsLine) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {" 1\n 1 2 3\n", "line 2: an earth pressure row needs 8 values, the line has 3"},
      {" 2 1\n", "a curve header missing at the end of the file"},
      {" 1 2 x\n", "line 1: a value is not a number"},
      {" 1.5 2 1\n", "line 1: the number of analyses is not a count"},
      {" 1 1 2\n 1 2 3 4 5 6 7\n", "the tie back count missing at the end of the file"},
      {" 2 1\n 30 -2\n", "line 2: the point count of a curve is not a count"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(read_text(c.text).error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace korvel::pages
