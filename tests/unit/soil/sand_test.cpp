// Sand curves against Reese, Cox and Koop (1974), "Analysis of laterally
// loaded piles in sand":
//   pst = g z [K0 z tan(phi) sin(beta) / (tan(beta - phi) cos(alpha))
//              + tan(beta)/tan(beta - phi) (b + z tan(beta) tan(alpha))
//              + K0 z tan(beta) (tan(phi) sin(beta) - tan(alpha)) - Ka b],
//   psd = Ka b g z (tan^8(beta) - 1) + K0 b g z tan(phi) tan^4(beta),
//   pu = A min(pst, psd), pm = B min(pst, psd), ym = b/60, yu = 3b/80,
//   m = (pu - pm)/(yu - ym), n = pm/(m ym), C = pm/ym^(1/n),
//   yk = (C/(k z))^(n/(n - 1)),
// alpha = phi/2, beta = 45 deg + phi/2, K0 = 0.4, pi taken as 3.1416 in the
// angles (the engine's value). The expected numbers come from a short
// Python script written from these formulas, not from the engine.
//
// The case throughout (SI): b = 0.5 m, WA = 2 m (no group factor), H = 6 m,
// one sand layer to 8 m below the top of the wall (a p-y layer 2 m thick;
// curves at x = 0.01, 0.5, 1.0, 1.5, 1.99 m), phi = 30 deg, g = 9 kN/m^3
// (dry), k = 20000 or 2000 kN/m^3. The file carries 1P E10.3 values (four
// significant digits), hence the relative tolerance.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/run_stop.h"
#include "soil/py_generation.h"
#include "soil/sand_resistance.h"
#include "support/curve_points.h"
#include "support/expect_near_rel.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::as_built;
using testing::CurvePointCase;
using testing::expect_curve_points;
using testing::CurveGeneratorRun;
using testing::run_curve_generator;
using testing::set_soil_problem;
using testing::soil_values;
using testing::stop_message;
using testing::with_line_ends_shown;

constexpr double kRel = 6e-4;
constexpr int kStatic = 1;
constexpr int kCyclic = 0;

// Runs the generator on the sand case with k and the loading, changed by
// `adjust`.
template <typename Adjust>
void run_sand(CurveGeneratorRun& run, double k, int loading, Adjust adjust) {
  run_curve_generator(
      run,
      [&](AnalysisState& state) {
        set_soil_problem(state, 2, 20, 1.0, 6.0, 2.0, 0.5, 100);
        state.soil.loading = loading;
        const SoilValues v = soil_values(9, 0, 30, 0, k);
        add_soil_layer(state, {4, 8, v, v});
      },
      adjust);
}

// The report from the n-th line that is `line` on, as long as `expected`,
// with its line ends shown.
std::string report_block(const CurveGeneratorRun& run, std::string_view line, int n,
                         std::string_view expected) {
  const std::string& text = run.io.report.text();
  std::size_t at = text.find(line);
  while (--n > 0 && at != std::string::npos) at = text.find(line, at + 1);
  return at == std::string::npos ? "" : with_line_ends_shown(text.substr(at, expected.size()));
}

TEST(SandResistance, WedgeNearTheSurfaceAndFlowAtDepth) {
  // phi = 30 deg (pi = 3.1416), g = 9, b = 0.5: at z = 0.5 the wedge
  // governs (10.3014 < 64.6797); at z = 7 the flow does (905.516 < 927.070).
  const WedgeAngles w = wedge_angles(30 * 3.1416 / 180, 3.1416);
  struct Case {
    double z, pst, psd;
  } cases[] = {{0.5, 10.30139, 64.67971}, {7.0, 927.0703, 905.5164}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.z);
    expect_near_rel(wedge_resistance(w, 9, c.z, 0.5, w.ka, 0), c.pst, 1e-6, "pst");
    expect_near_rel(flow_resistance(w, 9, c.z, 0.5), c.psd, 1e-6, "psd");
  }
}

