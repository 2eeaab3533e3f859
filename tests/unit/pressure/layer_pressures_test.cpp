// Active and water resultants of the pressure layers above the excavation,
// against hand calculations, and the lines that report them.
#include <gtest/gtest.h>

#include <string>

#include "pressure/layer_pressures.h"
#include "support/expect_near_rel.h"
#include "support/pressure_harness.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::Ground;

bool has_line(const std::string& report, const std::string& line) {
  for (const std::string& l : testing::lines_of(report)) {
    if (l == line) return true;
  }
  return false;
}

// Sand, gamma 18, phi 30 (Ka = 1/3), H = 5, water table at 2 m: the layer
// 0-2 m carries PA2 = 0.5 Ka 18 2^2 = 12 at 1.33; the layer 2-5 m carries
// PA1 = Ka 36 3 = 36, PA2 = 0.5 Ka (18 - 9.81) 9 = 12.285 (printed 12.28:
// Ka from 57.2958 degrees per radian is a hair below 1/3) and PW2 = 0.5 gamma_w 3^2 = 44.145 (printed 44.14).
TEST(LayerPressures, SandResultantsAndWater) {
  Ground ground;
  ground.dwb = 2;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  const PressureGenerator& g = state->generator;
  ASSERT_EQ(g.excavation_layer, 3);
  expect_near_rel(g.layers[1].pa2, 0.5 / 3 * 18 * 4, 1e-5, "PA2 of layer 1");
  expect_near_rel(g.layers[2].pa1, 36.0 / 3 * 3, 1e-5, "PA1 of layer 2");
  expect_near_rel(g.layers[2].pa2, 0.5 / 3 * (18 - 9.81) * 9, 1e-5, "PA2 of layer 2");
  expect_near_rel(-g.layers[2].pw2, 0.5 * 9.81 * 9, 1e-12, "PW2 of layer 2");
  EXPECT_EQ(g.layers[2].pw1, 0.0);
  EXPECT_TRUE(has_line(run.report, "         1       0.00   1.00      12.00   1.33      -0.00  -0.00       0.00"))
      << run.report;
  EXPECT_TRUE(has_line(run.report, "         2      36.00   3.50      12.28   4.00      -0.00  -0.00       0.00")); std::cout << run.report;
  EXPECT_TRUE(has_line(run.report, "       2       0.00   3.50      44.14   4.00"));
  EXPECT_TRUE(has_line(run.report, "        NO      KN/ M     M       KN/ M     M       KN/ M     M       KN/ M"));
  EXPECT_EQ(run.report.find("Net active pressure is negative."), std::string::npos);
}

// Clay at the top with q = 0, c = 20, gamma 18, phi 0 (Ka = 1), H = 5: the
// top is in tension. pb = 90 - 40 = 50, L = 5 * 50 / 90 = THK - 2c/gamma,
// PA4 = 0.5 * 50 * L = 69.44 at Z3 = 5 - L/3 = 4.07.
TEST(LayerPressures, ClayInTensionKeepsTheTriangleBelowZeroPressure) {
  Ground ground;
  ground.layers = {{1, 10.0, 18, 20, 0}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  const PressureLayer& l = state->generator.layers[1];
  const double length = 5 - 40.0 / 18;
  expect_near_rel(l.pa4, 0.5 * 50 * length, 1e-5, "PA4");
  expect_near_rel(l.z3, 5 - length / 3, 1e-5, "Z3");
  EXPECT_EQ(l.pa1 + l.pa2 + l.pa3, 0.0);
  EXPECT_TRUE(has_line(run.report, "         1       0.00   2.50       0.00   3.33       0.00   4.07      69.44"))
      << run.report;
}

TEST(LayerPressures, NetActivePressureBelowZeroIsReported) {
  Ground ground;
  ground.layers = {{1, 10.0, 18, 50, 0}};  // gamma H = 90 < 2c = 100: nothing in compression
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  EXPECT_EQ(state->generator.layers[1].pa4, 0.0);
  EXPECT_NE(run.report.find("\n\n\n     Net active pressure is negative.\n\n"), std::string::npos);
}

// A water table above the excavation over clay only: the water heading,
// no rows, and the drained water pressure flag becomes 1.
TEST(LayerPressures, WaterOverClayWritesTheHeadingWithoutRows) {
  Ground ground;
  ground.dwb = 2;
  ground.layers = {{1, 10.0, 18, 20, 0}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  EXPECT_EQ(state->generator.drained_flag, 1);
  const std::size_t heading = run.report.find("ACTIVE WATER PRESSURE OF EACH LAYER");
  ASSERT_NE(heading, std::string::npos);
  const std::size_t units = run.report.find("        NO      KN/ M   M        KN/ M    M \n\n", heading);
  EXPECT_NE(units, std::string::npos) << run.report.substr(heading);
}

}  // namespace
}  // namespace korvel
