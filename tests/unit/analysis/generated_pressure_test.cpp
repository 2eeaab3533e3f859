// Generated earth pressure on the stations: widths, the echo step, the
// loads, the pressure curves of option 4, surcharges on a specified table,
// and whole runs with bad soil input.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/pressure_loading.h"
#include "analysis/station_pressure_loads.h"
#include "analysis/generated_pressure.h"
#include "analysis/pressure_curves.h"
#include "engine/run_stop.h"
#include "support/expect_near_rel.h"
#include "support/pressure_harness.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::Ground;

// A pressure table with depths d and column 12 values v (others 0).
void set_table(AnalysisState& state, const std::vector<double>& d, const std::vector<double>& v) {
  PressureTable& t = state.pressure;
  t.m = static_cast<int>(d.size());
  for (int k = 1; k <= t.m; ++k) {
    t.columns[k].fill(0.0);
    t.depth[k] = t.columns[k][1] = d[static_cast<std::size_t>(k - 1)];
    t.load[k] = t.columns[k][12] = v[static_cast<std::size_t>(k - 1)];
  }
}

TEST(GeneratedPressure, TheWidthChangesStrictlyBelowTheExcavation) {
  Ground ground;
  ground.wa = 2;
  ground.wp = 0.5;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  state->control.excavation_depth = 1.0;
  set_table(*state, {0.0, 0.5, 1.0, 1.5, 2.0}, {1, 1, 1, 1, 1});
  apply_widths(*state);
  const double expected[] = {2, 2, 2, 0.5, 0.5};
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(state->pressure.load[k], expected[k - 1]) << k;
  EXPECT_EQ(state->soil.width, 0.5);
}

// The table the stations are loaded from is the generated file as a reader
// of its text takes it: every value of columns 2..12 bit for bit what the
// text reads back to (here the standard library's conversion, not the
// engine's), the count at its head, and each depth the exact one its
// record was written for, to which the three significant digits of the
// text round. Apparent diagrams (options 3 and 5) write one record more
// than their points; English depths pass 1000 in, where the text keeps no
// decimal of an inch.
TEST(GeneratedPressure, TheTableIsTheFileAsItsTextReadsBack) {
  struct Case {
    const char* what;
    int units, option;
    double h_increment, free_height, bottom;
    double gamma;  // unit weight of the soil
  } cases[] = {
      {"SI, option 2, a 12.15 m wall", 2, 2, 0.2025, 5, 20, 18},
      {"SI, apparent diagram (option 3)", 2, 3, 0.25, 4, 20, 18},
      {"SI, apparent diagram (option 5)", 2, 5, 0.25, 4, 20, 18},
      {"English, option 2, 1200 in wall", 1, 2, 20, 300, 1300, 0.07},
      // Pressures near 1E-98: powers of ten beyond the exact ones.
      {"SI, unit weight 1E-98", 2, 2, 0.25, 5, 20, 1e-98},
  };
  for (const Case& c : cases) {
    Ground ground;
    ground.units = c.units;
    ground.option = c.option;
    ground.ni = 60;
    ground.h_increment = c.h_increment;
    ground.free_height = c.free_height;
    ground.dwb = ground.dwe = 2 * c.bottom;
    ground.layers = {{4, c.bottom, c.gamma, 0, 30, 0.5}};
    auto state = testing::pressure_state(ground);
    state->stations.support_count = 1;
    state->stations.top_support_depth = c.free_height / 4;
    const testing::GeneratorRun run = testing::run_generator(*state);
    ASSERT_FALSE(run.stopped) << c.what << "\n" << run.report;
    OutputUnit report;
    take_generated_table(state->pressure, state->generator, report);
    const PressureTable& t = state->pressure;
    ASSERT_EQ(t.m, run.count) << c.what;
    ASSERT_GE(run.records.size(), static_cast<std::size_t>(t.m)) << c.what;
    int moved = 0;  // depths the text does not hold exactly
    for (int k = 1; k <= t.m; ++k) {
      const auto& read = run.records[static_cast<std::size_t>(k - 1)];
      for (int i = 2; i <= kPressureColumns; ++i) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(t.columns[k][i]),
                  std::bit_cast<std::uint64_t>(read[static_cast<std::size_t>(i)]))
            << c.what << ": point " << k << " column " << i;
      }
      EXPECT_EQ(t.depth[k], t.columns[k][1]) << c.what << ": point " << k;
      // Half a unit of the third significant digit of the exact depth.
      const double exact = t.depth[k];
      const double half_unit =
          exact == 0 ? 0 : 0.5 * std::pow(10.0, std::floor(std::log10(exact)) - 2);
      EXPECT_LE(std::fabs(read[1] - exact), half_unit * (1 + 1e-9)) << c.what << ": point " << k;
      moved += read[1] != exact;
    }
    EXPECT_GT(moved, 0) << c.what << ": no depth the text rounds";
  }
}

