// Stiff clay without free water against Welch and Reese (1972), "Laterally
// loaded behavior of drilled shafts", with the average strength ca over the
// depth as in Reese's later summaries:
//   pu = (3 + g z / ca + J z / b) ca b <= 9 c b, J = 0.5;
//   y50 = 2.5 E50 b; static: p = 0.5 pu (y/y50)^0.25 up to 16 y50, pu beyond;
//   N cycles: the deflection at a given p grows by 9.6 (p/pu)^4 y50 log10 N,
//   that is p = 0.5 pu (y / ((1 + 0.6 log10 N) y50))^0.25, at most pu.
// The case throughout (SI): H = 3 m, b = 0.6 m, WA = 2.4 m (no group
// factor); one dry soil layer from the top of the wall to 9 m, unit weight
// 19 kN/m^3, c = 50 kPa at the excavation surface to 70 kPa at x = 6 m,
// E50 = 0.007; NI = 40, h = 0.25 m, so Lmax = 7.5 m and the curves lie at
// x = 0.01, 1.5, 3, 4.5, 5.99 m. y50 = 0.0105 m, yc = 16 y50 = 0.168 m;
// ca = 50 + 10 x/6 (the mean of the linear profile from the layer top).
// The expected numbers come from a short Python calculation of the formulas
// above. The file carries 1P E10.3 values (four significant digits), hence
// the relative tolerance of 5e-4 (testing::kFileRel).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "support/expect_near_rel.h"
#include "unit/soil/stiff_clay_test_support.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::ClayRun;
using testing::expect_points;
using testing::lines_of;
using testing::PointCase;
using testing::soil_values;

// Runs the generator on the case above, changed by `adjust`.
void run_clay(ClayRun& run, const std::function<void(AnalysisState&)>& adjust = {}) {
  AnalysisState& state = *run.state;
  testing::set_soil_problem(state, 2, 40, 0.25, 3, 2.4, 0.6, 100);
  add_soil_layer(state, {3, 9, soil_values(19, 50, 0, 0.007, 0), soil_values(19, 70, 0, 0.007, 0)});
  if (adjust) adjust(state);
  testing::generate(run);
}

TEST(StiffClayWithoutFreeWater, StaticCurvesAtHandComputedPoints) {
  ClayRun run;
  run_clay(run);
  ASSERT_EQ(run.file.curves.size(), 5u);
  // Near the surface (z = 0.01): ca = 50.01667, pu = 3*ca*0.6 + 0.5*ca*0.01
  // + 19*0.6*0.01 = 90.39408 < 9cb = 270.18. Behind the wall of x = 3
  // (z = 6): 332.4 > 9*60*0.6 = 324. At x = 5.99: 355.9061 < 377.82.
  // N = 1: yL = 20 y50 = 0.21, point 16 at 18 y50 = 0.189.
  const PointCase cases[] = {
      {"first point: zero", 1, false, 1, 0, 0},
      {"surface, 1e-5 yc", 1, false, 2, 1.68e-6, 5.08323},
      {"surface, 0.05 yc", 1, false, 10, 0.0084, 42.7447},
      {"surface, 16 y50: pu", 1, false, 15, 0.168, 90.39408},
      {"surface, 18 y50: pu", 1, false, 16, 0.189, 90.39408},
      {"surface, 20 y50: pu", 1, false, 17, 0.21, 90.39408},
      {"x = 3 behind, 0.25 yc: 9cb = 324", 3, true, 13, 0.042, 229.103},
      {"x = 5.99, 0.5 yc", 5, false, 14, 0.084, 299.28},
  };
  expect_points(run, cases);
  // Sum over the excavation curves of (pu_prev + pu)/2 (x - x_prev).
  expect_near_rel(run.state->py.layers[1].resistance_sum, 1306.5928741666667, 1e-12, "sum");
}

TEST(StiffClayWithoutFreeWater, CyclicCurvesGrowWithTheNumberOfCycles) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) {
    s.soil.loading = 0;
    s.soil.cycles = 100;
  });
  // N = 100: the scale is 2.2 y50 = 0.0231, yL = 1.25*35.2 y50 = 0.462 and
  // point 16 at (0.168 + 0.462)/2 = 0.315; pu is reached at 35.2 y50 =
  // 0.3696. x = 3: pu = 215.7 in front, 324 behind.
  const PointCase cases[] = {
      {"x = 3, 16 y50", 3, false, 15, 0.168, 177.111},
      {"x = 3, 30 y50", 3, false, 16, 0.315, 207.25},
      {"x = 3, 44 y50: pu", 3, false, 17, 0.462, 215.7},
      {"x = 3 behind, 30 y50", 3, true, 16, 0.315, 311.308},
      {"surface behind, 0.05 yc", 1, true, 10, 0.0084, 77.5066},
  };
  expect_points(run, cases);
}

TEST(StiffClayWithoutFreeWater, ExcavationSlopeLowersTheFrontHalfOnly) {
  // s = 1/(1 + tan(20/57.2958)) = 0.733154 either way; x = 3: 215.7 s in
  // front; behind the cap 324 stays.
  for (double slope : {20.0, -20.0}) {
    ClayRun run;
    run_clay(run, [&](AnalysisState& s) { s.soil.excavation_slope = slope; });
    const PointCase cases[] = {
        {"in front", 3, false, 15, 0.168, 215.7 * 0.7331539},
        {"behind", 3, true, 15, 0.168, 324},
    };
    expect_points(run, cases);
  }
}