TEST(SandResistance, WedgeUnderGroundFallingAwayInFront) {
  // theta = 10 deg (10/57.2958 rad), phi = 30 deg, z = b = 0.5, g = 9:
  // D2 = 1/(1 + tan(theta) tan(beta)) = 0.766043, E = 4(1 - D2)^3 -
  // 3(1 - D2)^2 + 1 = 0.887016; pst = 7.295771, against 10.30139 on level
  // ground.
  const WedgeAngles w = wedge_angles(30 * 3.1416 / 180, 3.1416);
  expect_near_rel(wedge_resistance(w, 9, 0.5, 0.5, w.ka, 10 / 57.2958), 7.295770815, 1e-8,
                  "pst");
}

TEST(SandResistance, ContinuousWallPassiveCoefficient) {
  // Coulomb's passive coefficient for phi = 30 deg, wall friction 15 deg,
  // level ground: cos^2(30)/(cos 15 (1 - sqrt(sin 45 sin 30 / cos 15))^2)
  // = 4.976525 (tables give 4.98). A slope steeper than phi has none.
  const double phi = 30 * 3.1416 / 180;
  const PassiveCoefficient level = continuous_wall_coefficient(phi, phi / 2, 0);
  ASSERT_TRUE(level.defined);
  expect_near_rel(level.kpc, 4.976525417, 1e-9, "Kpc");
  EXPECT_FALSE(continuous_wall_coefficient(phi, phi / 2, 40 / 57.2958).defined);
}

TEST(Sand, CurvesAtHandComputedPoints) {
  // Worked values (pu, pm, ym, yu, yk, ys):
  //  k 20000 static, curve 2 (x = 0.5) in front: wedge pst = 10.3014,
  //   A = 2.11, B = 1.54 (z/b = 1): pu = 21.7359, pm = 15.8641, yk =
  //   0.000789531 < ym/5: ys = yk, points 3..13 run from yk to ym in tenths.
  //  k 20000 static, curve 3 behind (z = 7): flow psd = 905.516, A = 0.88,
  //   B = 0.50: pu = 796.854, pm = 452.758, ys = yk = 0.000744979.
  //  k 2000 static, curve 1 in front: pu = 0.342766, yk = 0.0151 lies above
  //   ym/5 (below yu): ys = ym/10.
  //  k 2000 static, curve 2 behind (z = 6.5): yk beyond yu, so the curve is
  //   rebuilt on yu = pu/(kz) = 0.0544877, ym = 0.0242168, yk = ym/10; with
  //   m and C kept the initial line caps point 13 (kz ym = 314.818).
  //  k 20000 cyclic, curve 2 in front: A = 1.07, B = 0.83: pu = 11.0225.
  struct Case {
    double k;
    int loading;
    CurvePointCase point;
  } cases[] = {
      {20000, kStatic, {"k 20000 static curve 2 in front point 2", 2, false, 2, 3.947654e-04, 3.947654e+00}},
      {20000, kStatic, {"k 20000 static curve 2 in front point 3", 2, false, 3, 7.895309e-04, 7.895309e+00}},
      {20000, kStatic, {"k 20000 static curve 2 in front point 8", 2, false, 8, 4.561432e-03, 1.327153e+01}},
      {20000, kStatic, {"k 20000 static curve 2 in front point 13", 2, false, 13, 8.333333e-03, 1.586414e+01}},
      {20000, kStatic, {"k 20000 static curve 2 in front point 15", 2, false, 15, 1.527778e-02, 1.977867e+01}},
      {20000, kStatic, {"k 20000 static curve 2 in front point 17", 2, false, 17, 2.250000e-02, 2.173593e+01}},
      {20000, kStatic, {"k 20000 static curve 3 behind point 3", 3, true, 3, 7.449792e-04, 1.042971e+02}},
      {20000, kStatic, {"k 20000 static curve 3 behind point 8", 3, true, 8, 4.539156e-03, 3.129316e+02}},
      {20000, kStatic, {"k 20000 static curve 3 behind point 13", 3, true, 13, 8.333333e-03, 4.527582e+02}},
      {20000, kStatic, {"k 20000 static curve 3 behind point 17", 3, true, 17, 2.250000e-02, 7.968544e+02}},
      {2000, kStatic, {"k 2000 static curve 1 in front point 3", 1, false, 3, 8.333333e-04, 1.666667e-02}},
      {2000, kStatic, {"k 2000 static curve 1 in front point 8", 1, false, 8, 4.583333e-03, 9.166667e-02}},
      {2000, kStatic, {"k 2000 static curve 1 in front point 15", 1, false, 15, 1.527778e-02, 3.055556e-01}},
      {2000, kStatic, {"k 2000 static curve 1 in front point 17", 1, false, 17, 2.250000e-02, 3.427659e-01}},
      {2000, kStatic, {"k 2000 static curve 2 behind point 3", 2, true, 3, 2.421678e-03, 3.148181e+01}},
      {2000, kStatic, {"k 2000 static curve 2 behind point 8", 2, true, 8, 1.331923e-02, 1.731499e+02}},
      {2000, kStatic, {"k 2000 static curve 2 behind point 13", 2, true, 13, 2.421678e-02, 3.148181e+02}},
      {2000, kStatic, {"k 2000 static curve 2 behind point 15", 2, true, 15, 4.439742e-02, 5.771665e+02}},
      {2000, kStatic, {"k 2000 static curve 2 behind point 17", 2, true, 17, 6.538529e-02, 7.083407e+02}},
      {20000, kCyclic, {"k 20000 cyclic curve 2 in front point 3", 2, false, 3, 4.309139e-04, 4.309139e+00}},
      {20000, kCyclic, {"k 20000 cyclic curve 2 in front point 8", 2, false, 8, 4.382124e-03, 7.368908e+00}},
      {20000, kCyclic, {"k 20000 cyclic curve 2 in front point 13", 2, false, 13, 8.333333e-03, 8.550154e+00}},
      {20000, kCyclic, {"k 20000 cyclic curve 2 in front point 15", 2, false, 15, 1.527778e-02, 1.019838e+01}},
      {20000, kCyclic, {"k 20000 cyclic curve 2 in front point 17", 2, false, 17, 2.250000e-02, 1.102249e+01}},
  };
  for (const Case& c : cases) {
    CurveGeneratorRun run;
    run_sand(run, c.k, c.loading, as_built);
    ASSERT_EQ(run.file.curves.size(), 5u);
    expect_curve_points(run.file, {&c.point, 1}, kRel);
  }
}

