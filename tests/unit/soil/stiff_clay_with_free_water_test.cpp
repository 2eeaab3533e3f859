// Stiff clay with free water against Reese, Cox and Koop (1975), "Field
// testing and analysis of laterally loaded piles in stiff clay":
//   pct = 2 ca b + g b x + 2.83 ca x, pcd = 11 c b, pc = min(pct, pcd);
//   y50 = E50 b; A = As(x/b), Ac(x/b) from the published charts;
//   static: p = 0.5 pc (y/y50)^0.5 up to A y50, less 0.055 pc ((y - A y50) /
//   (A y50))^1.25 up to 6 A y50, then 0.5 pc (6A)^0.5 - 0.411 pc - 0.0625
//   (pc/y50)(y - 6 A y50) up to 18 A y50, then constant;
//   cyclic, yp = 4.1 As y50: p = Ac pc (1 - |(y - 0.45 yp)/(0.45 yp)|^2.5)
//   up to 0.6 yp, 0.936 Ac pc - 0.085 pc (y - 0.6 yp)/y50 up to 1.8 yp,
//   then 0.936 Ac pc - 0.102 pc yp/y50;
//   every p at most the initial line k x y.
// The engine writes the last static segment as 0.5 pc sqrt(6A) - 0.75 A pc
// - 0.411 pc, continuing the segment before it (the paper rounds 0.5 sqrt(6)
// to 1.225); the expected values use that form.
//
// The case throughout (English): H = 120 in, b = 24 in, WA = 96 in (no
// group factor); one soil layer from the top of the wall to 360 in, total
// unit weight 0.071 lb/in^3 below the water table at the top (effective
// 0.035), c = 10 psi at the excavation surface to 20 psi at x = 240 in,
// E50 = 0.005, k = 500 lb/in^3; NI = 40, h = 12 in, so Lmax = 384 in and
// the curves lie at x = 0.1, 60, 120, 180, 239.9 in. y50 = 0.12 in. In
// layer 1, ca = 10 + x/48 (the mean of the linear profile from the top).
// The expected numbers come from a short Python calculation of the formulas
// above. The file carries 1P E10.3 values (four significant digits), hence
// the relative tolerance of 5e-4 (testing::kFileRel).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_stop.h"
#include "support/expect_near_rel.h"
#include "unit/soil/stiff_clay_test_support.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::ClayRun;
using testing::expect_points;
using testing::excavation_half_text;
using testing::lines_of;
using testing::PointCase;
using testing::soil_values;

// Runs the generator on the case above, changed by `adjust`.
template <typename Adjust>
void run_clay(ClayRun& run, Adjust adjust) {
  AnalysisState& state = *run.state;
  testing::set_soil_problem(state, 1, 40, 12, 120, 96, 24, 0);
  add_soil_layer(state, {2, 360, soil_values(0.071, 10, 0, 0.005, 500),
                         soil_values(0.071, 20, 0, 0.005, 500)});
  adjust(state);
  testing::generate(run);
}

void run_clay(ClayRun& run) {
  run_clay(run, [](AnalysisState&) {});
}

int count_lines(const std::string& text, std::string_view what) {
  int n = 0;
  for (const std::string& l : lines_of(text)) n += l.find(what) != std::string::npos ? 1 : 0;
  return n;
}