TEST(StiffClayWithoutFreeWater, ContinuousWallUsesOverburdenAndOneFoot) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) { s.soil.wa = 0.6; });
  // WA/b = 1. x = 3: pu = (2*60 + 19*3)*0.6 = 106.2 in front and
  // (2*60 + 19*6)*0.6 = 140.4 behind; y50 = 2.5*0.007*0.3048 = 0.005334.
  const PointCase cases[] = {
      {"in front, 16 y50", 3, false, 15, 16 * 0.005334, 106.2},
      {"behind, 16 y50", 3, true, 15, 16 * 0.005334, 140.4},
  };
  expect_points(run, cases);
}

TEST(StiffClayWithoutFreeWater, LowerLayerWorksFromItsEquivalentDepth) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) {
    s.control.ni = 60;  // Lmax = 12.5 m
    add_soil_layer(s, {3, 15, soil_values(19, 80, 0, 0.007, 0), soil_values(19, 80, 0, 0.007, 0)});
  });
  // Layer 1 built F = 1306.593 (as in the static case). Layer 2 (c = ca =
  // 80): a = 0.5*19*0.6 + 0.25*80 = 25.7, m = 3cb = 144, xt = 6cb/(gb +
  // 0.5c) = 5.6031, Ft = (a xt + m) xt = 1613.70 > F, so xe = (sqrt(m^2 +
  // 4aF) - m)/(2a) = 4.859312. At x = 6.01 the front z = 0.01 + xe:
  // pu = 144 + (0.5*80 + 19*0.6) z = 394.2826; behind z = 3.01 + xe: 9cb.
  expect_near_rel(run.state->py.layers[2].equivalent_depth, 4.859312201015818, 1e-12, "xe");
  const PointCase cases[] = {
      {"first curve of layer 2, in front", 6, false, 15, 0.168, 394.2826},
      {"first curve of layer 2, behind", 6, true, 15, 0.168, 432},
  };
  expect_points(run, cases);
}

// The excavation half of the curve at x = 3 under static loading, as the
// report and the generated file show it (pu = 215.7, y50 = 0.0105).
TEST(StiffClayWithoutFreeWater, ReportAndFileTextOfOneHalf) {
  ClayRun run;
  run_clay(run);
  const std::string shown = testing::excavation_half_text(run.io.report.text(), 3, 29);
  const std::string expected =
      "|"
      "|"
      "         AT THE EXCAVATION SIDE|"
      "|"
      "|"
      "          DEPTH BELOW GS     DIAM        C       CAVG    GAMMA AVG     E50|"
      "                 M             M      KN/ M**2  KN/ M**2  KN/ M**3 |"
      "                3.00          0.600  6.00E+01  5.50E+01  1.90E+01  7.0000E-03|"
      "                                      Y                   P|"
      "                                       M                KN/ M|"
      "                                  0.00000             0.00000|"
      "                                  0.00000            12.12970|"
      "                                  0.00001            18.13814|"
      "                                  0.00002            21.57000|"
      "                                  0.00008            32.25467|"
      "                                  0.00017            38.35749|"
      "                                  0.00084            57.35782|"
      "                                  0.00168            68.21033|"
      "                                  0.00420            85.76995|"
      "                                  0.00840           101.99823|"
      "                                  0.01260           112.87960|"
      "                                  0.01680           121.29702|"
      "                                  0.04200           152.52293|"
      "                                  0.08400           181.38136|"
      "                                  0.16800           215.70000|"
      "                                  0.18900           215.70000|"
      "                                  0.21000           215.70000|"
      "|"
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00|";
  EXPECT_EQ(shown, expected);

  // The file: the count, then per curve its record (D = 6 m) and 34 rows.
  const std::vector<std::string> file = lines_of(run.io.generated_py.text());
  ASSERT_GT(file.size(), 88u);
  EXPECT_NE(file[71].find("34"), std::string::npos) << file[71];
  const std::string rows = file[72] + "|" + file[73] + "|" + file[74] + "|" + file[88] + "|";
  EXPECT_EQ(rows,
            "    1  0.000E+00  0.000E+00|"
            "    2  1.213E+01  1.680E-06|"
            "    3  1.814E+01  8.400E-06|"
            "   17  2.157E+02  2.100E-01|");
}

TEST(StiffClayWithoutFreeWater, InputsWithoutACurveStopWithAMessage) {
  struct Case {
    const char* what;
    std::function<void(AnalysisState&)> adjust;
    std::string message;
  } cases[] = {
      {"E50 zero",
       [](AnalysisState& s) {
         s.soil.layers[1].top.e50 = 0;
         s.soil.layers[1].bottom.e50 = 0;
       },
       "     ERROR -- P-Y LAYER 1 (STIFF CLAY WITHOUT FREE WATER) HAS E50 = 0.000E+00 AT X = "
       "3.010E+00: A STIFF CLAY WITHOUT FREE WATER CURVE NEEDS A POSITIVE E50"},
      {"half a cycle",
       [](AnalysisState& s) {
         s.soil.loading = 0;
         s.soil.cycles = 0.5;
       },
       "     ERROR -- P-Y LAYER 1 (STIFF CLAY WITHOUT FREE WATER) UNDER CYCLIC LOADING HAS "
       "5.000E-01 CYCLES: A CYCLIC CURVE NEEDS AT LEAST ONE CYCLE"},
  };
  for (const Case& c : cases) {
    ClayRun run;
    EXPECT_THROW(run_clay(run, c.adjust), RunStop) << c.what;
    EXPECT_EQ(testing::last_report_line(run.io), c.message) << c.what;
  }
}

}  // namespace
}  // namespace korvel
