// The station model: distribution of records over stations with half ends,
// tie back terms, the STIFFNESS AND LOAD DATA and TIE BACK DATA echo, EI by
// depth from the wall sections, and the input the reader rejects.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analysis/station_model.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

constexpr int kEnglish = 1;
constexpr int kSi = 2;

// A problem without wall sections: NI increments of h (in or m), wall width
// 12 in or 1 m, the labels of its unit system.
std::unique_ptr<AnalysisState> model_state(int units, int ni, double h) {
  auto state = testing::new_state();
  Control& c = state->control;
  c.unit_system = units;
  c.ni = ni;
  c.h = h;
  c.wall_width = units == kEnglish ? 12.0 : 1.0;
  set_unit_labels(state->labels, units);
  return state;
}

struct ReadResult {
  std::string report;
  bool stopped = false;
};

// Runs the station model reader on `input`, catching a run stop.
ReadResult read_model(AnalysisState& state, std::string input) {
  Units io;
  io.input.set_text(std::move(input));
  ReadResult result;
  try {
    read_station_model(state, io);
  } catch (const RunStop&) {
    result.stopped = true;
  }
  result.report = io.report.text() + io.report.line();
  return result;
}

// One expected non-zero entry of a station table.
struct Entry {
  char table;  // 'Q', 'S', 'T', 'R' or 'P'
  int station;
  double value;
};

double table_value(const StationModel& st, char table, int s) {
  switch (table) {
    case 'Q': return st.q[s];
    case 'S': return st.s[s];
    case 'T': return st.t[s];
    case 'R': return st.r[s];
    default: return st.p[s];
  }
}

TEST(StationModel, DistributesRecordsOverStations) {
  // Every entry not listed must stay zero, in all five tables.
  struct Case {
    const char* name;
    int units;
    int ni;
    double h;
    int tie_backs;
    const char* input;
    std::vector<Entry> expected;
  };
  // Hand values of the tie backs: SI, area 0.001 m2, E 2E8 kN/m2, unbonded
  // 10 m, spacing 2 m, W 1 m, prestress 100 kN: St = A E W / (L s) = 1.0E4,
  // Qt = -(W / s) F = -50. English, 1 in2, 3E7 psi, 20 ft, 6 ft, W 12 in,
  // 1000 lb: St = 3E7 / (12*20 * 12*6/12) = 20833.33, Qt = -(12/72) 1000.
  // At 60 degrees cos(60 * 3.1416 / 180) with 3.1416 in single precision.
  const double cos60 = std::cos(60.0 * 3.1415998935699463 / 180.0);
  const Case cases[] = {
      {"single station gets the full value", kSi, 10, 1.0, 0, "1\n1 5 5 3.0 0 0\n0\n",
       {{'Q', 5, 3.0}}},
      {"constant range has half ends", kSi, 10, 1.0, 0, "1\n1 0 10 2.0 0 0\n0\n",
       {{'Q', 0, 1}, {'Q', 1, 2}, {'Q', 2, 2}, {'Q', 3, 2}, {'Q', 4, 2}, {'Q', 5, 2},
        {'Q', 6, 2}, {'Q', 7, 2}, {'Q', 8, 2}, {'Q', 9, 2}, {'Q', 10, 1}}},
      {"chained pair varies linearly", kSi, 10, 1.0, 0, "2\n2 0 3 0 0 0\n1 8 10 10 0 0\n0\n",
       {{'Q', 0, 0}, {'Q', 1, 1}, {'Q', 2, 2}, {'Q', 3, 3}, {'Q', 4, 4}, {'Q', 5, 5},
        {'Q', 6, 6}, {'Q', 7, 7}, {'Q', 8, 8}, {'Q', 9, 9}, {'Q', 10, 5}}},
      {"chain of three starts again at the middle TO", kSi, 10, 1.0, 0,
       "3\n2 0 0 0 0 0\n2 9 4 4 8 0\n1 0 8 0 0 0\n0\n",
       {{'Q', 1, 1}, {'Q', 2, 2}, {'Q', 3, 3}, {'Q', 4, 4}, {'Q', 5, 3}, {'Q', 6, 2},
        {'Q', 7, 1}, {'T', 1, 2}, {'T', 2, 4}, {'T', 3, 6}, {'T', 4, 8}, {'T', 5, 6},
        {'T', 6, 4}, {'T', 7, 2}}},
      {"axial load on a range", kSi, 10, 1.0, 0, "1\n1 8 9 0 0 -6\n0\n",
       {{'P', 8, -3}, {'P', 9, -3}}},
      {"restraint range carries S and R", kSi, 10, 1.0, 0, "0\n1\n3 5 1 4.0 8.0\n",
       {{'S', 3, 2}, {'S', 4, 4}, {'S', 5, 2}, {'R', 3, 4}, {'R', 4, 8}, {'R', 5, 4}}},
      {"records beyond the wall end are kept", kSi, 10, 1.0, 0, "1\n1 12 13 4 0 0\n0\n",
       {{'Q', 12, 2}, {'Q', 13, 2}}},
      {"tie back at 10 ft with H = 6 in lies at station 20", kEnglish, 24, 6.0, 1,
       "0\n0\n10.0 1.0 3.0E7 20.0 0.0 6.0 1000.0\n",
       {{'S', 20, 3.0e7 / (240.0 * 6.0)}, {'Q', 20, -1000.0 / 6.0}}},
      {"horizontal tie back in SI", kSi, 20, 0.5, 1, "0\n0\n5.0 0.001 2.0E8 10.0 0.0 2.0 100.0\n",
       {{'S', 10, 1.0e4}, {'Q', 10, -50.0}}},
      {"inclined tie back in SI", kSi, 20, 0.5, 1, "0\n0\n5.0 0.001 2.0E8 10.0 60.0 2.0 100.0\n",
       {{'S', 10, 1.0e4 * cos60}, {'Q', 10, -50.0 * cos60}}},
  };
  for (const Case& c : cases) {
    auto state = model_state(c.units, c.ni, c.h);
    state->control.n_tie_backs = c.tie_backs;
    const ReadResult result = read_model(*state, c.input);
    ASSERT_FALSE(result.stopped) << c.name << "\n" << result.report;
    for (char table : {'Q', 'S', 'T', 'R', 'P'}) {
      for (int s = kFirstStation; s <= c.ni + 3; ++s) {
        double expected = 0;
        for (const Entry& e : c.expected) {
          if (e.table == table && e.station == s) expected = e.value;
        }
        const double actual = table_value(state->stations, table, s);
        EXPECT_NEAR(actual, expected, 1.0e-12 * std::fabs(expected))
            << c.name << ": " << table << "(" << s << ")";
      }
    }
  }
}