TEST(StiffClayWithFreeWater, StaticCurvesAtHandComputedPoints) {
  ClayRun run;
  run_clay(run);
  ASSERT_EQ(run.file.curves.size(), 5u);
  // Near the surface (curve 1, x = 0.1): c = 10.00417, ca = 10.00208,
  // As(0.1/24) = 0.223988; pct = (2 ca + 0.035*0.1)*24 + 2.83 ca 0.1 =
  // 483.0146 < 11cb = 2641.1. The initial line k x y = 50 y lies below the
  // curve up to 14 A y50; from 18 A y50 on the residual 0.000648 pc = 0.3131.
  // Behind the wall (xw = 120.1): As = 0.6 and pc = 11cb = 2641.1.
  // At x = 60: As(2.5) = 0.57, pct = (22.5 + 2.1)*24 + 2.83*11.25*60 =
  // 2500.65 < 3300. At x = 120: pct = 4945.8, pc = 11*15*24 = 3960.
  const double unit1 = 0.5 * 0.223988 * 0.12;  // 0.5 A y50 near the surface
  const PointCase cases[] = {
      {"first point: zero", 1, false, 1, 0, 0},
      {"surface, 1 step: k x y", 1, false, 2, unit1, 50 * unit1},
      {"surface, 28 steps: k x y", 1, false, 15, 28 * unit1, 50 * 28 * unit1},
      {"surface, 18 A y50: residual", 1, false, 16, 36 * unit1, 0.313124},
      {"surface, 200 A y50: residual", 1, false, 17, 400 * unit1, 0.313124},
      {"surface behind, A y50: 0.5 pc sqrt(A)", 1, true, 3, 0.072, 1022.89},
      {"surface behind, 4.5 A y50", 1, true, 10, 0.324, 1474.49},
      {"x = 60, A y50 (As = 0.57)", 2, false, 3, 0.0684, 943.975},
      {"x = 120, A y50: 0.5*3960*sqrt(0.6)", 3, false, 3, 0.072, 1533.70},
      {"x = 120, 14 A y50", 3, false, 15, 1.008, 941.226},
      {"x = 120, 18 A y50", 3, false, 16, 1.296, 347.226},
      {"x = 120, 200 A y50", 3, false, 17, 14.4, 347.226},
      {"x = 239.9, 5 A y50, pc = 11cb = 5278.9", 5, false, 11, 0.36, 2929.25},
  };
  expect_points(run, cases);
  EXPECT_EQ(count_lines(run.io.report.text(), "P-Multiplier"), 0) << "none under static loading";
  // Sum over the excavation curves of (pc_prev + pc)/2 (x - x_prev) (1.225
  // sqrt(As) - 0.75 As - 0.411).
  expect_near_rel(run.state->py.layers[1].resistance_sum, 73424.5443758019, 1e-12, "sum");
}

TEST(StiffClayWithFreeWater, CyclicCurvesAtHandComputedPoints) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) {
    s.soil.loading = 0;
    s.soil.cycles = 100;
  });
  // x = 120: pc = 3960, As = 0.6, Ac = 0.3, yp = 4.1*0.6*0.12 = 0.2952;
  // the steps are 0.05 yp = 0.01476. Near the surface Ac = 0.200375 and
  // yp = 0.110202; the residual 0.936 Ac pc - 0.102 pc yp/y50 = 45.3451
  // lies below k x y = 50 y at 20 yp.
  const PointCase cases[] = {
      {"x = 120, 0.45 yp: Ac pc", 3, false, 10, 0.13284, 1188},
      {"x = 120, 0.6 yp", 3, false, 13, 0.17712, 1111.97},
      {"x = 120, 1.4 yp", 3, false, 15, 0.41328, 449.539},
      {"x = 120, 20 yp: residual", 3, false, 17, 5.904, 118.325},
      {"x = 60, 0.45 yp (As = 0.57)", 2, false, 10, 0.126198, 750.195},
      {"surface, 0.6 yp: k x y", 1, false, 13, 0.0661211, 3.30606},
      {"surface, 20 yp: residual", 1, false, 17, 2.20404, 45.3451},
      {"surface behind, 0.05 yp (pc = 2641.1)", 1, true, 2, 0.01476, 202.095},
  };
  expect_points(run, cases);
  EXPECT_EQ(count_lines(run.io.report.text(), "P-Multiplier"), 10) << "one line per half";
  // Sum with the cyclic residual factor 0.936 Ac - 0.418 As.
  expect_near_rel(run.state->py.layers[1].resistance_sum, 26232.153144644224, 1e-12, "sum");
}

