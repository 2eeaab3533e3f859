// Silt curves: the sand wedge and flow resistance of Reese, Cox and Koop
// (1974) with a cohesive part of Matlock's (1970) form, as the engine
// combines them:
//   ps = min(pst, psd), pst with Kas (the active coefficient for a sloping
//   excavation ground) in its last term, psd with Ka, pi in full;
//   Np = 3 + g z/c + 0.5 z/b, pc = Np c b <= 9cb;
//   pu = A ps (A at z/b), pm = 1.5 ps + pc, ym = b/60, yu = 3b/80;
//   m = (pu - pm)/(yu - ym), n = pm/(|m| ym), C = pm/ym^(1/n),
//   yk = (C/ks)^(n/(n - 1)), ks = k z;
//   form 1 (0 <= yk < ym): ks y, C y^(1/n), pm + m (y - ym), pu;
//   form 2 (ym <= yx < yu, yx = (pm - ym m)/(ks - m)): ks y, then
//   ks yx + m (y - yx), pu;
//   form 3 (yp = pu/ks >= yu): ks y, pu.
// The expected numbers come from a short Python script written from these
// formulas, not from the engine.
//
// The case throughout (SI): b = 0.5 m, WA = 2 m (no group factor), H = 6 m,
// one silt layer to 8 m below the top of the wall (curves at x = 0.01, 0.5,
// 1.0, 1.5, 1.99 m), phi = 25 deg, c = 10 kN/m^2, g = 9 kN/m^3 (dry). The
// file carries E10.3 values (three significant digits), hence the relative
// tolerance of 5e-3 there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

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

constexpr double kRel = 5e-3;
constexpr int kStatic = 1;
constexpr int kCyclic = 0;

// Runs the generator on the silt case with k, c and the loading, changed by
// `adjust`.
template <typename Adjust>
void run_silt(CurveGeneratorRun& run, double k, double c, int loading, Adjust adjust) {
  run_curve_generator(
      run,
      [&](AnalysisState& state) {
        set_soil_problem(state, 2, 20, 1.0, 6.0, 2.0, 0.5, 100);
        state.soil.loading = loading;
        const SoilValues v = soil_values(9, c, 25, 0, k);
        add_soil_layer(state, {5, 8, v, v});
      },
      adjust);
}

// A sloping excavation ground of 10 degrees with H = 1 m, so that the
// wedge governs behind the wall too (z = 1.5 at curve 2).
void slope_of_ten_degrees_and_shallow_excavation(AnalysisState& s) {
  s.soil.excavation_slope = 10;
  s.soil.free_height = 1;
  s.control.excavation_depth = 1;
  s.soil.layers[1].thickness = 3;
}