TEST(GeneratedPressure, EchoStep) {
  EXPECT_EQ(echo_step(50, 1), 1);
  EXPECT_EQ(echo_step(51, 1), 6);
  EXPECT_EQ(echo_step(51, 2), 4);
}

// English, 51 points (a 50 in layer on a 50 in wall): the echo shows points
// 1, 7, ..., 49 and 51, and the plot data gets the same rows.
TEST(GeneratedPressure, FiftyOnePointsEchoEverySixthAndTheLast) {
  Ground ground;
  ground.units = 1;
  ground.ni = 10;
  ground.h_increment = 5;
  ground.free_height = 25;
  ground.wa = ground.wp = 12;
  ground.layers = {{4, 50.0, 0.07, 0, 30}};
  auto state = testing::pressure_state(ground);
  Units io;
  load_generated_pressure(*state, io);
  ASSERT_EQ(state->pressure.m, 51);
  EXPECT_EQ(state->pressure.plot_rows, 10);
  const std::string& report = io.report.text();
  const std::size_t table = report.find("--------       ------------------------\n");
  ASSERT_NE(table, std::string::npos);
  std::vector<std::string> rows = testing::lines_of(report.substr(table));
  std::vector<std::string> depths;
  for (std::size_t i = 1; i < rows.size() && !rows[i].empty(); ++i) depths.push_back(rows[i].substr(6, 10));
  const std::vector<std::string> expected = {" 0.000E+00", " 5.000E-01", " 1.000E+00", " 1.500E+00",
                                             " 2.000E+00", " 2.500E+00", " 3.000E+00", " 3.500E+00",
                                             " 4.000E+00", " 4.167E+00"};
  EXPECT_EQ(depths, expected);
  EXPECT_EQ(testing::lines_of(io.plot.text())[0], " 10");
}

TEST(GeneratedPressure, LoadsReachTheStationOfTheLastDepth) {
  auto state = testing::new_state();
  state->control.h = 0.5;
  state->control.ni = 20;
  // Last depth 10 H: stations 1..10 are loaded; q(k) = k (a linear table).
  set_table(*state, {0.0, 5.0}, {0.0, 10.0});
  add_pressure_loads(*state, 1, state->control.ni + 3);
  for (int k = 0; k <= 12; ++k) EXPECT_DOUBLE_EQ(state->stations.q[k], k >= 1 && k <= 10 ? k : 0.0) << k;
}

TEST(GeneratedPressure, AStationBelowTheLastDepthRepeatsTheOneAbove) {
  auto state = testing::new_state();
  state->control.h = 1.0;
  state->control.ni = 20;
  set_table(*state, {0.0, 9.6}, {0.0, 9.6});  // kmax - 1 = nint(9.6) = 10 > 9.6
  add_pressure_loads(*state, 1, state->control.ni + 3);
  EXPECT_DOUBLE_EQ(state->stations.q[9], 9.0);
  EXPECT_DOUBLE_EQ(state->stations.q[10], 9.0);
  EXPECT_DOUBLE_EQ(state->stations.q[11], 0.0);
}