TEST(StiffClayWithFreeWater, ExcavationSlopeLowersTheWedgeInFrontOnly) {
  // s = 1/(1 + tan(20/57.2958)) = 0.733154, whichever way the ground slopes.
  // At x = 120: pct s = 4945.8 s = 3626.03 < 11cb = 3960 (the cap is not
  // lowered); point 3 (A y50) gives 0.5 pc sqrt(0.6). Behind: 3960.
  for (double slope : {20.0, -20.0}) {
    ClayRun run;
    run_clay(run, [&](AnalysisState& s) { s.soil.excavation_slope = slope; });
    const PointCase cases[] = {
        {"x = 120, in front", 3, false, 3, 0.072, 1404.356},
        {"x = 120, behind", 3, true, 3, 0.072, 1533.70},
    };
    expect_points(run, cases);
  }
}

TEST(StiffClayWithFreeWater, ContinuousWallUsesOverburdenAndOneFoot) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) { s.soil.wa = 24; });
  // WA/b = 1. x = 120: pc = (2*15 + 0.035*120)*24 = 820.8 in front and
  // (2*15 + 0.071*240)*24 = 1128.96 behind; y50 = 0.005*12 = 0.06, so
  // point 3 lies at A y50 = 0.036 with p = 0.5 pc sqrt(0.6).
  const PointCase cases[] = {
      {"in front", 3, false, 3, 0.036, 317.8945},
      {"behind", 3, true, 3, 0.036, 437.2443},
  };
  expect_points(run, cases);
}

TEST(StiffClayWithFreeWater, YMultiplierCompoundsTheRunningDeflection) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) {
    s.control.n_py_factors = 2;
    s.stations.py_factors[1] = {0, 0.5, 2.0};
    s.stations.py_factors[2] = {1000, 0.5, 2.0};
  });
  // x = 120, step 0.5 A y50 = 0.036: point 2 at 2*0.036, running 0.072;
  // point 3 at 0.072 + 0.036 = 0.108 (p there) and shown at 0.216; point 17
  // at 200 A y50 = 14.4, shown at 28.8. Every p halved.
  const PointCase cases[] = {
      {"point 2", 3, false, 2, 0.072, 0.5 * 1084.49},
      {"point 3", 3, false, 3, 0.216, 0.5 * 1786.82},
      {"point 17", 3, false, 17, 28.8, 0.5 * 347.226},
  };
  expect_points(run, cases);
}

TEST(StiffClayWithFreeWater, LowerLayerTakesTheRunningMeanStrengthAndNoEquivalentDepth) {
  ClayRun run;
  run_clay(run, [](AnalysisState& s) {
    s.control.ni = 50;  // Lmax = 504 in
    s.soil.wa = 960;
    s.soil.wp = 240;
    add_soil_layer(s, {2, 600, soil_values(0.071, 30, 0, 0.005, 500),
                       soil_values(0.071, 10, 0, 0.005, 500)});
  });
  // b = 240 in, so pct governs in layer 2 (x = 240..480, c = 30 -> 10 psi)
  // until the cap 11cb falls below it. ca: c at the first curve, then the
  // running trapezoidal mean; xw is the depth itself. Point 3 lies at
  // A y50 with p = 0.5 pc sqrt(As), As(x/240), y50 = 1.2.
  //   x = 240.1: ca = 29.99167, pct = 36791.67
  //   x = 300:   ca = 27.49583, pct = 39061.96
  //   x = 360:   ca = 24.99583, pct = 40487.76
  //   x = 420:   c = 15, 11cb = 39600 < pct = 41064.55
  const PointCase cases[] = {
      {"first curve of layer 2", 6, false, 3, 0.552045, 12477.2},
      {"second curve", 7, false, 3, 0.579, 13566.7},
      {"third curve", 8, false, 3, 0.606, 14386.0},
      {"fourth curve: the cap", 9, false, 3, 0.633, 14380.6},
  };
  expect_points(run, cases);
}

