// Surcharge pressures against the published formulas at hand-computed
// points, and how the surcharge list is evaluated at a depth.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "pressure/surcharges.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

// Hand values (free height H = 5):
//   point P = 100, m = 0.2, n = 0.5: 0.28*100*0.25/(25*0.41^3)        = 4.0626224
//   point P = 100, m = 0.8, n = 1:   1.77*100*0.64/(25*1.64^3)        = 1.0272631
//   line Q = 10,   m = 0.2, n = 0.5: 0.203*10*0.5/(5*0.41^2)          = 1.2076145
//   line Q = 10,   m = 0.8, n = 1:   (4/pi)*10*0.64/(5*1.64^2)        = 0.6059439
//   strip q = 20, X = 2, B = 2, z = 2: (2q/pi)(beta - sin beta cos(t1 + t2)),
//     t1 = atan(1.5), t2 = atan(0.5)                                   = 5.8264416
// The engine takes pi as 3.1416, hence the tolerance of 1e-5.
TEST(Surcharges, FormulasAtHandComputedPoints) {
  constexpr double pi_engine = 3.1416;
  expect_near_rel(point_load_pressure(100, 0.2, 0.5, 5), 4.0626224, 1e-7, "point near");
  expect_near_rel(point_load_pressure(100, 0.8, 1.0, 5), 1.0272631, 1e-7, "point far");
  expect_near_rel(line_load_pressure(10, 0.2, 0.5, 5, 4 / pi_engine), 1.2076145, 1e-7, "line near");
  expect_near_rel(line_load_pressure(10, 0.8, 1.0, 5, 4 / pi_engine), 0.6059439, 1e-5, "line far");
  expect_near_rel(strip_load_pressure(20, 2.0 / 5, 1.0 / 5, 2.0 / 5, 2 / pi_engine), 5.8264416,
                  1e-5, "strip");
}

std::unique_ptr<AnalysisState> with_surcharge(int type, double magnitude, double x, double width,
                                              double v, double factor) {
  auto state = testing::new_state();
  SoilProfile& s = state->soil;
  s.n_surcharges = 1;
  s.surcharges[1] = {type, magnitude, x, width, v, factor};
  return state;
}

struct DepthCase {
  const char* name;
  int type;
  double magnitude, x, width, v, factor, z;
  double expected;
};

// Wall length 10 m: 200 slices of 0.05 m. A surcharge acts with its value
// at the deepest slice bottom above z + V.
TEST(Surcharges, TheListActsWithTheDeepestSliceAboveTheDepth) {
  const DepthCase cases[] = {
      {"point at slice 50 (2.5 m)", 1, 100, 1, 0, 0, 1, 2.52, 4.0626224},
      {"surcharge factor scales the load", 1, 50, 1, 0, 0, 2, 2.52, 4.0626224},
      {"the vertical distance deepens the slice", 1, 100, 1, 0, 0.5, 1, 2.02, 4.0626224},
      {"type 4 is a point load", 4, 100, 1, 0, 0, 1, 2.52, 4.0626224},
      {"line, far", 2, 10, 4, 0, 0, 1, 5.03, 0.6059439},
      {"strip", 3, 20, 10, 10, 0, 1, 10.01, 5.8264416},
      {"V = 0 and z at the first slice bottom: nothing", 1, 100, 1, 0, 0, 1, 0.05, 0.0},
      {"below the wall: the last slice", 1, 100, 4, 0, 0, 1, 50.0, 1.77 * 100 * 0.64 * 4 / (25 * std::pow(0.64 + 4, 3))},
  };
  for (const DepthCase& c : cases) {
    auto state = with_surcharge(c.type, c.magnitude, c.x, c.width, c.v, c.factor);
    const double h = c.type == 3 ? 25.0 : 5.0;  // strip: m = 0.4, b = 0.2, n = 0.4
    const double got = surcharge_pressure_at_depth(state->soil, h, 10.0, c.z);
    if (c.expected == 0) {
      EXPECT_EQ(got, 0.0) << c.name;
    } else {
      expect_near_rel(got, c.expected, 1e-5, c.name);
    }
  }
}

TEST(Surcharges, AnEmptyListGivesNoPressure) {
  auto state = testing::new_state();
  EXPECT_EQ(surcharge_pressure_at_depth(state->soil, 5, 10, 3), 0.0);
}

// The single surcharge over a layer: ten slices of THK/10, each with the
// pressure at its bottom, summed for the three loads above 1.0E-4.
TEST(Surcharges, SingleSurchargeResultantSumsTenSlices) {
  PressureGenerator g;
  g.h = 5;
  g.x = 1;
  g.point_load = 100;
  g.line_load = 1.0E-4;  // not more than 1.0E-4: no part
  double expected = 0;
  for (int i = 1; i <= 10; ++i) {
    const double n = (1.0 + i * 0.2) / 5;
    expected += 0.28 * 100 * n * n / (25 * std::pow(0.16 + n * n, 3)) * 0.2;
  }
  expect_near_rel(single_surcharge_resultant(g, 1.0, 2.0), expected, 1e-12, "point");
}

}  // namespace
}  // namespace korvel
