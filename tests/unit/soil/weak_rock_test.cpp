// Weak rock curves against Reese (1997), "Analysis of laterally loaded piles
// in weak rock":
//   alpha_r = 1 - RQD/150;
//   xr <= 3b: Kir = 100 + 400 xr/(3b), pur = alpha_r qur b (1 + 1.4 xr/b);
//   xr > 3b: Kir = 500, pur = 5.2 alpha_r qur b;
//   Mir = Kir Eir, yrm = krm b, yA = (pur / (2 yrm^0.25 Mir))^1.333;
//   p = Mir y up to yA, then pur/2 (y/yrm)^0.25, at most pur.
// The engine puts the mean strength qa from the layer top in place of qur,
// and counts xr from the p-y layer top with the working depth (x in front,
// x + H behind).
// The case throughout (SI): b = 1 m, WA = 4 m (no group factor), H = 3 m,
// wall tip 10 m plus two increments of 0.5 m, so Lmax = 8 m and the curves
// of the first layer lie at x = 0.01, 2, 4, 6, 7.99 m. One weak rock layer
// to 20 m below the wall top: g = 20 kN/m^3 (dry), qu = 1000 + 1000 x
// (1000 at the excavation surface, 18000 at x = 17 m), RQD = 40 %
// (alpha_r = 0.7333), Eir = k = 1e5 kN/m^2, krm = E50 = 5e-4 (yrm =
// 5e-4 m). In the first layer qa = 1000 + 500 x.
// The numbers below come from a short Python script written from the
// formulas above. The file carries E10.3 values (three significant digits),
// hence the relative tolerance of 5e-3.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "soil/soil_models.h"
#include "support/curve_points.h"
#include "support/expect_near_rel.h"
#include "support/soil_state.h"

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
using testing::with_line_ends_shown;

constexpr double kRel = 5e-3;

// The weak rock values: unit weight, strength, E50 (krm), k (Eir), RQD.
SoilValues rock_values(double strength, double krm, double eir, double rqd) {
  SoilValues v = soil_values(20, strength, 0, krm, eir);
  v.sixth = rqd;
  return v;
}

// The weak rock case described above.
void build_weak_rock(AnalysisState& state) {
  set_soil_problem(state, 2, 20, 0.5, 3.0, 4.0, 1.0, 100);
  add_soil_layer(state, {7, 20, rock_values(1000, 5e-4, 1e5, 40), rock_values(18000, 5e-4, 0, 40)});
}

TEST(WeakRock, CurvesNearTheSurfaceAndAtDepth) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, as_built);
  ASSERT_EQ(run.file.n, 5);
  ASSERT_EQ(run.file.curves.size(), 5u);
  // x = 0.01 in front: xr = 0.01 <= 3b, Kir = 101.33, qa = 1005,
  // pur = 747.32, Mir = 1.0133e7, yA = 1.546e-5 m.
  // x = 0.01 behind: xr = 3.01 > 3b, Kir = 500, pur = 3832.4, Mir = 5e7.
  // x = 2 in front: xr = 2, Kir = 366.67, qa = 2000, pur = 5573.3,
  // yA = 4.056e-5 m. x = 2 behind: xr = 5, Kir = 500, pur = 7626.7,
  // yA = 4.075e-5 m.
  const CurvePointCase cases[] = {
      {"first point: 0.0005 yrm, Mir y", 1, false, 1, 2.5e-7, 2.53333},
      {"0.02 yrm, below yA: Mir y", 1, false, 6, 1e-5, 101.3333},
      {"0.04 yrm, beyond yA: pur/2 (0.04)^0.25", 1, false, 7, 2e-5, 167.1054},
      {"8 yrm: pur/2 (8)^0.25, short of pur", 1, false, 16, 4e-3, 628.4170},
      {"16 yrm: pur, reached and held", 1, false, 17, 8e-3, 747.318},
      {"behind, first point: 5e7 * 2.5e-7", 1, true, 1, 2.5e-7, 12.5},
      {"behind, 16 yrm: pur = 5.2 alpha_r qa b", 1, true, 17, 8e-3, 3832.4},
      {"at depth, 0.08 yrm, below yA", 2, false, 9, 4e-5, 1466.667},
      {"at depth, 0.1 yrm, beyond yA", 2, false, 10, 5e-5, 1567.058},
      {"at depth, 16 yrm: pur", 2, false, 17, 8e-3, 5573.333},
      {"at depth behind, 0.08 yrm, below yA", 2, true, 9, 4e-5, 2000},
      {"at depth behind, yrm: pur/2", 2, true, 14, 5e-4, 3813.333},
  };
  expect_curve_points(run.file, cases, kRel);
  EXPECT_EQ(run.state->py.layers[1].resistance_sum, 0) << "weak rock adds no resistance sum";
}