// The excavation half of the curve at x = 120 under static loading, as the
// report and the generated file show it. Values from the Python calculation
// (pc = 3960, A = 0.6, y50 = 0.12): point 13 at 6 A y50 lies on the end of
// the second segment, 2128.351 (the third segment would give 2129.226).
TEST(StiffClayWithFreeWater, ReportAndFileTextOfOneHalf) {
  ClayRun run;
  run_clay(run);
  const std::string shown = excavation_half_text(run.io.report.text(), 3, 28);
  const std::string expected =
      "|"
      "|"
      "         AT THE EXCAVATION SIDE|"
      "|"
      "|"
      "         DEPTH BELOW GS      DIAM        C         CAVG    GAMMA AVG      E50|"
      "               FT             IN     LBS/IN**2  LBS/IN**2  LBS/IN**3|"
      "              10.00         24.000   1.50E+01   1.25E+01   3.50E-02  5.0000E-03|"
      "                                    0.000               0.000|"
      "                                    0.036            1084.491|"
      "                                    0.072            1533.701|"
      "                                    0.108            1786.819|"
      "                                    0.144            1951.181|"
      "                                    0.180            2063.442|"
      "                                    0.216            2138.430|"
      "                                    0.252            2184.620|"
      "                                    0.288            2207.480|"
      "                                    0.324            2210.811|"
      "                                    0.360            2197.398|"
      "                                    0.396            2169.357|"
      "                                    0.432            2128.351|"
      "                                    0.720            1535.226|"
      "                                    1.008             941.226|"
      "                                    1.296             347.226|"
      "                                   14.400             347.226|"
      "|"
      "|"
      "         AT THE BACKFILL SIDE|";  // no multiplier line under static loading
  EXPECT_EQ(shown, expected);

  // The file: the count, then per curve its record and 34 rows; the
  // excavation rows of curve 3 follow its record on line 1 + 2*35 + 1.
  const std::vector<std::string> file = lines_of(run.io.generated_py.text());
  ASSERT_GT(file.size(), 88u);
  std::string rows;
  for (std::size_t i = 72; i < 89; ++i) rows += file[i] + "|";
  EXPECT_EQ(rows,
            "    1  0.000E+00  0.000E+00|"
            "    2  1.084E+03  3.600E-02|"
            "    3  1.534E+03  7.200E-02|"
            "    4  1.787E+03  1.080E-01|"
            "    5  1.951E+03  1.440E-01|"
            "    6  2.063E+03  1.800E-01|"
            "    7  2.138E+03  2.160E-01|"
            "    8  2.185E+03  2.520E-01|"
            "    9  2.207E+03  2.880E-01|"
            "   10  2.211E+03  3.240E-01|"
            "   11  2.197E+03  3.600E-01|"
            "   12  2.169E+03  3.960E-01|"
            "   13  2.128E+03  4.320E-01|"
            "   14  1.535E+03  7.200E-01|"
            "   15  9.412E+02  1.008E+00|"
            "   16  3.472E+02  1.296E+00|"
            "   17  3.472E+02  1.440E+01|");
}

TEST(StiffClayWithFreeWater, InputsWithoutACurveStopWithAMessage) {
  // The first curve: D = 120.1 in, shown as 10.008 ft.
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
       "     ERROR -- P-Y LAYER 1 (STIFF CLAY WITH FREE WATER) HAS E50 = 0.000E+00 AT X = "
       "1.001E+01: A STIFF CLAY WITH FREE WATER CURVE NEEDS A POSITIVE E50"},
      {"k zero", [](AnalysisState& s) { s.soil.layers[1].top.k = 0; },
       "     ERROR -- P-Y LAYER 1 (STIFF CLAY WITH FREE WATER) HAS K = 0.000E+00 AT X = "
       "1.001E+01: A STIFF CLAY WITH FREE WATER CURVE NEEDS A POSITIVE MODULUS OF SUBGRADE "
       "REACTION K"},
  };
  for (const Case& c : cases) {
    ClayRun run;
    EXPECT_THROW(run_clay(run, c.adjust), RunStop) << c.what;
    EXPECT_EQ(testing::last_report_line(run.io), c.message) << c.what;
  }
}

}  // namespace
}  // namespace korvel
