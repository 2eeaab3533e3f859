// Rock curves against the strong-rock criterion: su = qu/2, Es = 2000 su up
// to y1 = 0.0004 b, then slope 100 su up to p = b su at y2 = 0.0024 b; past
// y2 the rock has failed and the engine keeps 0.5 g b z (z the working
// depth), without the p-multiplier.
// The case throughout (SI): b = 0.6 m, WA = 2 m (WA/b = 3.33: no group
// factor), H = 3 m, wall tip 10 m plus two increments of 0.5 m, so
// Lmax = 8 m and the curves lie at x = 0.01, 2, 4, 6, 7.99 m. One rock
// layer to 20 m below the wall top, g = 22 kN/m^3 (dry), qu = 20000 at the
// excavation surface and 37000 at the layer bottom (x = 17 m), so that
// qu(x) = 20000 + 1000 x. The deflection step is y2/15 = 0.0024*0.6/15 =
// 9.6e-5 m for every curve.
// The file carries 1P E10.3 values (four significant digits), hence the
// relative tolerance of 5e-4.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_stop.h"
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

constexpr double kRel = 5e-4;
constexpr double kStep = 9.6e-5;  // y2/15: m

// The rock case described above.
void build_rock(AnalysisState& state) {
  set_soil_problem(state, 2, 20, 0.5, 3.0, 2.0, 0.6, 100);
  add_soil_layer(state, {6, 20, soil_values(22, 20000, 0, 0, 0), soil_values(22, 37000, 0, 0, 0)});
}

TEST(Rock, CurvesNearTheSurfaceAndAtDepth) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_rock, as_built);
  ASSERT_EQ(run.file.n, 5);
  ASSERT_EQ(run.file.curves.size(), 5u);
  // x = 0.01: qu = 20010, su = 10005, Es = 2.001e7, y1 = 2.4e-4,
  // p1 = Es y1 = 4802.4, b su = 6003. x = 6: su = 13000, Es = 2.6e7,
  // p1 = 6240, b su = 7800.
  const CurvePointCase cases[] = {
      {"first point: zero", 1, false, 1, 0, 0},
      {"1 step, elastic: 2.001e7 * 9.6e-5", 1, false, 2, kStep, 1920.96},
      {"2 steps, elastic: 2.001e7 * 1.92e-4", 1, false, 3, 2 * kStep, 3841.92},
      {"3 steps, yielding: 1.0005e6 * 4.8e-5 + 4802.4", 1, false, 4, 3 * kStep, 4850.424},
      {"14 steps, yielding: 1.0005e6 * 1.104e-3 + 4802.4", 1, false, 15, 14 * kStep, 5906.952},
      {"15 steps = y2: residual 0.5*22*0.6*0.01", 1, false, 16, 15 * kStep, 0.066},
      {"16 steps: residual", 1, false, 17, 16 * kStep, 0.066},
      {"behind, 3 steps: the same yielding branch", 1, true, 4, 3 * kStep, 4850.424},
      {"behind, y2: residual 0.5*22*0.6*3.01", 1, true, 16, 15 * kStep, 19.866},
      {"at depth, 1 step: 2.6e7 * 9.6e-5", 4, false, 2, kStep, 2496},
      {"at depth, 14 steps: 1.3e6 * 1.104e-3 + 6240", 4, false, 15, 14 * kStep, 7675.2},
      {"at depth, y2: residual 0.5*22*0.6*6", 4, false, 16, 15 * kStep, 39.6},
      {"at depth behind, y2: residual 0.5*22*0.6*9", 4, true, 17, 16 * kStep, 59.4},
  };
  expect_curve_points(run.file, cases, kRel);
  const double depths[] = {3.01, 5, 7, 9, 10.99};
  for (int k = 0; k < 5; ++k) {
    expect_near_rel(run.file.curves[static_cast<std::size_t>(k)].depth, depths[k], 1e-15, "D");
  }
  EXPECT_EQ(run.state->py.layers[1].resistance_sum, 0) << "rock adds no resistance sum";
}

// With b = 0.6 m, adding y2/15 fifteen times gives 0.0014399999999999994,
// just short of y2 = 0.0014399999999999999: a 16th point reached that way
// would carry the peak. Counted by its index it is at y2 and carries the
// residual.
TEST(Rock, SixteenthPointAtTheFailureDeflectionCarriesTheResidual) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_rock, as_built);
  for (int curve = 1; curve <= 5; ++curve) {
    for (bool backfill : {false, true}) {
      const auto& c = run.file.curves.at(static_cast<std::size_t>(curve - 1));
      const std::size_t sixteenth = backfill ? 32 : 15;
      EXPECT_LT(c.p[sixteenth], 100) << "curve " << curve << (backfill ? " behind" : " in front");
      expect_near_rel(c.y[sixteenth], 0.00144, kRel, "y2");
    }
  }
}