// Option 4 with the depth of excavation at 10 H: curves at stations 1..10,
// nothing at station 11, loads from station 12 on. Curve points from the
// columns of the first table point at or below the station:
// (-Y, Pp), (-3s/80, Pp), (-s/10667, P3), (0, P0), (s/357, Pa), (Y, Pa),
// with P3 = P0 + ks z W / 10667 (1.5 P0 when it passes Pp).
TEST(GeneratedPressure, PressureCurvesAboveTheExcavation) {
  Ground ground;
  ground.option = 4;
  ground.ni = 20;
  ground.h_increment = 0.5;
  ground.free_height = 5;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  state->soil.layers[1].top.k = 20000.7;  // truncated to 20000
  state->stations.q.fill(0.0);
  Units io;
  load_generated_pressure(*state, io);
  EXPECT_EQ(state->control.n_user_curves, 10);
  EXPECT_EQ(state->curves.n, 10);
  for (int k = 1; k <= 11; ++k) EXPECT_EQ(state->stations.q[k], 0.0) << k;
  for (int k = 12; k <= 20; ++k) EXPECT_GT(state->stations.q[k], 0.0) << k;

  const Curve& c = state->curves.curves[4];  // z = 2 m: table point 41 (z = 2.0)
  const PressureColumns& col = state->pressure.columns[41];
  ASSERT_DOUBLE_EQ(col[1], 2.0);
  const double s = 0.3048;  // WA = WP: a continuous wall
  EXPECT_EQ(c.from, 4);
  EXPECT_EQ(c.to, 4);
  EXPECT_EQ(c.npts, 6);
  EXPECT_EQ(c.contd, 1);
  const double y[] = {-1, -3 * s / 80, -s / 10667, 0, s / 357, 1};
  for (int i = 1; i <= 6; ++i) EXPECT_DOUBLE_EQ(c.y[i], y[i - 1]) << i;
  // Sand, phi 30, dry: Pp = Kp 18 z = 108, P0 = 0.5 18 z = 18, Pa = Ka 18 z = 12.
  expect_near_rel(c.p[1], 108, 1e-5, "Pp");
  expect_near_rel(c.p[2], 108, 1e-5, "Pp");
  expect_near_rel(c.p[3], 18 + 20000 * 2 * 1.0 / 10667, 1e-5, "P3");
  expect_near_rel(c.p[4], 18, 1e-5, "P0");
  expect_near_rel(c.p[5], 12, 1e-5, "Pa");
  expect_near_rel(c.p[6], 12, 1e-5, "Pa");
  // Station 1 at 0.5 m: P3 = 4.5 + 20000 * 0.5 / 10667 = 5.44, below Pp = 27.
  expect_near_rel(state->curves.curves[1].p[3], 4.5 + 20000 * 0.5 / 10667, 1e-5, "P3 at 0.5 m");
}

TEST(GeneratedPressure, SubgradeModulusOfTheLayerHoldingTheDepth) {
  auto state = testing::new_state();
  SoilProfile& s = state->soil;
  s.n_layers = 2;
  s.layers[1].thickness = 2;
  s.layers[1].top.k = 100.9;
  s.layers[2].thickness = 3;
  s.layers[2].top.k = 300;
  EXPECT_EQ(subgrade_modulus_at(s, 2.0, 0), 100);   // a bottom at z holds z
  EXPECT_EQ(subgrade_modulus_at(s, 2.1, 0), 300);
  EXPECT_EQ(subgrade_modulus_at(s, 7.0, 55), 55);   // below the profile: the one above
}

// ---------------------------------------------------------- whole runs

// An SI problem: a 10 m wall of 40 increments, one wall section, earth
// pressure option `option`, p-y option 1 with two curves; `soil` is the
// wall, water, surcharge and soil record group (or a pressure table).
// Option 4 reads no p-y curves.
std::string problem(int option, int py_option, const std::string& soil) {
  return "Generated earth pressure\n"
         "2 0 1 1 0 " + std::to_string(option) + " " + std::to_string(py_option) +
         " 2 1 0 0 0\n"
         "40 0.25 1.0 0.00001 5.0 1.0 10.0 100 0 0\n"
         "0.0 10.0 1\n"
         "0 0 6 0\n"
         "'SHEET'\n"
         "0.3 0.0 1.0 0.3 0.0 0.0 0.01 0.01\n"
         "0 0 0 184.2 0 0 0 0 2.0E8 0 0 0\n"
         "0 0 0.0 0 0\n"
         "PZ27\n"
         "0 0\n"
         "0\n"
         "0\n" +
         soil +
         (option == 4 ? "" : "20 3 1 1\n-0.1 100\n0 0\n0.1 -100\n"
                             "40 3 1 1\n-0.1 1000\n0 0\n0.1 -1000\n");
}