TEST(Sand, EveryHalfStartsAtZero) {
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, as_built);
  for (const auto& curve : run.file.curves) {
    EXPECT_EQ(curve.y[0], 0);
    EXPECT_EQ(curve.p[0], 0);
    EXPECT_EQ(curve.y[17], 0);
    EXPECT_EQ(curve.p[17], 0);
  }
}

TEST(Sand, ResistanceSumOfTheLayerIncludesTheRectangleBelowItsLastCurve) {
  // Excavation pu of the five curves: 0.342765905, 21.73593275,
  // 43.22418444, 60.11516552, 83.10845467; trapezoids between curves plus
  // (2 - 1.99) * 83.10845467 below the last one: 83.40501945.
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, as_built);
  expect_near_rel(run.state->py.layers[1].resistance_sum, 83.40501945, 1e-8, "sum");
}

TEST(Sand, SecondLayerTakesTheEquivalentDepthOfItsTop) {
  // The same sand again from 8 to 10 m (a second p-y layer, 2 to 4 m). The
  // first layer's sum, 83.40501945, equals the integral of the second's own
  // pu (A static, 100 steps of xt/100, xt = 6.82076) at xe = 1.964105528.
  // Its first curve (x = 2.01) then has z = 0.01 + xe = 1.97411: pst =
  // 90.7408 < psd = 255.369, A = 0.8996 at x/b = 4.02: pu = 81.63038.
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, [](AnalysisState& s) {
    add_soil_layer(s, {4, 10, s.soil.layers[1].top, s.soil.layers[1].bottom});
  });
  ASSERT_EQ(run.file.curves.size(), 10u);
  expect_near_rel(run.state->py.layers[2].equivalent_depth, 1.964105528, 1e-8, "xe");
  const CurvePointCase pu = {"curve 6, point 17", 6, false, 17, 0.0225, 81.63038};
  expect_curve_points(run.file, {&pu, 1}, kRel);
}

