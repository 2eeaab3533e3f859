// Soft clay curves against Matlock (1970), "Correlations for design of
// laterally loaded piles in soft clay":
//   pu = (3 + g z / c + J z / b) c b <= 9 c b, J = 0.5;
//   p = 0.5 pu (y / y50)^(1/3), y50 = 2.5 E50 b;
//   static: p = pu beyond 8 y50;
//   cyclic: xr = 6 c b / (g b + J c); beyond 3 y50, p = 0.72 pu at z >= xr,
//   and above xr from 0.72 pu down to 0.72 pu z/xr at 15 y50.
// The case throughout (SI): b = 0.5 m, WA = 2 m (widely spaced: no group
// factor), c = 20 kN/m^2, g = 18 kN/m^3 (dry), E50 = 0.01, H = 5 m, wall
// tip 20 m, so Lmax = 17 m and the curves lie at x = 0.01, 4.25, 8.5,
// 12.75, 16.99 m. y50 = 0.0125 m; the 17 deflections are f * 0.1 m.
// The file carries 1P E10.3 values (four significant digits), hence the
// relative tolerance of 5e-4.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/run_stop.h"
#include "soil/py_generation.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::GeneratedFile;
using testing::lines_of;
using testing::new_state;
using testing::parse_generated_file;
using testing::set_soil_problem;
using testing::soil_values;

constexpr double kRel = 5e-4;
constexpr double kY50 = 0.0125;

struct SoftClayRun {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
  GeneratedFile file;
};