// A weak rock layer under another layer: qa is the mean of the strength
// just below its top and qu. Soft clay to 5 m (p-y layer 1, x = 0 to 2),
// weak rock below with qu = 2000 + 1000 (x - 2), RQD = 100 (alpha_r = 1/3),
// Eir = 2e5, krm = 1e-3. Its second curve, x = 3.5: qu = 3500, qa = 2750;
// in front xr = 1.5: Kir = 300, pur = 2841.67; behind xr = 4.5: Kir = 500,
// pur = 4766.67.
TEST(WeakRock, LowerLayerTakesTheMeanOfItsTopStrengthAndQu) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, [](AnalysisState& s) {
    const double h = s.control.excavation_depth;
    s.soil.n_layers = 0;
    add_soil_layer(s, {1, h + 2, soil_values(18, 50, 0, 0.01, 0), soil_values(18, 50, 0, 0.01, 0)});
    add_soil_layer(s, {7, 20, rock_values(2000, 1e-3, 2e5, 100), rock_values(17000, 1e-3, 0, 100)});
  });
  ASSERT_EQ(run.file.curves.size(), 10u);
  const CurvePointCase cases[] = {
      {"front, first point: 6e7 * 5e-7", 7, false, 1, 5e-7, 30},
      {"front, yrm: pur/2", 7, false, 14, 1e-3, 1420.833},
      {"front, 16 yrm: pur", 7, false, 17, 0.016, 2841.667},
      {"behind, first point: 1e8 * 5e-7", 7, true, 1, 5e-7, 50},
      {"behind, yrm: pur/2", 7, true, 14, 1e-3, 2383.333},
      {"behind, 16 yrm: pur", 7, true, 17, 0.016, 4766.667},
  };
  expect_curve_points(run.file, cases, kRel);
}

// A strain factor so small that the straight line Mir y meets the
// fourth-root branch only beyond 16 yrm (yA > 16 yrm): the line itself
// reaches pur first, and the last point lies there, at pur / Mir. krm =
// 5e-7 (yrm = 5e-7 m); at x = 2 in front Mir = 3.6667e7, pur = 5573.3:
// yA = 4.06e-4 m against 16 yrm = 8e-6 m; the last point at 1.52e-4 m.
TEST(WeakRock, SoftInitialLineEndsWhereItReachesPur) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, [](AnalysisState& s) {
    s.soil.layers[1].top.e50 = 5e-7;
    s.soil.layers[1].bottom.e50 = 5e-7;
  });
  const CurvePointCase cases[] = {
      {"8 yrm, on the line: Mir y", 2, false, 16, 4e-6, 146.6667},
      {"last point: pur / Mir, pur", 2, false, 17, 1.52e-4, 5573.333},
  };
  expect_curve_points(run.file, cases, kRel);
}

TEST(WeakRock, MultipliersScaleEveryPoint) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, testing::p_halved_y_doubled);
  const CurvePointCase cases[] = {
      {"0.04 yrm: y doubled, p halved", 1, false, 7, 4e-5, 0.5 * 167.1054},
      {"16 yrm: y doubled, p halved", 1, false, 17, 0.016, 0.5 * 747.318},
  };
  expect_curve_points(run.file, cases, kRel);
}

TEST(WeakRock, ReportTableAndFileRowsOfOneHalf) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, as_built);
  // Excavation half of the first curve: depth 0.01 m, b = 1, qu = 1010,
  // Eir = 1e5, g = 20, krm = 5e-4; rows y' and p' in E20.3.
  const std::string expected =
      "||         AT THE EXCAVATION SIDE|"
      "||"
      "              DEPTH     DIAM       Qu        Eu    GAMMA AVG      E50|"
      "                 M        M     KN/ M**2  KN/ M**2  KN/ M**3 |"
      "                0.01     1.000  1.01E+03  1.00E+05  2.00E+01   5.000E-04|"
      "                                     Y                   P|"
      "                                      M                 KN/ M|"
      "                                0.250E-06           0.253E+01|"
      "                                0.500E-06           0.507E+01|"
      "                                0.150E-05           0.152E+02|"
      "                                0.300E-05           0.304E+02|"
      "                                0.450E-05           0.456E+02|"
      "                                0.100E-04           0.101E+03|"
      "                                0.200E-04           0.167E+03|"
      "                                0.300E-04           0.185E+03|"
      "                                0.400E-04           0.199E+03|"
      "                                0.500E-04           0.210E+03|"
      "                                0.125E-03           0.264E+03|"
      "                                0.250E-03           0.314E+03|"
      "                                0.375E-03           0.348E+03|"
      "                                0.500E-03           0.374E+03|"
      "                                0.200E-02           0.528E+03|"
      "                                0.400E-02           0.628E+03|"
      "                                0.800E-02           0.747E+03|"
      "||         AT THE BACKFILL SIDE|";
  EXPECT_NE(with_line_ends_shown(run.io.report.text()).find(expected), std::string::npos)
      << run.io.report.text();
  // The file: rows [I5, 2(2X, E10.3)].
  const std::string file = run.io.generated_py.text();
  EXPECT_NE(file.find("\n    1   0.253E+01   0.250E-06\n    2   0.507E+01   0.500E-06\n"),
            std::string::npos)
      << file.substr(0, 400);
}