// One wall section 0..20 ft, tapered from EI 2.9E9 to 5.8E9 lb-in2, over
// stations 0..40 of 6 in: the state of the echo test.
std::unique_ptr<AnalysisState> one_section_wall() {
  auto state = model_state(kEnglish, 40, 6.0);
  Control& c = state->control;
  c.n_wall_sections = 1;
  c.n_cross_sections = 1;
  state->wall.sections[1] = WallSection{0.0, 20.0, 1};
  CrossSection& x = state->wall.cross_sections[1];
  x.it = 100.0;
  x.et = 29.0e6;
  x.ib = 200.0;
  x.eb = 29.0e6;
  return state;
}

TEST(StationModel, EchoesEveryGroupInItsLayout) {
  auto state = one_section_wall();
  state->control.n_tie_backs = 1;
  state->control.n_py_factors = 1;
  const ReadResult result = read_model(*state,
                                       "1\n"
                                       "1 10 10 500.0 120.0 0.0\n"
                                       "1\n"
                                       "40 40 1 2000.0 0.0\n"
                                       "10.0 1.0 3.0E7 20.0 0.0 6.0 1000.0\n"
                                       "2\n"
                                       "5.0 0.5 1.0\n");
  ASSERT_FALSE(result.stopped) << result.report;
  // EI after the wall section pair: 1.45E9 (half) at station 0, 2.9E9 *
  // (1 + s/40) inside, 2.9E9 (half of 5.8E9) at station 40. Tie back at
  // station 20: St = 3E7 / (12*20 * 12*6/12) = 20833, Qt = -(12/72) 1000.
  const std::vector<std::string> expected = {
      "|",
      "|",
      "|",
      "      **************************************************|",
      "      *        STIFFNESS AND LOAD DATA                 *|",
      "      **************************************************|",
      "|",
      "      EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,|",
      "      S - STIFFNESS OF TRANSVERSE RESISTANCE,|",
      "      T - TORQUE,              P - AXIAL LOAD,|",
      "      R - STIFFNESS OF TORSIONAL RESISTANCE.|",
      "|",
      "|",
      "     FROM TO CONTD     EI         Q        S        T         R         P|",
      "                   LBS-IN**2     LBS     LBS/IN    IN- LB   IN- LB     LBS|",
      "        0      1  2.900E+09 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00|",
      "           40  0  5.800E+09 0.000E+00 0.000E+00 0.000E+00 0.000E+00 0.000E+00|",
      "       10  10  0  3.625E+09 5.000E+02 0.000E+00 1.200E+02 0.000E+00 0.000E+00|",
      "       40  40  0  2.900E+09 0.000E+00 2.000E+03 0.000E+00 0.000E+00 0.000E+00|",
      "       20  20  0  4.350E+09-1.667E+02 2.083E+04 0.000E+00 0.000E+00 0.000E+00|",
      "|",
      "|",
      "|",
      "      **************************************************|",
      "      *                  TIE BACK DATA                 *|",
      "      **************************************************|",
      "|",
      "         DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.    ANCHOR  PRESTRESS.|",
      "                            MODULUS    LENGTH    ANGLE    SPACING    FORCE|",
      // Two-character edits of the depth take the short depth label.
      "          FT       IN**2   LBS/IN**2     FT       DEG       FT       LBS|",
      "       1.000E+01 1.000E+00 3.000E+07 2.000E+01 0.000E+00 6.000E+00 1.000E+03|",
  };
  std::vector<std::string> lines = testing::lines_of(result.report);
  for (std::string& line : lines) line += "|";
  EXPECT_EQ(lines, expected);

  const StationModel& st = state->stations;
  EXPECT_EQ(st.n_load_records, 1);
  EXPECT_EQ(st.torques[1].from, 10);
  EXPECT_EQ(st.torques[1].v, 10.0);  // T / (2H) = 120 / 12
  EXPECT_EQ(st.n_restraints, 1);
  EXPECT_EQ(st.restraints[1].s, 2000.0);
  EXPECT_EQ(st.tie_backs[1].station, 20);
  EXPECT_EQ(st.py_combination, 2);
  EXPECT_EQ(st.py_factors[1].depth, 5.0);
  EXPECT_EQ(st.py_factors[1].p_factor, 0.5);
  EXPECT_EQ(st.py_factors[1].y_factor, 1.0);
  // Supports: load record at 10 first, replaced by the restraint at 40;
  // the tie back at 20 comes last.
  EXPECT_EQ(st.support_count, 3);
  EXPECT_EQ(st.top_support_depth, 40 * 6.0);
  EXPECT_EQ(st.bottom_support_depth, 20 * 6.0);
}