// Runs the generator on the soft clay case, changed by `adjust`.
template <typename Adjust>
void run_soft_clay(SoftClayRun& run, Adjust adjust) {
  AnalysisState& state = *run.state;
  set_soil_problem(state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
  const SoilValues v = soil_values(18, 20, 0, 0.01, 0);
  add_soil_layer(state, {1, 30, v, v});
  adjust(state);
  generate_py_curves(state, run.io);
  run.file = parse_generated_file(run.io.generated_py.text());
}

void run_soft_clay(SoftClayRun& run) {
  run_soft_clay(run, [](AnalysisState&) {});
}

// Point n (1..17) of the excavation half or of the backfill half.
struct Point {
  double y, p;
};
Point point(const GeneratedFile& file, int curve, bool backfill, int n) {
  const std::size_t j = static_cast<std::size_t>((backfill ? 17 : 0) + n - 1);
  const auto& c = file.curves.at(static_cast<std::size_t>(curve - 1));
  return {c.y[j], c.p[j]};
}

TEST(SoftClay, StaticCurvesAtHandComputedPoints) {
  SoftClayRun run;
  run_soft_clay(run);
  ASSERT_EQ(run.file.n, 5);
  ASSERT_EQ(run.file.curves.size(), 5u);
  // Near the surface, x = 0.01: Np = 3 + 0.5*0.01/0.5 + 18*0.01/20 = 3.019,
  // pu = 3.019*20*0.5 = 30.19. Behind the wall the working depth is 5.01:
  // Np = 12.519 > 9, pu = 9cb = 90. At depth (x = 4.25) Np = 11.075: 90.
  const double pu_surface = 30.19;
  struct Case {
    const char* what;
    int curve;
    bool backfill;
    int n;
    double y, p;
  } cases[] = {
      {"first point: zero", 1, false, 1, 0, 0},
      {"y = 0.002 m: 0.5 pu (0.16)^(1/3)", 1, false, 5, 0.002, 0.5 * pu_surface * std::cbrt(0.16)},
      {"y = 2.5e-5 m: 0.5 pu (0.002)^(1/3)", 1, false, 2, 2.5e-5, 0.5 * pu_surface * std::cbrt(0.002)},
      {"y = 8 y50: pu", 1, false, 16, 8 * kY50, pu_surface},
      {"y = 9.6 y50: pu", 1, false, 17, 9.6 * kY50, pu_surface},
      {"backfill first point: zero", 1, true, 1, 0, 0},
      {"backfill, y = 8 y50: 9cb", 1, true, 16, 8 * kY50, 90},
      {"backfill, y = 2.4 y50: 45 (2.4)^(1/3)", 1, true, 11, 2.4 * kY50, 45 * std::cbrt(2.4)},
      {"at depth, y = 8 y50: 9cb", 2, false, 16, 8 * kY50, 90},
  };
  for (const Case& c : cases) {
    const Point pt = point(run.file, c.curve, c.backfill, c.n);
    expect_near_rel(pt.y, c.y, kRel, c.what);
    expect_near_rel(pt.p, c.p, kRel, c.what);
  }
  const double depths[] = {5.01, 9.25, 13.5, 17.75, 21.99};
  for (int k = 0; k < 5; ++k) {
    expect_near_rel(run.file.curves[static_cast<std::size_t>(k)].depth, depths[k], 1e-15, "D");
    EXPECT_EQ(run.file.curves[static_cast<std::size_t>(k)].count, 34);
  }
  // The resistance sum: pu = 90 from the second curve on, over 16.98 m.
  expect_near_rel(run.state->py.layers[1].resistance_sum, 90 * 16.98, 1e-12, "resistance sum");
}

TEST(SoftClay, CyclicCurvesAboveAndBelowTheTransitionDepth) {
  SoftClayRun run;
  run_soft_clay(run, [](AnalysisState& s) { s.soil.loading = 0; });
  // xr = 6*20*0.5/(18*0.5 + 0.5*20) = 60/19 m. At x = 0.01 (above xr):
  // pd = 0.72*30.19*0.01/xr; at x = 4.25 (below xr): 0.72*90 = 64.8.
  const double residual = 0.72 * 30.19;
  const double pd = residual * 0.01 / (60.0 / 19);
  // Above xr the last point lies at 15 y50, where the falling branch
  // reaches pd, held beyond the last point; at or below xr
  // (the second curve, and every backfill half: working depth x + 5 > xr)
  // the curve reaches 0.72 pu at 3 y50 and the last point stays at 9.6 y50.
  struct Case {
    const char* what;
    int curve;
    bool backfill;
    int n;
    double y, p;
  } cases[] = {
      {"y = 2.4 y50 (not beyond 3 y50): cube root", 1, false, 11, 2.4 * kY50,
       0.5 * 30.19 * std::cbrt(2.4)},
      {"y = 4 y50: 1/12 of the way to pd", 1, false, 13, 4 * kY50, residual + (pd - residual) / 12},
      {"y = 8 y50: 5/12 of the way to pd", 1, false, 16, 8 * kY50,
       residual + 5 * (pd - residual) / 12},
      {"last point, y = 15 y50: pd", 1, false, 17, 15 * kY50, pd},
      {"below xr, y = 3.2 y50: 0.72 pu", 2, false, 12, 3.2 * kY50, 64.8},
      {"below xr, last point, y = 9.6 y50: 0.72 pu", 2, false, 17, 9.6 * kY50, 64.8},
      {"below xr, y = 2.4 y50: cube root", 2, false, 11, 2.4 * kY50, 45 * std::cbrt(2.4)},
      {"behind, below xr, last point, y = 9.6 y50: 0.72 * 9cb", 1, true, 17, 9.6 * kY50, 64.8},
  };
  for (const Case& c : cases) {
    const Point pt = point(run.file, c.curve, c.backfill, c.n);
    expect_near_rel(pt.y, c.y, kRel, c.what);
    expect_near_rel(pt.p, c.p, kRel, c.what);
  }
  // Cyclic resistance sum: 0.72 pu dz, plus 0.72 pu (z/xr) dz above xr
  // (no later curve lies above xr): 0.72*90*16.98.
  expect_near_rel(run.state->py.layers[1].resistance_sum, 0.72 * 90 * 16.98, 1e-12, "cyclic sum");
}

TEST(SoftClay, ExcavationSlopeChangesTheExcavationHalfOnly) {
  SoftClayRun run;
  run_soft_clay(run, [](AnalysisState& s) { s.soil.excavation_slope = 30; });
  // s = 1/(1 + tan(30/57.2958)); Np = 3.019 s and 11.075 s (below 9).
  const double s = 1 / (1 + std::tan(30 / 57.2958));
  expect_near_rel(point(run.file, 1, false, 16).p, 3.019 * s * 10, kRel, "surface, front");
  expect_near_rel(point(run.file, 2, false, 16).p, 11.075 * s * 10, kRel, "depth, front");
  expect_near_rel(point(run.file, 1, true, 16).p, 90, kRel, "surface, behind");
}

TEST(SoftClay, ContinuousWallUsesOverburdenAndOneFoot) {
  SoftClayRun run;
  run_soft_clay(run, [](AnalysisState& s) { s.soil.wa = 0.5; });
  // WA/b = 1: pu = (g x + 2c) b in front, (sigma + 2c) b behind with
  // sigma = 18*5.01; y50 = 2.5*0.01*0.3048.
  const double y50 = 2.5 * 0.01 * 0.3048;
  expect_near_rel(point(run.file, 1, false, 16).p, (18 * 0.01 + 40) * 0.5, kRel, "front pu");
  expect_near_rel(point(run.file, 1, false, 16).y, 8 * y50, kRel, "front 8 y50");
  expect_near_rel(point(run.file, 1, true, 16).p, (18 * 5.01 + 40) * 0.5, kRel, "behind pu");
}

TEST(SoftClay, MultipliersScaleEveryPointAndAreReported) {
  SoftClayRun run;
  run_soft_clay(run, [](AnalysisState& s) {
    s.control.n_py_factors = 2;
    s.stations.py_factors[1] = {0, 0.5, 2.0};
    s.stations.py_factors[2] = {100, 0.5, 2.0};
  });
  expect_near_rel(point(run.file, 1, false, 16).p, 0.5 * 30.19, kRel, "p halved");
  expect_near_rel(point(run.file, 1, false, 16).y, 2 * 8 * kY50, kRel, "y doubled");
  const std::string line = "                      P-Multiplier =  5.000E-01 Y-Multiplier =  2.000E+00";
  int lines = 0;
  for (const std::string& l : lines_of(run.io.report.text())) lines += l == line ? 1 : 0;
  EXPECT_EQ(lines, 10) << "one multiplier line per half";
}

TEST(SoftClay, TinyDeflectionsUseTheSecantModulusWithAWarning) {
  SoftClayRun run;
  run_soft_clay(run, [](AnalysisState& s) {
    s.soil.layers[1].top.e50 = 1e-13;
    s.soil.layers[1].bottom.e50 = 1e-13;
  });
  // y50 = 1.25e-13 m: points 2..4 (f*8 < 0.08) lie below 1e-14 m and take
  // p = y k0, k0 = (0.5 pu / y50)(y50 / 1e-14)^(2/3): 6.5042E+14 for the
  // first curve's front half (pu = 30.19).
  const double k0 = 0.5 * 30.19 / 1.25e-13 * std::pow(12.5, 2.0 / 3.0);
  const Point p2 = point(run.file, 1, false, 2);
  expect_near_rel(p2.p, p2.y * k0, 1e-3, "p = y k0");
  const std::string text = run.io.report.text();
  const std::string warning =
      "\n                             **** WARNING ****\n"
      "     DEFLECTION IS LESS THAN 1.0E-14.  THE PROGRAM\n"
      "     USED A SOIL MODULUS OF   0.6504D+15\n";
  ASSERT_NE(text.find(warning), std::string::npos);
  int count = 0;
  for (std::size_t at = text.find("DEFLECTION IS LESS"); at != std::string::npos;
       at = text.find("DEFLECTION IS LESS", at + 1)) {
    ++count;
  }
  EXPECT_EQ(count, 3 * 2 * 5) << "three points per half, two halves, five curves";
}

TEST(SoftClay, ReportTableOfOneHalf) {
  SoftClayRun run;
  run_soft_clay(run);
  const std::string text = run.io.report.text();
  const std::string expected =
      "\n\n         AT THE EXCAVATION SIDE\n"
      "\n"
      "         DEPTH BELOW GS       DIAM        C       GAMMA AVG      E50\n"
      "                M              M      KN/ M**2   KN/ M**3\n"
      "              0.01           0.500  2.0000E+01  1.8000E+01   1.0000E-02\n"
      "\n"
      "                                     Y, M             P, KN/ M\n"
      "                                    0.000               0.000\n"
      "                                    0.000               1.902\n";
  EXPECT_NE(text.find(expected), std::string::npos) << text.substr(0, 3000);
}

TEST(SoftClay, ZeroE50StopsWithAMessage) {
  SoftClayRun run;
  bool stopped = false;
  try {
    run_soft_clay(run, [](AnalysisState& s) {
      s.soil.layers[1].top.e50 = 0;
      s.soil.layers[1].bottom.e50 = 0;
    });
  } catch (const RunStop&) {
    stopped = true;
  }
  EXPECT_TRUE(stopped);
  const auto lines = testing::last_nonblank_lines(run.io.report.text(), 1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "     ERROR -- P-Y LAYER 1 (SOFT CLAY) HAS E50 = 0.000E+00 AT X = 5.010E+00: A SOFT "
            "CLAY CURVE NEEDS A POSITIVE E50");
}

}  // namespace
}  // namespace korvel