// English units: the weak rock table shows the working depth in feet
// (behind the wall 36.1 in = 3.01 ft), b = 24 in, qu = 500 lb/in^2,
// Eir = 1e4 lb/in^2, g = 0.08 lb/in^3, krm = 5e-4.
TEST(WeakRock, EnglishUnitsShowTheDepthInFeet) {
  CurveGeneratorRun run;
  run_curve_generator(
      run,
      [](AnalysisState& s) {
        set_soil_problem(s, 1, 20, 12, 36, 96, 24, 10000);
        SoilValues v = soil_values(0.08, 500, 0, 5e-4, 1e4);
        v.sixth = 40;
        add_soil_layer(s, {7, 300, v, v});
      },
      as_built);
  const std::string expected =
      "||         AT THE BACKFILL SIDE|"
      "||"
      "              DEPTH     DIAM       Qu        Eu    GAMMA AVG      E50|"
      "                FT       IN    LBS/IN**2 LBS/IN**2 LBS/IN**3 |"
      "                3.01    24.000  5.00E+02  1.00E+04  8.00E-02   5.000E-04|"
      "                                     Y                   P|"
      "                                     IN                LBS/IN|";
  EXPECT_NE(with_line_ends_shown(run.io.report.text()).find(expected), std::string::npos)
      << run.io.report.text();
}

// Bad input: each case stops the run with its message.
TEST(WeakRock, InputWithoutACurveStopsTheRun) {
  struct Case {
    const char* what;
    void (*adjust)(AnalysisState&);
    const char* message;
  } cases[] = {
      {"zero modulus",
       [](AnalysisState& s) { s.soil.layers[1].top.k = 0; },
       "     ERROR -- P-Y LAYER 1 (WEAK ROCK) HAS K = 0.000E+00 AT X = 3.010E+00: A WEAK ROCK "
       "CURVE NEEDS A POSITIVE ROCK MASS MODULUS K"},
      {"zero strain factor",
       [](AnalysisState& s) {
         s.soil.layers[1].top.e50 = 0;
         s.soil.layers[1].bottom.e50 = 0;
       },
       "     ERROR -- P-Y LAYER 1 (WEAK ROCK) HAS E50 = 0.000E+00 AT X = 3.010E+00: A WEAK ROCK "
       "CURVE NEEDS A POSITIVE STRAIN FACTOR E50"},
  };
  for (const Case& c : cases) {
    CurveGeneratorRun run;
    EXPECT_EQ(testing::stop_message([&] { run_curve_generator(run, build_weak_rock, c.adjust); }, run.io.report),
              c.message)
        << c.what;
  }
}

// Zero strength: the first curve of the layer is made (flat at zero), the
// second writes the console message and stops the run without a code.
TEST(WeakRock, ZeroStrengthStopsAtTheSecondCurveOfTheLayer) {
  CurveGeneratorRun run;
  const auto zero_strength = [](AnalysisState& s) {
    s.soil.layers[1].top.strength = 0;
    s.soil.layers[1].bottom.strength = 0;
  };
  EXPECT_EQ(testing::stop_code([&] { run_curve_generator(run, build_weak_rock, zero_strength); }), 0);
  EXPECT_EQ(run.console.str(),
            " READ SOIL DATA....\n"
            "\n"
            "       --------------------WARNING----------------------\n"
            "       THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT\n"
            "       DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.\n");
  const std::string report = run.io.report.text();
  EXPECT_EQ(report.find("AT THE EXCAVATION SIDE"), report.rfind("AT THE EXCAVATION SIDE"))
      << "one curve made";
  EXPECT_NE(run.io.generated_py.text().find("\n   17   0.000E+00   0.800E-02\n"),
            std::string::npos)
      << "the first curve is flat at zero out to 16 yrm";
}

// A continuous wall's backfill half asks for the overburden at D, which
// stops the run below the soil profile (as the profile is built, every
// curve lies above its bottom, so the generator is called here on a
// profile cut short after the curves were laid out).
TEST(WeakRock, ContinuousWallBelowTheProfileStopsWithCode4) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_weak_rock, [](AnalysisState& s) { s.soil.wa = 1.0; });
  const CurvePointCase unchanged[] = {{"behind, 16 yrm: as for WA = 4", 1, true, 17, 8e-3, 3832.4}};
  expect_curve_points(run.file, unchanged, kRel);
  run.state->soil.layers[1].thickness = 4;  // profile ends at 4 m: the second curve is at D = 5
  Units io;
  EXPECT_EQ(testing::stop_code([&] { generate_weak_rock(*run.state, io, 1); }), 4);
  EXPECT_EQ(testing::last_nonblank_lines(io.report.text(), 2),
            (std::vector<std::string>{
                "                             **** WARNING ****",
                "     THE VALUE OF X = 0.50E+01IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR "
                "UNIT WEIGHT",
            }));
}

}  // namespace
}  // namespace korvel