TEST(Sand, ContinuousWallUsesThePassiveCoefficientAndOneFoot) {
  // WA = b: a continuous wall. Kpc = 4.976525; in front of curve 2 ps =
  // g x b Kpc = 9 * 0.5 * 0.5 * Kpc = 11.1972, A = 1.6814 at x / 1 ft:
  // pu = 18.8265; behind ps = sigma b Kpc with sigma = 9 * 6.5: 145.563,
  // pu = 0.88 ps = 128.096. ym = 0.3048/60, yu = 3 * 0.3048/80 = 0.01143.
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, [](AnalysisState& s) { s.soil.wa = 0.5; });
  const CurvePointCase points[] = {
      {"in front, point 3", 2, false, 3, 7.397874e-04, 7.397874e+00},
      {"in front, point 13", 2, false, 13, 5.080000e-03, 1.352861e+01},
      {"in front, point 16", 2, false, 16, 1.143000e-02, 1.882655e+01},
      {"behind, point 3", 2, true, 3, 1.830352e-05, 2.379458e+00},
      {"behind, point 13", 2, true, 13, 5.080000e-03, 7.278168e+01},
      {"behind, point 17", 2, true, 17, 1.371600e-02, 1.280958e+02},
  };
  expect_curve_points(run.file, points, kRel);
  // Curve 2's header in front (the third of the report) shows one
  // resistance under "PC ".
  constexpr std::string_view header =
      "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A     B     PC |"
      "                  M          M          KN/ M**3|"
      "                0.50       0.50  30.00 9.00E+00   1.68  1.21 1.12E+01|";
  EXPECT_EQ(report_block(run, header.substr(0, 20), 3, header), header);
}

TEST(Sand, ZeroFrictionAngleGivesAFlatCurveAtZero) {
  // phi = 0: Kp = Ka = 1 and ps reduces to a rounding residue; the
  // formulas of the curve would divide 0 by 0. Every point has p = 0.
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, [](AnalysisState& s) {
    s.soil.layers[1].top.friction_angle = 0;
    s.soil.layers[1].bottom.friction_angle = 0;
  });
  ASSERT_EQ(run.file.curves.size(), 5u);
  for (const auto& curve : run.file.curves) {
    for (std::size_t j = 0; j < 34; ++j) {
      EXPECT_EQ(curve.p[j], 0) << curve.depth << " " << j;
      EXPECT_TRUE(std::isfinite(curve.y[j])) << curve.depth << " " << j;
    }
  }
}

TEST(Sand, ExcavationHalfTableOfOneCurve) {
  // Curve 2 in front, k 20000 static (see CurvesAtHandComputedPoints):
  // pst = 10.3014, psd = 64.6797, A = 2.11, B = 1.54; rows F20.3 of y, p.
  CurveGeneratorRun run;
  run_sand(run, 20000, kStatic, as_built);
  constexpr std::string_view expected =
      "         AT THE EXCAVATION SIDE|"
      "|"
      "|"
      "           DEPTH BELOW GS  DIAM   PHI  GAMMA AVG    A     B     PCT       PCD|"
      "                  M          M          KN/ M**3|"
      "                0.50       0.50  30.00 9.00E+00   2.11  1.54 1.03E+01 6.47E+01|"
      "|"
      "                                      Y                   P|"
      "                                       M                KN/ M|"
      "                                    0.000               0.000|"
      "                                    0.000               3.948|"
      "                                    0.001               7.895|"
      "                                    0.002               9.630|"
      "                                    0.002              10.834|"
      "                                    0.003              11.783|"
      "                                    0.004              12.580|"
      "                                    0.005              13.272|"
      "                                    0.005              13.887|"
      "                                    0.006              14.443|"
      "                                    0.007              14.953|"
      "                                    0.008              15.425|"
      "                                    0.008              15.864|"
      "                                    0.012              17.821|"
      "                                    0.015              19.779|"
      "                                    0.019              21.736|"
      "                                    0.022              21.736|"
      "|"
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00|";
  // The second excavation heading is curve 2's.
  EXPECT_EQ(report_block(run, "         AT THE EXCAVATION SIDE\n", 2, expected), expected);
  // Its file rows: I5, 1X, 1P, E10.3, 1X, 1P, E10.3 (point, p, y).
  const std::vector<std::string> file = testing::lines_of(run.io.generated_py.text());
  const std::size_t first = 1 + 35 + 1;  // count, curve 1, curve 2's first record
  EXPECT_EQ(file.at(first + 2), "    3  7.895E+00  7.895E-04");
  EXPECT_EQ(file.at(first + 16), "   17  2.174E+01  2.250E-02");
}