TEST(Silt, CurvesOfTheThreeFormsAtHandComputedPoints) {
  // Worked values at curve 2 (x = 0.5; z = 0.5 in front, 6.5 behind):
  //  in front: pst = 7.37133 (wedge), A = 2.11, pc = Np c b with Np =
  //   3 + 9*0.5/10 + 0.5 = 3.95: 19.75; pu = 15.5535, pm = 30.807 > pu (the
  //   line falls from pm to pu). k 20000: yk = 0.00160392 < ym: form 1.
  //   k 2000: yx = 0.0174529 in [ym, yu): form 2, points 8 and 9 at yx.
  //  behind, k 2000: flow psd = 458.777, A = 0.88, pc = 9cb = 45: pu =
  //   403.724; yx = 0.0223 beyond yu, yp = pu/ks = 0.0310557 >= yu: form 3.
  //  cyclic, k 20000, in front: A = 1.07: pu = 7.88732, form 1.
  //  c = 1, k 20000, in front: pc = 4, pm = 15.057 < pu: a rising line.
  //  c = 0, k 20000, in front: pc = 0 (the limit of 9cb), pm = 11.057.
  //  slope 10 deg, H = 1, k 20000: Kas = 0.401... on both halves; in front
  //   the sloping wedge and s = 1/(1 + tan 10 deg): ps = 5.28606, pc =
  //   16.7896; behind (z = 1.5) only Kas: pu = 40.6923 against 40.8716 on
  //   level ground.
  struct Case {
    double k, c;
    int loading;
    bool sloping;
    CurvePointCase point;
  } cases[] = {
      {20000, 10, kStatic, false, {"form 1, falling line, point 3", 2, false, 3, 1.603919e-03, 1.603919e+01}},
      {20000, 10, kStatic, false, {"form 1, falling line, point 8", 2, false, 8, 4.968626e-03, 2.510101e+01}},
      {20000, 10, kStatic, false, {"form 1, falling line, point 13", 2, false, 13, 8.333333e-03, 3.080699e+01}},
      {20000, 10, kStatic, false, {"form 1, falling line, point 15", 2, false, 15, 1.527778e-02, 2.063800e+01}},
      {20000, 10, kStatic, false, {"form 1, falling line, point 17", 2, false, 17, 2.250000e-02, 1.555350e+01}},
      {2000, 10, kStatic, false, {"form 2, point 3", 2, false, 3, 4.363224e-03, 4.363224e+00}},
      {2000, 10, kStatic, false, {"form 2, point 8", 2, false, 8, 1.745290e-02, 1.745290e+01}},
      {2000, 10, kStatic, false, {"form 2, point 9", 2, false, 9, 1.745290e-02, 1.745290e+01}},
      {2000, 10, kStatic, false, {"form 2, point 13", 2, false, 13, 1.831763e-02, 1.618664e+01}},
      {2000, 10, kStatic, false, {"form 2, point 17", 2, false, 17, 2.250000e-02, 1.555350e+01}},
      {2000, 10, kStatic, false, {"form 3, point 3", 2, true, 3, 5.175949e-03, 6.728734e+01}},
      {2000, 10, kStatic, false, {"form 3, point 9", 2, true, 9, 2.070380e-02, 2.691493e+02}},
      {2000, 10, kStatic, false, {"form 3, point 13", 2, true, 13, 3.105569e-02, 4.037240e+02}},
      {2000, 10, kStatic, false, {"form 3, point 17", 2, true, 17, 3.726683e-02, 4.037240e+02}},
      {20000, 10, kCyclic, false, {"cyclic, point 3", 2, false, 3, 7.132744e-04, 7.132744e+00}},
      {20000, 10, kCyclic, false, {"cyclic, point 9", 2, false, 9, 5.285310e-03, 2.349380e+01}},
      {20000, 10, kCyclic, false, {"cyclic, point 15", 2, false, 15, 1.527778e-02, 1.552721e+01}},
      {20000, 10, kCyclic, false, {"cyclic, point 17", 2, false, 17, 2.250000e-02, 7.887322e+00}},
      {20000, 1, kStatic, false, {"rising line, point 3", 2, false, 3, 1.437489e-03, 1.437489e+01}},
      {20000, 1, kStatic, false, {"rising line, point 13", 2, false, 13, 8.333333e-03, 1.505699e+01}},
      {20000, 1, kStatic, false, {"rising line, point 15", 2, false, 15, 1.527778e-02, 1.538800e+01}},
      {20000, 0, kStatic, false, {"no cohesion, point 3", 2, false, 3, 4.174921e-04, 4.174921e+00}},
      {20000, 0, kStatic, false, {"no cohesion, point 9", 2, false, 9, 5.166997e-03, 9.464642e+00}},
      {20000, 0, kStatic, false, {"no cohesion, point 13", 2, false, 13, 8.333333e-03, 1.105699e+01}},
      {20000, 10, kStatic, true, {"sloping, in front, point 3", 2, false, 3, 9.549303e-04, 9.549303e+00}},
      {20000, 10, kStatic, true, {"sloping, in front, point 13", 2, false, 13, 8.333333e-03, 2.471865e+01}},
      {20000, 10, kStatic, true, {"sloping, in front, point 17", 2, false, 17, 2.250000e-02, 1.115359e+01}},
      {20000, 10, kStatic, true, {"sloping, behind, point 3", 2, true, 3, 1.324277e-03, 3.972832e+01}},
      {20000, 10, kStatic, true, {"sloping, behind, point 13", 2, true, 13, 8.333333e-03, 8.683347e+01}},
      {20000, 10, kStatic, true, {"sloping, behind, point 17", 2, true, 17, 2.250000e-02, 4.069232e+01}},
  };
  for (const Case& c : cases) {
    CurveGeneratorRun run;
    run_silt(run, c.k, c.c, c.loading, [&](AnalysisState& s) {
      if (c.sloping) slope_of_ten_degrees_and_shallow_excavation(s);
    });
    ASSERT_EQ(run.file.curves.size(), 5u);
    expect_curve_points(run.file, {&c.point, 1}, kRel);
  }
}

TEST(Silt, ResistanceSumOfTheLayerIncludesTheRectangleBelowItsLastCurve) {
  // Trapezoids of the five excavation pu plus (2 - 1.99) pu(1.99): the
  // Python sum is 57.20445302.
  CurveGeneratorRun run;
  run_silt(run, 20000, 10, kStatic, as_built);
  expect_near_rel(run.state->py.layers[1].resistance_sum, 57.20445302, 1e-8, "sum");
}

TEST(Silt, ContinuousWallUsesThePassiveCoefficientWithTenDegreesOfWallFriction) {
  // WA = b. Kpc = cos^2(25)/(cos 10 (1 - sqrt(sin 35 sin 25 / cos 10))^2)
  // = 3.285196. In front of curve 2: ps = b x g Kpc = 7.39169, pc =
  // 2 c b sqrt(Kpc) = 18.1251, A = 1.6814 at 0.5/0.3048: pu = 12.4281,
  // pm = 29.2126; behind: ps = b (9 * 6.5) Kpc = 96.092, pu = 84.5609.
  // ym = 0.3048/60 = 0.00508, yu = 0.01143.
  CurveGeneratorRun run;
  run_silt(run, 20000, 10, kStatic, [](AnalysisState& s) { s.soil.wa = 0.5; });
  const CurvePointCase points[] = {
      {"in front, point 13", 2, false, 13, 0.00508, 29.2126},
      {"in front, point 16", 2, false, 16, 0.01143, 12.4281},
      {"behind, point 16", 2, true, 16, 0.01143, 84.5609},
  };
  expect_curve_points(run.file, points, kRel);
}

