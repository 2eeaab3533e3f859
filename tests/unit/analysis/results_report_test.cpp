// The results report of a tiny English-unit problem, line by line, and the
// rows it keeps for the plot data file. The deflections are set by hand to
// w(s) = 1e-4*s^4 (in) for stations -1..7, H = 6 in, EI = 3.6e7 lb-in^2 at
// stations 0..6, so with M(-1) = M(7) = 0:
//   slope  (w(s+1) - w(s-1))/12      = 1e-4*(8s^3 + 8s)/12
//   moment EI*(12s^2 + 2)*1e-4/36    = 1200s^2 + 200
//   shear  (M(s+1) - M(s-1))/12      = 400s inside, 1400/12 at 0, -30200/12 at 6
//   net    (M(s-1) - 2M(s) + M(s+1))/6 = 400 inside, 1000/6 at 0, -56600/6 at 6
// Restraint FROM 4 TO 6 with S = 1000, R = 2e5: FORCE = S*w, MOMENT = R*slope.
// Tie back 1 at station 0 (w = 0): Fh = Qt = -1500, angle 0, Ft =
// Fa*12*6/24. Tie back 2 at station 3: Fh = -2000 - 5e4*0.0081 = -2405,
// Fa = Fh/cos 20deg, Ft = Fa*12*8/24. Node reaction at station 6: N(6).
// The lines were written from the layouts, each value placed in its field;
// '|' marks the end of each line.
#include "analysis/results_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::new_state;

std::string shown(const OutputUnit& unit) {
  std::string s = unit.text();
  for (char& c : s) {
    if (c == '\n') c = '|';
  }
  return s;
}

std::unique_ptr<AnalysisState> tiny_problem() {
  auto state = new_state();
  Control& c = state->control;
  c.unit_system = 1;
  set_unit_labels(state->labels, kEnglishUnits);
  c.ni = 6;
  c.h = 6;
  c.wall_width = 24;
  c.max_iterations = 10;
  c.n_tie_backs = 2;
  c.n_specified = 1;
  StationModel& st = state->stations;
  for (int s = -1; s <= 7; ++s) state->solution.w[s] = 1e-4 * s * s * s * s;
  for (int s = 0; s <= 6; ++s) {
    st.ei[s] = 3.6e7;
    state->solution.soil_reaction[s] = 5 - 10.0 * s;
  }
  st.n_restraints = 1;
  st.restraints[1] = {4, 6, 1000, 2e5};
  st.tie_backs[1] = {0.0, 0, 1.0, 2.9e7, 10, 0.0, 6, 1.0e5, -1500, 3e4};
  st.tie_backs[2] = {1.5, 3, 1.2, 2.9e7, 12, 20.0, 8, 1.2e5, -2000, 5e4};
  st.specified[1] = {1, 6, 0.0, 0.0};
  state->results.iterations = 4;
  state->frame.analysis_failed = true;
  return state;
}

TEST(WriteResults, TinyProblemReportLineByLine) {
  auto state = tiny_problem();
  Units io;
  write_results(*state, io);
  const std::vector<std::string> expected = {
      "|",
      "|",
      "     RESULTS|",
      "     -------|",
      "     NUMBER OF ITERATIONS :   4|",
      "|",
      "   STA I      X         DEFL.       SLOPE      MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA    EI|",
      "             FT          IN          RAD      LBS-IN        LBS       LBS/IN        LBS      LBS-IN**2|",
      "   ------    ----        ----       -----      ------      ------    ---------   ---------   ---------|",
      "     0   0.000E+00   0.000E+00   0.000E+00   2.000E+02   1.167E+02   5.000E+00   1.667E+02   3.600E+07|",
      "     1   5.000E-01   1.000E-04   1.333E-04   1.400E+03   4.000E+02  -5.000E+00   4.000E+02   3.600E+07|",
      "     2   1.000E+00   1.600E-03   6.667E-04   5.000E+03   8.000E+02  -1.500E+01   4.000E+02   3.600E+07|",
      "     3   1.500E+00   8.100E-03   2.000E-03   1.100E+04   1.200E+03  -2.500E+01   4.000E+02   3.600E+07|",
      "     4   2.000E+00   2.560E-02   4.533E-03   1.940E+04   1.600E+03  -3.500E+01   4.000E+02   3.600E+07|",
      "     5   2.500E+00   6.250E-02   8.667E-03   3.020E+04   2.000E+03  -4.500E+01   4.000E+02   3.600E+07|",
      "     6   3.000E+00   1.296E-01   1.480E-02   4.340E+04  -2.517E+03  -5.500E+01  -9.433E+03   3.600E+07|",
      "|",
      "|",
      "     LATERAL AND ROTATIONAL RESTRAINT RESULTS|",
      "     ----------------------------------------|",
      "|",
      "     STA         X             FORCE           MOMENT|",
      "                FT              LBS           LBS-|",
      "       4     2.000E+00       2.5600E+01       9.0667E+02  |",
      "       5     2.500E+00       6.2500E+01       1.7333E+03  |",
      "       6     3.000E+00       1.2960E+02       2.9600E+03  |",
      "|",
      "|",
      "     TIE BACK RESULTS|",
      "     ----------------|",
      "|",
      "     N     STA         X        HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK|",
      "                      FT            LBS               LBS               LBS|",
      "   -----  -----    --------     --------------   --------------   --------------|",
      "     1      0     0.000E+00      -1.5000E+03      -1.5000E+03      -4.5000E+03  |",
      "     2      3     1.500E+00      -2.4050E+03      -2.5593E+03      -1.0237E+04  |",
      "|",
      "|",
      "     NODE REACTIONS|",
      "     --------------|",
      "|",
      "     N     STA         X            FORCE    |",
      "                      FT            LBS|",
      "   -----  -----    --------    --------------|",
      "     1      6     3.000E+00      -9.4333E+03  |",
  };
  std::string text;
  for (const std::string& line : expected) text += line;
  EXPECT_EQ(shown(io.report), text);
  EXPECT_EQ(io.iteration.text(), "");
  EXPECT_FALSE(state->frame.analysis_failed);
}