const std::string kSand =
    "5.0 1.0 1.0 20.0 20.0 1.0 0 0 0\n"
    "0 0 0 0 0 0\n"
    "0\n"
    "1 1 0\n"
    "4 10.0\n18 0 30 0 0 0\n18 0 30 0 0 0\n";

// Dry sand, Ka = 1/3, gamma 18, H = 5: the station at the excavation level
// (station 20) carries Ka gamma H times H = 30 * 0.25.
TEST(GeneratedPressure, AWallLoadedFromTheSoilDescriptionRunsToTheEnd) {
  auto state = testing::new_state();
  const testing::RunResult r = testing::run_text(*state, problem(2, 1, kSand) + "0\n");
  EXPECT_EQ(r.status, RunStatus::completed) << r.report;
  expect_near_rel(state->stations.q[20], 30 * 0.25, 1e-5, "load at the excavation level");
  expect_near_rel(state->stations.q[40], 30 * 0.25, 1e-5, "load at the tip");
  EXPECT_EQ(testing::last_nonblank_lines(r.report, 1)[0], "     END OF ANALYSIS");
}

// Option 4 with user p-y curves (p-y option 1): the pressure curves are the
// problem's curves, per station (p times H), and nothing is read for them.
TEST(GeneratedPressure, Option4PressureCurvesServeWithoutGeneratedCurves) {
  auto state = testing::new_state();
  const testing::RunResult r = testing::run_text(*state, problem(4, 1, kSand) + "0\n");
  EXPECT_EQ(r.status, RunStatus::completed) << r.report;
  EXPECT_EQ(state->curves.n, 20);
  expect_near_rel(state->curves.curves[20].p[4], 0.5 * 18 * 5 * 0.25, 1e-5, "P0 at 5 m, per station");
  EXPECT_EQ(r.report.find("INPUTTED  SOIL RESISTANCE"), std::string::npos);
}

struct BadRun {
  const char* name;
  int option;
  std::string soil;
  std::string message;
};

TEST(GeneratedPressure, BadSoilInputEndsTheRunWithItsMessage) {
  std::string surcharges_21 = "5 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n21\n";
  for (int i = 0; i < 21; ++i) surcharges_21 += "1 10 1 0 0 1\n";
  const BadRun cases[] = {
      {"21 surcharges", 2, surcharges_21,
       "     ERROR -- INPUT LINE 16: NUMBER OF SURCHARGE LINES IS 21, MORE THAN THE 20 THE "
       "ENGINE CAN HOLD"},
      {"soil type 9", 2, "5 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n0\n1 1 0\n9 10.0\n",
       "     ERROR -- INPUT LINE 18: SOIL TYPE CODE OF SOIL LAYER 1 MUST BE 1 TO 7, FOUND 9"},
      {"bottoms not increasing", 2,
       "5 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n0\n2 1 0\n4 10.0\n18 0 30 0 0 0\n18 0 30 0 0 0\n4 8\n",
       "     ERROR -- INPUT LINE 21: BOTTOM OF SOIL LAYER 2 (8.000E+00) MUST BE DEEPER THAN "
       "1.000E+01"},
      {"surcharges with no free height", 2,
       "0 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n1\n1 10 1000 0 0 1\n1 1 0\n4 10.0\n",
       "     ERROR -- INPUT LINE 14: FREE HEIGHT OF WALL IS 0.000E+00; SURCHARGE LINES NEED A FREE "
       "HEIGHT OF AT LEAST 1.000E-06"},
      {"option 5 without the optional coefficient", 5,
       "5 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n0\n1 1 0\n4 10.0\n18 0 30 0 0 0\n18 0 30 0 0 0\n",
       "     ERROR -- INPUT LINE 19: EARTH PRESSURE OPTION 5 NEEDS THE OPTIONAL EARTH COEFFICIENT OF "
       "SOIL LAYER 1 (SIXTH VALUE AT ITS TOP, ABOVE 1.000E-07; ROCK HAS NONE), FOUND 0.000E+00 FOR "
       "SOIL TYPE 4"},
  };
  for (const BadRun& c : cases) {
    const testing::RunResult r = testing::run_text(problem(c.option, 1, c.soil));
    EXPECT_EQ(r.status, RunStatus::input_error) << c.name;
    const std::vector<std::string> last = testing::last_nonblank_lines(r.report, 2);
    ASSERT_EQ(last.size(), 2u) << c.name;
    EXPECT_EQ(last[0], c.message) << c.name;
    EXPECT_EQ(last[1], "     END OF ANALYSIS") << c.name;
  }
}