TEST(Silt, ExcavationHalfTableOfOneCurveShowsAAndBUnscaled) {
  // Curve 2 in front, k 20000 static (form 1): A = 2.11 and B = 1.54 follow
  // the 1P of GAMMA AVG and print as they are, not ten times larger.
  CurveGeneratorRun run;
  run_silt(run, 20000, 10, kStatic, as_built);
  constexpr std::string_view expected =
      "         AT THE EXCAVATION SIDE|"
      "|"
      "|"
      "     DEPTH      DIAM      PHI  GAMMA AVG        A         B     Puc       Pu\xED|"
      "        M         M             KN/ M**3|"
      "      0.50      0.50      25.0 9.000E+00      2.11      1.54 1.975E+01 7.371E+00|"
      "|"
      "                                     Y                   P|"
      "                                      M                 KN/ M|"
      "                                0.000E+00           0.000E+00|"
      "                                0.802E-03           0.802E+01|"
      "                                0.160E-02           0.160E+02|"
      "                                0.228E-02           0.184E+02|"
      "                                0.295E-02           0.204E+02|"
      "                                0.362E-02           0.221E+02|"
      "                                0.430E-02           0.237E+02|"
      "                                0.497E-02           0.251E+02|"
      "                                0.564E-02           0.264E+02|"
      "                                0.631E-02           0.276E+02|"
      "                                0.699E-02           0.287E+02|"
      "                                0.766E-02           0.298E+02|"
      "                                0.833E-02           0.308E+02|"
      "                                0.118E-01           0.257E+02|"
      "                                0.153E-01           0.206E+02|"
      "                                0.187E-01           0.156E+02|"
      "                                0.225E-01           0.156E+02|"
      "|"
      "                      P-Multiplier =  1.000E+00 Y-Multiplier =  1.000E+00|";
  constexpr std::string_view heading = "         AT THE EXCAVATION SIDE\n";
  const std::string& text = run.io.report.text();
  const std::size_t at = text.find(heading, text.find(heading) + 1);  // curve 2's
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(with_line_ends_shown(text.substr(at, expected.size())), expected);
  // Its file rows: I5, 2(2X, E10.3) (point, p, y), after the curve's
  // first record.
  const std::vector<std::string> file = testing::lines_of(run.io.generated_py.text());
  const std::size_t first = 1 + 35 + 1;
  EXPECT_EQ(file.at(first + 1), "    2   0.802E+01   0.802E-03");
  EXPECT_EQ(file.at(first + 16), "   17   0.156E+02   0.225E-01");
}

TEST(Silt, EnglishUnitsShowDepthsInFeet) {
  // H = 10 ft, b = 24 in, a p-y layer 48 in thick: curve 1 at x = 0.1 in,
  // behind the wall at 120.1 in = 10.01 ft; z/b > 5: A = 0.88, B = 0.50.
  CurveGeneratorRun run;
  run_curve_generator(
      run,
      [](AnalysisState& state) {
        set_soil_problem(state, 1, 20, 12.0, 120, 96, 24, 10000);
        const SoilValues v = soil_values(0.07, 1, 25, 0, 100);
        add_soil_layer(state, {5, 168, v, v});
      },
      as_built);
  constexpr std::string_view heading = "       FT        IN            LBS/IN**3\n";
  const std::string& text = run.io.report.text();
  const std::size_t at = text.find(heading, text.find(heading) + 1);  // curve 1 behind
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(with_line_ends_shown(text.substr(at + heading.size(), 60)),
            "     10.01     24.00      25.0 7.000E-02      0.88      0.50");
}

TEST(Silt, InputsTheFormulasCannotTakeStopTheRun) {
  struct Case {
    const char* what;
    double k, c, slope;
    const char* message;
  } cases[] = {
      {"negative strength", 20000, -5, 0,
       "     ERROR -- P-Y LAYER 1 (SILT) HAS STRENGTH -5.000E+00 AT X = 6.010E+00: A SILT CURVE "
       "NEEDS A STRENGTH OF 0 OR MORE"},
      {"k = 0", 0, 10, 0,
       "     ERROR -- P-Y LAYER 1 (SILT) HAS K = 0.000E+00 AT X = 6.010E+00: A SILT CURVE NEEDS "
       "A POSITIVE MODULUS OF SUBGRADE REACTION K"},
      {"slope steeper than phi", 20000, 10, 30,
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 3.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 2.500E+01 DEGREES, OF P-Y LAYER 1 (SILT) AT X = "
       "6.010E+00"},
      {"slope of the other sign steeper than phi", 20000, 10, -30,
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 3.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 2.500E+01 DEGREES, OF P-Y LAYER 1 (SILT) AT X = "
       "6.010E+00"},
  };
  for (const Case& c : cases) {
    CurveGeneratorRun run;
    EXPECT_EQ(stop_message(
                  [&] {
                    run_silt(run, c.k, c.c, kStatic,
                             [&](AnalysisState& s) {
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