TEST(WriteResults, KeepsStationAndTieBackRowsForThePlotFile) {
  auto state = tiny_problem();
  Units io;
  write_results(*state, io);
  const Results& r = state->results;
  ASSERT_EQ(r.rows, 7);
  for (int s = 0; s <= 6; ++s) {
    const ResultRow& row = r.row_data[s + 1];
    const std::string at = "station " + std::to_string(s);
    EXPECT_EQ(row.x, 6.0 * s) << at << ": X in inches, not feet";
    EXPECT_EQ(row.w, 1e-4 * s * s * s * s) << at;
    expect_near_rel(row.moment, 1200.0 * s * s + 200, 1e-12, at.c_str());
    EXPECT_EQ(row.ei, 3.6e7) << at;
    EXPECT_EQ(row.soil_reaction, 5 - 10.0 * s) << at;
  }
  expect_near_rel(r.row_data[1].shear, 1400.0 / 12, 1e-12, "shear at 0");
  expect_near_rel(r.row_data[7].net_force, -56600.0 / 6, 1e-12, "net force at 6");

  const TieBackResult& t1 = r.tie_backs[1];
  EXPECT_EQ(t1.fh, -1500.0) << "w = 0 at the station: Fh = Qt";
  EXPECT_EQ(t1.fa, -1500.0);
  EXPECT_EQ(t1.ft, -4500.0);
  const TieBackResult& t2 = r.tie_backs[2];
  EXPECT_EQ(t2.station, 3);
  EXPECT_EQ(t2.depth, 1.5);
  EXPECT_EQ(t2.spacing, 8.0);
  EXPECT_EQ(t2.area, 1.2);
  EXPECT_EQ(t2.angle, 20.0);
  EXPECT_EQ(t2.prestress, 1.2e5);
  expect_near_rel(t2.fh, -2405, 1e-12, "Fh");
  // Degrees to radians with the engine's angle constant 3.1416 (single
  // precision); with the true pi Fa would differ by 3e-7 of itself.
  expect_near_rel(t2.fa, -2405 / std::cos(20 * static_cast<double>(3.1416f) / 180), 1e-14, "Fa");
  expect_near_rel(t2.ft, 4 * t2.fa, 1e-15, "Ft = Fa*12*SPACING/W");
}

TEST(WriteResults, OutcomeMessageReplacesTheTablesWhenTheIterationFailed) {
  const std::string exceeded =
      "|     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   3  *** STATIONS *****|";
  const std::string not_closed =
      "|     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****|"
      "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****|";
  const struct {
    const char* what;
    int max_iterations, n_exceeding, n_not_closed;
    std::string message;  // empty: the tables follow
  } cases[] = {
      {"deflection exceeded", 10, 3, 2, exceeded},
      {"not closed", 10, 0, 2, not_closed},
      {"closed", 10, 0, 0, ""},
      {"single pass: tables whatever the counts", 0, 3, 2, ""},
  };
  const std::string count_lines = "||     RESULTS|     -------|     NUMBER OF ITERATIONS :   4|";
  for (const auto& c : cases) {
    auto state = tiny_problem();
    state->control.max_iterations = c.max_iterations;
    state->results.n_exceeding = c.n_exceeding;
    state->results.n_not_closed = c.n_not_closed;
    state->results.rows = 99;
    state->frame.analysis_failed = c.message.empty();
    Units io;
    write_results(*state, io);
    if (c.message.empty()) {
      EXPECT_EQ(shown(io.report).substr(0, count_lines.size() + 1), count_lines + "|") << c.what;
      EXPECT_NE(io.report.text().find("NODE REACTIONS"), std::string::npos) << c.what;
      EXPECT_EQ(io.iteration.text(), "") << c.what;
      EXPECT_EQ(state->results.rows, 7) << c.what;
      EXPECT_FALSE(state->frame.analysis_failed) << c.what;
    } else {
      EXPECT_EQ(shown(io.report), count_lines + c.message) << c.what;
      EXPECT_EQ(shown(io.iteration), c.message) << c.what;
      EXPECT_EQ(state->results.rows, 99) << c.what << ": rows of the last results kept";
      EXPECT_TRUE(state->frame.analysis_failed) << c.what;
    }
  }
}

}  // namespace
}  // namespace korvel