TEST(Sand, EnglishUnitsShowDepthsInFeet) {
  // H = 10 ft, b = 24 in, a p-y layer 48 in thick: curve 2 at x = 12 in,
  // behind the wall at 132 in = 11.00 ft; z/b = 5.5: A = 0.88, B = 0.50.
  CurveGeneratorRun run;
  run_curve_generator(
      run,
      [](AnalysisState& state) {
        set_soil_problem(state, 1, 20, 12.0, 120, 96, 24, 10000);
        const SoilValues v = soil_values(0.07, 0, 30, 0, 100);
        add_soil_layer(state, {4, 168, v, v});
      },
      as_built);
  constexpr std::string_view expected =
      "                 FT         IN         LBS/IN**3|"
      "               11.00      24.00  30.00 7.00E-02   0.88  0.50";
  EXPECT_EQ(report_block(run, expected.substr(0, 19), 4, expected), expected);
}

// A sloping excavation ground is ground falling away from the wall in front
// of it, the sloping ground of the published wedge, whichever sign the
// slope is given with. A slope of -10 degrees once took the wedge's cubic
// factor E = 4 D1^3 - 3 D1^2 + 1 outside its range (D1 < 0): at -20
// degrees pst turned negative and the curve was written as zero. Curve 2
// in front (x = z = b = 0.5, phi = 30, g = 9) under 10 degrees either way:
// pst = 7.295771 (see WedgeUnderGroundFallingAwayInFront), A = 2.11 (static, z/b =
// 1), pu = 15.39408 at yu = 3b/80.
TEST(Sand, AnExcavationSlopeOfEitherSignIsGroundFallingAwayFromTheWall) {
  const CurvePointCase at_yu[] = {{"curve 2 in front at yu", 2, false, 16, 0.01875, 15.39408}};
  std::string files[2];
  for (int i = 0; i < 2; ++i) {
    const double slope = i == 0 ? 10 : -10;
    CurveGeneratorRun run;
    run_sand(run, 20000, kStatic, [&](AnalysisState& s) { s.soil.excavation_slope = slope; });
    SCOPED_TRACE(slope);
    expect_curve_points(run.file, at_yu, kRel);
    files[i] = run.io.generated_py.text();
  }
  EXPECT_EQ(files[0], files[1]);
}

TEST(Sand, InputsTheFormulasCannotTakeStopTheRun) {
  struct Case {
    const char* what;
    double k;
    double wa;
    double slope;  // degrees
    const char* message;
  } cases[] = {
      {"k = 0", 0, 2.0, 0,
       "     ERROR -- P-Y LAYER 1 (SAND) HAS K = 0.000E+00 AT X = 6.010E+00: A SAND CURVE NEEDS "
       "A POSITIVE MODULUS OF SUBGRADE REACTION K"},
      // The wedge under ground falling away more steeply than phi loses its
      // resistance: at 80 degrees pst is negative near the surface.
      {"slope steeper than phi", 20000, 2.0, 80,
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 8.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 3.000E+01 DEGREES, OF P-Y LAYER 1 (SAND) AT X = "
       "6.010E+00"},
      {"slope of the other sign steeper than phi", 20000, 2.0, -40,
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 4.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 3.000E+01 DEGREES, OF P-Y LAYER 1 (SAND) AT X = "
       "6.010E+00"},
      {"continuous wall, slope steeper than phi", 20000, 0.5, 40,
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 4.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 3.000E+01 DEGREES, OF P-Y LAYER 1 (SAND) AT X = "
       "6.010E+00"},
      {"slope of 90 degrees", 20000, 2.0, 90,
       "     ERROR -- INPUT LINE 15: SLOPE OF THE EXCAVATION GROUND IS 9.000E+01 DEGREES; "
       "GENERATED P-Y CURVES NEED LESS THAN 9.000E+01 DEGREES EITHER WAY"},
  };
  for (const Case& c : cases) {
    CurveGeneratorRun run;
    EXPECT_EQ(stop_message(
                  [&] {
                    run_sand(run, c.k, kStatic, [&](AnalysisState& s) {
                      s.soil.wa = c.wa;
                      s.soil.excavation_slope = c.slope;
                      s.soil.wall_record_line = 15;
                    });
                  },
                  run.io.report),
              c.message)
        << c.what;
  }
}

}  // namespace
}  // namespace korvel