// A value whose text reads back as no number (a three-digit exponent, as
// for a unit weight of 1E101) stops the run with the message a read of the
// file gives, naming the file's line (line 1 is the count) and the text.
TEST(GeneratedPressure, AValueWhoseTextIsNoNumberStopsTheRun) {
  const std::string soil =
      "5.0 1.0 1.0 20.0 20.0 1.0 0 0 0\n0 0 0 0 0 0\n0\n1 1 0\n4 10.0\n"
      "1E101 0 30 0 0 0\n1E101 0 30 0 0 0\n";
  const testing::RunResult r = testing::run_text(problem(2, 1, soil) + "0\n");
  EXPECT_EQ(r.status, RunStatus::input_error);
  const std::vector<std::string> last = testing::last_nonblank_lines(r.report, 2);
  ASSERT_EQ(last.size(), 2u);
  // Record 2 at 0.05 m: Ka gamma z = 1E101 * 0.05 / 3, written 0.167+100.
  EXPECT_EQ(last[0],
            "     ERROR -- INPUT LINE 3: EXPECTED A NUMBER (GENERATED EARTH PRESSURE), FOUND "
            "'0.167+100'");
  EXPECT_EQ(last[1], "     END OF ANALYSIS");
}

TEST(GeneratedPressure, AStopCodeEndsTheRunWithoutEndOfAnalysis) {
  const std::string deep_h =
      "12.0 1.0 1.0 20.0 20.0 1.0 0 0 0\n0 0 0 0 0 0\n0\n1 1 0\n4 10.0\n18 0 30 0 0 0\n18 0 30 0 0 0\n";
  // The depth of excavation of control record 2 agrees with the free height.
  std::string input = problem(2, 1, deep_h);
  input.replace(input.find(" 0.00001 5.0 "), 13, " 0.00001 12.0 ");
  auto state = testing::new_state();
  const testing::RunResult r = testing::run_text(*state, input);
  EXPECT_EQ(r.status, RunStatus::stopped);
  EXPECT_EQ(r.stop_code, 1);
  EXPECT_EQ(r.report.find("END OF ANALYSIS"), std::string::npos);
  EXPECT_EQ(testing::last_nonblank_lines(r.report, 1)[0].substr(0, 17), "     STOP 1 -- NO");
}

// Option 1 with p-y option 2 reads the records, and their surcharge lines
// add pressure times WA to the specified table; a later problem with
// option 1 that does not read the records adds nothing.
TEST(GeneratedPressure, SurchargesOnASpecifiedTableOnlyFromThisProblem) {
  auto state = testing::new_state();
  state->control.ni = 40;
  state->control.h = 0.25;
  state->frame.problem_number = 2;
  SoilProfile& s = state->soil;
  s.read = true;
  s.read_in_problem = 2;
  s.free_height = 5;
  s.wa = 2;
  s.n_surcharges = 1;
  s.surcharges[1] = {1, 100, 1, 0, 0, 1};
  state->control.earth_pressure_option = 1;
  Units io;
  io.input.set_text("2\n0.0 0.0\n2.52 3.0\n");
  apply_earth_pressure(*state, io);
  // Point at 2.52 m: slice 50 (2.5 m), 4.0626224 kN/m^2 (see the surcharge
  // tests), times WA = 2, plus the 3.0 specified.
  expect_near_rel(state->pressure.load[2] / 0.25, 3.0 + 2 * 4.0626224, 1e-5, "with surcharge");
  EXPECT_EQ(state->pressure.columns[2][3], 3.0);

  state->frame.problem_number = 3;  // the records belong to problem 2
  Units later;
  later.input.set_text("2\n0.0 0.0\n2.52 3.0\n");
  apply_earth_pressure(*state, later);
  EXPECT_DOUBLE_EQ(state->pressure.load[2] / 0.25, 3.0);
}

}  // namespace
}  // namespace korvel