TEST(StationModel, AssignsEiByDepth) {
  // Two sections in SI: 1..3 m at EI 100 -> 300, 3..5 m at 400 -> 400, on
  // stations of 0.5 m. Above the first top: EIt of section 1; below the last
  // bottom: EIb of the last; between: linear within the first section whose
  // bottom is not above the depth (the shared depth 3 m takes section 1).
  auto state = model_state(kSi, 12, 0.5);
  Control& c = state->control;
  c.n_wall_sections = 2;
  c.n_cross_sections = 2;
  state->wall.sections[1] = WallSection{1.0, 3.0, 1};
  state->wall.sections[2] = WallSection{3.0, 5.0, 2};
  CrossSection& a = state->wall.cross_sections[1];
  a.et = a.eb = 10.0;
  a.it = 10.0;
  a.ib = 30.0;
  CrossSection& b = state->wall.cross_sections[2];
  b.et = b.eb = 40.0;
  b.it = b.ib = 10.0;
  state->stations.ei.fill(-1.0);
  assign_ei(*state);
  const double expected[] = {100, 100, 100, 150, 200, 250, 300, 400, 400, 400, 400, 400, 400};
  for (int s = 0; s <= 12; ++s) {
    EXPECT_DOUBLE_EQ(state->stations.ei[s], expected[s]) << "station " << s;
  }
  EXPECT_EQ(state->stations.ei[-1], -1.0) << "fictitious stations are left alone";
  EXPECT_EQ(state->stations.ei[13], -1.0) << "fictitious stations are left alone";
}