// The running deflection is taken times the y-multiplier after each point
// before the next step is added, and each point is shown times the
// y-multiplier again: with a multiplier of 2 the running deflections are
// 0, 1, 3, 7, 15, 31, ... steps (2^(n-1) - 1), shown doubled. The
// p-multiplier scales the elastic and yielding branches but not the
// residual. Point 4, 7 steps: 1.0005e6 (7 * 9.6e-5 - 2.4e-4) + 4802.4 =
// 5234.616, halved.
TEST(Rock, MultipliersScaleTheCurveButNotTheResidual) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_rock, testing::p_halved_y_doubled);
  const CurvePointCase cases[] = {
      {"1 step: y doubled, p halved", 1, false, 2, 2 * kStep, 0.5 * 1920.96},
      {"3 steps: y doubled, p halved", 1, false, 3, 2 * 3 * kStep, 0.5 * 4850.424},
      {"7 steps: y doubled, p halved", 1, false, 4, 2 * 7 * kStep, 0.5 * 5234.616},
      {"15 steps = y2: y doubled, residual not halved", 1, false, 5, 2 * 15 * kStep, 0.066},
      {"behind, 2^16 - 1 steps: residual", 1, true, 17, 2 * 65535 * kStep, 19.866},
  };
  expect_curve_points(run.file, cases, kRel);
}

TEST(Rock, ReportTableAndFileRowsOfOneHalf) {
  CurveGeneratorRun run;
  run_curve_generator(run, build_rock, as_built);
  // Excavation half of the first curve: working depth 0.01 m (not
  // converted), b = 0.6 m, su = 10005 kN/m^2; rows y' and p' in D20.3.
  const std::string expected =
      "||                 DEPTH-EXCAVATION SIDE     DIAM        C       |"
      "                               M             M      KN/ M**2 |"
      "                              0.01          0.600   1.0E+04|"
      "                                      Y                   P|"
      "                                       M                KN/ M|"
      "                                0.000D+00           0.000D+00|"
      "                                0.960D-04           0.192D+04|"
      "                                0.192D-03           0.384D+04|"
      "                                0.288D-03           0.485D+04|"
      "                                0.384D-03           0.495D+04|"
      "                                0.480D-03           0.504D+04|"
      "                                0.576D-03           0.514D+04|"
      "                                0.672D-03           0.523D+04|"
      "                                0.768D-03           0.533D+04|"
      "                                0.864D-03           0.543D+04|"
      "                                0.960D-03           0.552D+04|"
      "                                0.106D-02           0.562D+04|"
      "                                0.115D-02           0.571D+04|"
      "                                0.125D-02           0.581D+04|"
      "                                0.134D-02           0.591D+04|"
      "                                0.144D-02           0.660D-01|"
      "                                0.154D-02           0.660D-01|"
      "||                 DEPTH-BACKFILL SIDE       DIAM        C       |"
      "                               M             M      KN/ M**2 |"
      "                              3.01          0.600   1.0E+04|";
  EXPECT_NE(with_line_ends_shown(run.io.report.text()).find(expected), std::string::npos)
      << run.io.report.text();
  // The file: the curve's first record, then rows [I5, 1X, 1P, 2E10.3].
  const std::string file = run.io.generated_py.text();
  EXPECT_NE(file.find("\n    1  0.000E+00 0.000E+00\n    2  1.921E+03 9.600E-05\n"),
            std::string::npos)
      << file.substr(0, 400);
  EXPECT_NE(file.find("\n   16  6.600E-02 1.440E-03\n"), std::string::npos);
}

// English units: the rock table shows the working depth in inches, as held
// (H = 36 in, first curve at x = 0.1 in, behind the wall 36.1 in), b = 24 in
// and su = 500 lb/in^2.
TEST(Rock, EnglishUnitsShowTheDepthInInches) {
  CurveGeneratorRun run;
  run_curve_generator(
      run,
      [](AnalysisState& s) {
        set_soil_problem(s, 1, 20, 12, 36, 48, 24, 10000);
        add_soil_layer(s, {6, 300, soil_values(0.08, 1000, 0, 0, 0), soil_values(0.08, 1000, 0, 0, 0)});
      },
      as_built);
  const std::string expected =
      "||                 DEPTH-BACKFILL SIDE       DIAM        C       |"
      "                              IN            IN     LBS/IN**2 |"
      "                             36.10         24.000   5.0E+02|"
      "                                      Y                   P|"
      "                                      IN               LBS/IN|";
  EXPECT_NE(with_line_ends_shown(run.io.report.text()).find(expected), std::string::npos)
      << run.io.report.text();
}

TEST(Rock, ZeroStrengthStopsWithAMessage) {
  CurveGeneratorRun run;
  const auto zero_strength = [](AnalysisState& s) {
    s.soil.layers[1].top.strength = 0;
    s.soil.layers[1].bottom.strength = 0;
  };
  EXPECT_EQ(testing::stop_message([&] { run_curve_generator(run, build_rock, zero_strength); }, run.io.report),
            "     ERROR -- P-Y LAYER 1 (ROCK) HAS STRENGTH = 0.000E+00 AT X = 3.010E+00: A ROCK "
            "CURVE NEEDS A POSITIVE STRENGTH");
}

}  // namespace
}  // namespace korvel
