// The pressure diagram and the generated earth pressure file: point list,
// active pressure (Rankine, Ka = tan^2(45 - phi/2)), hydrostatic water with
// two water tables, the uniform-pressure part, and the record count.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/run_stop.h"
#include "pressure/pressure_diagram.h"
#include "support/expect_near_rel.h"
#include "support/pressure_harness.h"

namespace korvel {
namespace {

using testing::GroundLayer;
using testing::Ground;

constexpr double kKa30 = 1.0 / 3;   // tan^2(30 deg)
constexpr double kGammaW = 9.81;
// The engine's degrees-to-radians constant makes Ka differ from 1/3 by
// about 1e-6; values below are compared to 1e-5.
constexpr double kRel = 1e-5;

const PressureColumns& point(const AnalysisState& s, int p) { return s.generator.points[p]; }

// SI, one sand layer 10 m thick, H = 5, dry, no surcharge, wall 10 m:
// 201 points 0.05 m apart; total = Ka gamma z down to 5 m, Ka gamma 5 below.
TEST(PressureDiagram, DrySandGivesTheRankineTriangleThenAConstant) {
  Ground ground;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  ASSERT_FALSE(run.stopped) << run.report;
  EXPECT_EQ(run.count, 201);
  ASSERT_EQ(run.records.size(), 201u);
  for (int p = 1; p <= 201; ++p) {
    const double z = (p - 1) * 0.05;
    EXPECT_NEAR(point(*state, p)[1], z, 1e-12) << "point " << p;
    const double expected = kKa30 * 18 * std::min(z, 5.0);
    if (p > 1) expect_near_rel(point(*state, p)[12], expected, kRel, "column 12");
    EXPECT_NEAR(run.records[static_cast<std::size_t>(p - 1)][1], z, 5e-4 * std::max(z, 1.0));
  }
  // The surface record carries nothing without a uniform pressure.
  EXPECT_EQ(run.file.substr(0, 6), " 201\n ");
  EXPECT_EQ(state->generator.pe, 101);
}

TEST(PressureDiagram, EnglishUnitsGiveOnePointPerInch) {
  Ground ground;
  ground.units = 1;
  ground.ni = 40;
  ground.h_increment = 6;             // 240 in wall
  ground.free_height = 120;
  ground.layers = {{4, 120.0, 0.07, 0, 30}, {4, 240.0, 0.07, 0, 30}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  EXPECT_EQ(run.count, 241);
  EXPECT_EQ(state->generator.n_points, 241);
  EXPECT_DOUBLE_EQ(point(*state, 121)[1], 120.0);
}

TEST(PressureDiagram, ALayerThinnerThanHalfASpacingHasNoPoint) {
  Ground ground;
  ground.layers = {{4, 5.0}, {4, 5.02}, {4, 10.0}};
  auto state = testing::pressure_state(ground);
  testing::run_generator(*state);
  EXPECT_EQ(state->generator.n_points, 1 + 100 + 0 + 100);
}

// Water on both sides: backfill table at 2 m, excavation table at 4 m,
// H = 6. Net water = gamma_w (z - 2) - gamma_w max(0, z - 4), which is
// gamma_w (DWE - DWB) below 4 m. The active pressure uses the buoyant
// weight below 2 m and stays at its value at H below H.
TEST(PressureDiagram, HydrostaticWaterWithTwoWaterTables) {
  Ground ground;
  ground.free_height = 6;
  ground.dwb = 2;
  ground.dwe = 4;
  ground.layers = {{4, 10.0, 20, 0, 30}};
  auto state = testing::pressure_state(ground);
  testing::run_generator(*state);
  const auto sigma = [](double z) { return 20 * std::min(z, 2.0) + (20 - kGammaW) * std::max(0.0, z - 2); };
  for (int p = 2; p <= state->generator.n_points; p += 7) {
    const double z = point(*state, p)[1];
    const double water = kGammaW * std::max(0.0, z - 2) - kGammaW * std::max(0.0, z - 4);
    const double active = kKa30 * sigma(std::min(z, 6.0));
    const std::string at = "z = " + std::to_string(z);
    if (water > 0) expect_near_rel(point(*state, p)[8], water, 1e-12, ("water " + at).c_str());
    expect_near_rel(point(*state, p)[7], active, kRel, ("active " + at).c_str());
    expect_near_rel(point(*state, p)[12], active + point(*state, p)[8], kRel, ("total " + at).c_str());
  }
  EXPECT_EQ(state->generator.drained_flag, 1);  // the water table lies above the excavation
}

// q = 10 on sand: the uniform-pressure part is M Ka q at every point; in a
// clay layer where 2 c sqrt(Ka) > Ka q it is 0.
TEST(PressureDiagram, UniformPressurePart) {
  Ground ground;
  ground.q = 10;
  ground.m = 1.2;
  ground.layers = {{4, 3.0}, {1, 10.0, 18, 20, 0}};
  auto state = testing::pressure_state(ground);
  testing::run_generator(*state);
  for (int p = 2; p <= 61; ++p) expect_near_rel(point(*state, p)[9], 1.2 * kKa30 * 10, kRel, "sand");
  for (int p = 62; p <= 201; ++p) EXPECT_EQ(point(*state, p)[9], 0.0) << p;
  // The surface record: Ka M q in columns 2, 4, 9 and 12, Kp M q in 5.
  const PressureColumns& s = point(*state, 1);
  expect_near_rel(s[2], kKa30 * 1.2 * 10, kRel, "surface 2");
  expect_near_rel(s[12], kKa30 * 1.2 * 10, kRel, "surface 12");
  expect_near_rel(s[5], 3.0 * 1.2 * 10, kRel, "surface 5");
}

// A clay layer whose active pressure is negative at its top (c = 30, no
// surcharge): the active column is the tiny p x 1.0E-12, and with water
// behind the wall the negative part reduces the water column.
TEST(PressureDiagram, NegativeActivePressureFoldsIntoTheWater) {
  Ground ground;
  ground.free_height = 6;
  ground.dwb = 0;
  ground.dwe = 100;
  ground.layers = {{1, 10.0, 18, 30, 0}};
  auto state = testing::pressure_state(ground);
  testing::run_generator(*state);
  // Clay, Ka = 1, not drained: E = (18 - 9.81) z - 60 for z <= H (the
  // undrained water taken out); W = 9.81 z. At z = 1 (point 21): E < 0,
  // W = 9.81 + E.
  const PressureColumns& c = point(*state, 21);
  EXPECT_NEAR(c[1], 1.0, 1e-12);
  EXPECT_DOUBLE_EQ(c[7], 21 * 1.0E-12);
  const double e = (18 - kGammaW) * 1 - 60;
  const double w = kGammaW * 1 + e;  // negative: replaced by the tiny value
  ASSERT_LT(w, 1e-5);
  EXPECT_DOUBLE_EQ(c[8], 21 * 1.0E-12);
  const PressureColumns& deep = point(*state, 121);  // z = 6: E = 8.19*6 - 60 = -10.86
  expect_near_rel(deep[8], kGammaW * 6 + (18 - kGammaW) * 6 - 60, kRel, "water at 6 m");
}

// The count assumes the last layer ends at the wall tip (10 m): a profile
// reaching below the tip has records after the count; one ending above it
// gets the number of its records as its count.
TEST(PressureDiagram, RecordCountAgainstTheWallTip) {
  struct Case {
    double bottom;
    int count;
    std::size_t records;
  };
  const Case cases[] = {{8.0, 161, 161}, {10.0, 201, 201}, {12.0, 201, 241}};
  for (const Case& c : cases) {
    Ground ground;
    ground.layers = {{4, c.bottom}};
    auto state = testing::pressure_state(ground);
    const testing::GeneratorRun run = testing::run_generator(*state);
    EXPECT_EQ(run.count, c.count) << "profile to " << c.bottom;
    EXPECT_EQ(run.records.size(), c.records) << "profile to " << c.bottom;
  }
}

TEST(PressureDiagram, MorePointsThanThePressureTableStopTheRun) {
  Ground ground;
  ground.ni = 400;
  ground.layers = {{4, 100.0}};  // 2001 points
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  EXPECT_TRUE(run.stopped);
  EXPECT_NE(run.report.find("\n     ERROR -- NUMBER OF EARTH PRESSURE POINTS IS 2001, MORE THAN THE "
                            "1999 THE ENGINE CAN HOLD\n"),
            std::string::npos);
  EXPECT_EQ(run.file, "");
}

// Point records: twelve fields of 1X, E10.3.
TEST(PressureDiagram, RecordsAreTwelveExponentFields) {
  Ground ground;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  const testing::GeneratorRun run = testing::run_generator(*state);
  const std::string second = run.file.substr(run.file.find('\n', 6) + 1, 133);
  EXPECT_EQ(second,
            "  0.500E-01  0.300E+00  0.300E+00  0.000E+00  0.270E+01  0.450E+00  0.300E+00"
            "  0.000E+00  0.000E+00  0.000E+00  0.000E+00  0.300E+00\n");
}

}  // namespace
}  // namespace korvel