TEST(StationModel, AssignsSecantEiFromATableAtTheStationCurvature) {
  // One section whose cross section has a table rising to 10 at a curvature
  // of 0.01 and flat to 0.05. With w(4) = -0.01 the curvature at station 4 is
  // |0 - 2*(-0.01) + 0| / 1^2 = 0.02: EI = 10 / 0.02 = 500; at stations 3
  // and 5 it is 0.01: EI = 10 / 0.01; elsewhere zero: the initial slope.
  auto state = model_state(kSi, 8, 1.0);
  Control& c = state->control;
  c.n_wall_sections = 1;
  c.n_cross_sections = 1;
  state->wall.sections[1] = WallSection{0.0, 8.0, 1};
  MomentCurvatureTable& t = state->wall.tables[1];
  t.has_table = true;
  t.n = 3;
  t.curvature[1] = 0.0, t.moment[1] = 0.0;
  t.curvature[2] = 0.01, t.moment[2] = 10.0;
  t.curvature[3] = 0.05, t.moment[3] = 10.0;
  state->solution.w[4] = -0.01;
  assign_ei(*state);
  EXPECT_DOUBLE_EQ(state->stations.ei[4], 500.0);
  EXPECT_DOUBLE_EQ(state->stations.ei[0], 1000.0) << "zero curvature: initial slope";
  EXPECT_DOUBLE_EQ(state->stations.ei[3], 1000.0) << "curvature 0.01: M(2)/phi(2)";
  EXPECT_DOUBLE_EQ(state->stations.ei[5], 1000.0) << "curvature 0.01: M(2)/phi(2)";
}

TEST(StationModel, EiFollowsDeflectionsOnlyThroughAWallSectionWithATable) {
  // Three wall sections on cross sections 1..3; a table on cross section 4,
  // which no wall section uses, does not count.
  struct Case {
    const char* what;
    int table_on;
    bool follows;
  } cases[] = {
      {"no table", 0, false},
      {"table on the second section's cross section", 2, true},
      {"table on a cross section no wall section uses", 4, false},
  };
  for (const Case& c : cases) {
    auto state = model_state(kSi, 8, 1.0);
    state->control.n_wall_sections = 3;
    state->control.n_cross_sections = 4;
    for (int i = 1; i <= 3; ++i) state->wall.sections[i] = WallSection{i - 1.0, i + 0.0, i};
    if (c.table_on > 0) state->wall.tables[c.table_on].has_table = true;
    EXPECT_EQ(ei_follows_deflections(*state), c.follows) << c.what;
  }
}

// The unit line of the STIFFNESS AND LOAD DATA heading in SI units, piece by
// piece: 18X, "  KN", "-", " M", "**", "2", 4X, "  KN", 4X, "  KN", "/", " M",
// 3X, "  M", "-", "  K", 2X, "  M", "-", "  K", 4X, "  KN".
const std::string kSiUnitLine = std::string(18, ' ') + "  KN- M**2" + "    " + "  KN" + "    " +
                                "  KN/ M" + "   " + "  M-  K" + "  " + "  M-  K" + "    " + "  KN";

TEST(StationModel, RejectsInputItCannotHold) {
  struct Case {
    const char* name;
    int ni;
    int tie_backs;
    double wall_width;
    const char* input;
    const char* message;  // its report lines, one per \n; empty: stops without a message
  };
  const Case cases[] = {
      {"load station beyond NI+3", 10, 0, 1.0, "1\n1 0 14 1 0 0\n0\n",
       "     ERROR -- INPUT LINE 2: STATION 14 (DEPTH 1.400E+01 M) OF STIFFNESS AND LOAD RECORD 1 "
       "IS OUTSIDE STATIONS -3 TO 13 (DEPTHS -3.000E+00 TO 1.300E+01 M)"},
      {"restraint station below -3", 10, 0, 1.0, "0\n2\n1 1 1 1 0\n-4 2 1 1 0\n",
       "     ERROR -- INPUT LINE 4: STATION -4 (DEPTH -4.000E+00 M) OF RESTRAINT RECORD 2 IS "
       "OUTSIDE STATIONS -3 TO 13 (DEPTHS -3.000E+00 TO 1.300E+01 M)"},
      {"tie back below the wall", 10, 1, 1.0, "0\n0\n20.0 1 1 1 0 1 1\n",
       "     ERROR -- INPUT LINE 3: STATION 20 (DEPTH 2.000E+01 M) OF TIE BACK 1 IS OUTSIDE "
       "STATIONS -3 TO 13 (DEPTHS -3.000E+00 TO 1.300E+01 M)"},
      {"range code 3", 10, 0, 1.0, "0\n1\n1 2 3 1 0\n",
       "     ERROR -- RANGE CODE OF RESTRAINT RECORD 1 MUST BE 1 OR 2, FOUND 3"},
      {"range code 0", 10, 0, 1.0, "1\n0 1 2 1 0 0\n0\n",
       "     ERROR -- RANGE CODE OF STIFFNESS AND LOAD RECORD 1 MUST BE 1 OR 2, FOUND 0"},
      {"too many load records", 10, 0, 1.0, "501\n",
       "     ERROR -- NUMBER OF STIFFNESS AND LOAD RECORDS IS 501, MORE THAN THE 500 THE ENGINE "
       "CAN HOLD"},
      {"too many restraints", 10, 0, 1.0, "0\n501\n",
       "     ERROR -- NUMBER OF RESTRAINT RECORDS IS 501, MORE THAN THE 500 THE ENGINE CAN HOLD"},
      {"range ending before it starts", 10, 0, 1.0, "1\n1 6 5 1 0 0\n0\n",
       "     ERROR STOP -- STATIONS NOT IN ORDER\n"
       "     ERROR -- INPUT LINE 2: STIFFNESS AND LOAD RECORD 1: ITS RANGE RUNS FROM STATION 6 "
       "(DEPTH 6.000E+00 M) UP TO STATION 5 (DEPTH 5.000E+00 M)"},
      {"chained range ending before it starts", 10, 0, 1.0, "2\n2 6 6 1 0 0\n1 0 4 1 0 0\n0\n",
       "     ERROR STOP -- STATIONS NOT IN ORDER\n"
       "     ERROR -- INPUT LINE 3: STIFFNESS AND LOAD RECORD 2: ITS RANGE RUNS FROM STATION 6 "
       "(DEPTH 6.000E+00 M) UP TO STATION 4 (DEPTH 4.000E+00 M)"},
      {"tie back without unbonded length", 10, 1, 1.0, "0\n0\n1.0 1 1 0.0 0 1 1\n",
       "     ERROR -- UNBONDED LENGTH OF TIE BACK 1 MUST BE GREATER THAN ZERO, FOUND 0.000E+00"},
      {"tie back without spacing", 10, 2, 1.0, "0\n0\n1.0 1 1 1 0 1 1\n2.0 1 1 1 0 -1 1\n",
       "     ERROR -- ANCHOR SPACING OF TIE BACK 2 MUST BE GREATER THAN ZERO, FOUND -1.000E+00"},
      {"tie backs on a wall of zero width", 10, 1, 0.0, "0\n0\n1.0 1 1 1 0 1 1\n",
       "     ERROR -- WALL WIDTH MUST BE GREATER THAN ZERO FOR TIE BACKS, FOUND 0.000E+00"},
      {"negative load count", 10, 0, 1.0, "-1\n", ""},
      {"negative restraint count", 10, 0, 1.0, "0\n-2\n", ""},
  };
  for (const Case& c : cases) {
    auto state = model_state(kSi, c.ni, 1.0);
    state->control.n_tie_backs = c.tie_backs;
    state->control.wall_width = c.wall_width;
    const ReadResult result = read_model(*state, c.input);
    EXPECT_TRUE(result.stopped) << c.name;
    if (*c.message == '\0') {
      EXPECT_EQ(testing::last_nonblank_lines(result.report, 1),
                std::vector<std::string>{kSiUnitLine})
          << c.name;
    } else {
      const std::vector<std::string> expected = testing::lines_of(c.message);
      EXPECT_EQ(testing::last_nonblank_lines(result.report, expected.size()), expected) << c.name;
    }
  }
}

TEST(StationModel, RejectsAWallSectionWithoutItsCrossSection) {
  auto state = one_section_wall();
  state->wall.sections[1].cross_section = 2;
  const ReadResult result = read_model(*state, "0\n0\n");
  EXPECT_TRUE(result.stopped);
  EXPECT_EQ(testing::last_nonblank_lines(result.report, 1),
            std::vector<std::string>{
                "     ERROR -- WALL SECTION 1 NAMES CROSS SECTION 2, NOT ONE OF THE 1 READ"});
}

}  // namespace
}  // namespace korvel
