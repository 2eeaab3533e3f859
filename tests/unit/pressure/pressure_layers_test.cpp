// The pressure layers of the earth pressure generator: the split at the
// free height and the backfill water table, the effective overburden, and
// the Rankine coefficients against their closed forms.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include "pressure/pressure_layers.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

constexpr int kSi = 2;

// A profile of sand layers with the given thicknesses (and unit weights of
// 18), free height h and backfill water table dwb.
std::unique_ptr<AnalysisState> profile(std::vector<double> thicknesses, double h, double dwb) {
  auto state = testing::new_state();
  SoilProfile& s = state->soil;
  s.free_height = h;
  s.dwb = dwb;
  s.dwe = dwb;
  s.active_factor = 1.0;
  s.n_layers = static_cast<int>(thicknesses.size());
  for (int j = 1; j <= s.n_layers; ++j) {
    s.layers[j].type = 4;
    s.layers[j].thickness = thicknesses[static_cast<std::size_t>(j - 1)];
    s.layers[j].top = {18.0, 0.0, 30.0, 0.0, 0.0, 0.0};
  }
  return state;
}

struct SplitCase {
  const char* name;
  std::vector<double> thicknesses;
  double h, dwb;
  std::vector<double> tops;   // ZTOP of every pressure layer
  std::vector<double> thks;   // THK of every pressure layer
  int excavation_layer, water_table_layer;
};

TEST(PressureLayers, SplitAtTheFreeHeightAndTheWaterTable) {
  const SplitCase cases[] = {
      {"layers 3, 4, 20 with DWB 5 and H 10", {3, 4, 20}, 10, 5,
       {0, 3, 5, 7, 10}, {3, 2, 2, 3, 17}, 5, 3},
      {"H equal to DWB: one split", {10}, 4, 4, {0, 4}, {4, 6}, 2, 2},
      {"water table at the surface splits nothing", {10}, 4, 0, {0, 4}, {4, 6}, 2, 1},
      {"water table below the profile", {3, 7}, 5, 20, {0, 3, 5}, {3, 2, 5}, 3, 0},
      {"a boundary within 1.0E-5 of H makes no sliver", {5.000004, 5}, 5, 20,
       {0, 5.000004}, {5.000004, 5}, 2, 0},
  };
  for (const SplitCase& c : cases) {
    auto state = profile(c.thicknesses, c.h, c.dwb);
    PressureGenerator& g = state->generator;
    build_pressure_layers(state->soil, kSi, g);
    ASSERT_EQ(g.nsub, static_cast<int>(c.tops.size())) << c.name;
    for (int k = 1; k <= g.nsub; ++k) {
      EXPECT_NEAR(g.layers[k].ztop, c.tops[static_cast<std::size_t>(k - 1)], 1e-12) << c.name << " " << k;
      EXPECT_NEAR(g.layers[k].thk, c.thks[static_cast<std::size_t>(k - 1)], 1e-12) << c.name << " " << k;
    }
    EXPECT_EQ(g.excavation_layer, c.excavation_layer) << c.name;
    EXPECT_EQ(g.water_table_layer, c.water_table_layer) << c.name;
    EXPECT_FALSE(g.overflow) << c.name;
  }
}

TEST(PressureLayers, TwentyLayersAndTwoSplitsOverflowTheTable) {
  std::vector<double> twenty(20, 1.0);
  auto state = profile(twenty, 2.5, 7.5);
  build_pressure_layers(state->soil, kSi, state->generator);
  EXPECT_TRUE(state->generator.overflow);
  EXPECT_EQ(state->generator.nsub, 21);

  auto fits = profile(std::vector<double>(20, 1.0), 2.5, 20.0);  // 21 layers: they fit
  build_pressure_layers(fits->soil, kSi, fits->generator);
  EXPECT_FALSE(fits->generator.overflow);
  EXPECT_EQ(fits->generator.nsub, 21);
}

// Overburden of the five-layer example: 18 kN/m^3 throughout, water table
// at 5, so sigma' = 18 z above it and 18 z - 9.81 (z - 5) below.
TEST(PressureLayers, EffectiveOverburdenBelowTheWaterTable) {
  auto state = profile({3, 4, 20}, 10, 5);
  PressureGenerator& g = state->generator;
  build_pressure_layers(state->soil, kSi, g);
  state->soil.uniform_pressure = 0;
  compute_effective_overburden(g);
  const double tops[] = {0, 3, 5, 7, 10};
  for (int k = 1; k <= 5; ++k) {
    const double z = tops[k - 1];
    const double expected = 18 * z - (z >= 5 ? 9.81 * (z - 5) : 0.0);
    EXPECT_NEAR(g.layers[k].sigv, expected, 1e-9) << "layer " << k;
    EXPECT_EQ(g.layers[k].submerged, z >= 5) << "layer " << k;
  }
}

TEST(PressureLayers, UniformPressureStartsTheOverburden) {
  auto state = profile({4, 6}, 4, 20);
  state->soil.uniform_pressure = 10;
  PressureGenerator& g = state->generator;
  build_pressure_layers(state->soil, kSi, g);
  compute_effective_overburden(g);
  EXPECT_DOUBLE_EQ(g.layers[1].sigv, 10.0);
  EXPECT_DOUBLE_EQ(g.layers[2].sigv, 10.0 + 4 * 18);
}

TEST(PressureLayers, UndrainedLayersWithAnOptionalCoefficientKeepTheTotalStress) {
  auto state = profile({4, 6}, 4, 2);
  state->soil.layers[2].type = 1;               // clay: not drained
  state->soil.layers[2].top.sixth = 0.6;
  PressureGenerator& g = state->generator;
  build_pressure_layers(state->soil, kSi, g);
  compute_effective_overburden(g);
  keep_total_stress_of_optional_layers(g);
  // layers: 0-2 sand, 2-4 sand, 4-10 clay with its coefficient
  EXPECT_NEAR(g.layers[2].sigv, 36.0, 1e-12);   // effective: 36 - 0
  EXPECT_NEAR(g.layers[3].sigv, 72.0, 1e-12);   // total kept
}

double deg(double d) { return d * std::numbers::pi / 180; }

// Rankine: Ka = tan^2(45 - phi/2), Kp = tan^2(45 + phi/2), K0 = 1 - sin phi;
// for a backfill slope beta < phi,
// Ka = cos b (cos b - sqrt(cos^2 b - cos^2 phi)) / (cos b + sqrt(cos^2 b - cos^2 phi)).
// The engine turns degrees into radians with 57.2958 deg/rad, so the
// closed forms with pi agree to about 1e-6.
struct CoefficientCase {
  const char* name;
  double phi, slope, optional;
  int option;
  double ka_table, ka_used, sqrt_ka_used, kp, k0;
  bool warning;
};

TEST(PressureLayers, RankineCoefficientsAgainstTheClosedForms) {
  const double b = deg(20), p = deg(30);
  const double root = std::sqrt(std::cos(b) * std::cos(b) - std::cos(p) * std::cos(p));
  const double ka_sloping = std::cos(b) * (std::cos(b) - root) / (std::cos(b) + root);
  const CoefficientCase cases[] = {
      {"level backfill, phi 30", 30, 0, 0, 2, 1.0 / 3, 1.0 / 3, std::sqrt(1.0 / 3), 3.0, 0.5, false},
      {"sloping backfill 20, phi 30", 30, 20, 0, 2, ka_sloping, ka_sloping, std::sqrt(ka_sloping),
       3.0, 0.5, false},
      {"negative slope counts by its size", 30, -20, 0, 2, ka_sloping, ka_sloping,
       std::sqrt(ka_sloping), 3.0, 0.5, false},
      {"slope equal to phi: level value and a warning", 30, 30, 0, 2, 1.0 / 3, 1.0 / 3,
       std::sqrt(1.0 / 3), 3.0, 0.5, true},
      {"clay, phi 0", 0, 0, 0, 2, 1, 1, 1, 1, 1, false},
      {"optional coefficient 0.5", 30, 0, 0.5, 2, 1.0 / 3, 0.5, 0, 3.0, 0.5, false},
      {"option 5 takes the optional coefficient even when 0", 30, 0, 0, 5, 1.0 / 3, 0,
       std::sqrt(1.0 / 3), 3.0, 0.5, false},
  };
  // The textbook value for phi 30 and a 20 degree slope.
  expect_near_rel(ka_sloping, 0.4142, 1e-4, "Ka sloping");
  for (const CoefficientCase& c : cases) {
    auto state = profile({10}, 5, 20);
    state->soil.layers[1].top.friction_angle = c.phi;
    state->soil.layers[1].top.sixth = c.optional;
    PressureGenerator& g = state->generator;
    build_pressure_layers(state->soil, kSi, g);
    compute_coefficients(g, c.slope, c.option);
    const PressureLayer& above = g.layers[1];
    expect_near_rel(above.ka_rankine, c.ka_table, 2e-6, c.name);
    expect_near_rel(above.ka, c.ka_used, 2e-6, c.name);
    expect_near_rel(above.sqrt_ka, c.sqrt_ka_used, 2e-6, c.name);
    expect_near_rel(above.kp, c.kp, 2e-6, c.name);
    expect_near_rel(above.k0, c.k0, 2e-6, c.name);
    EXPECT_EQ(above.slope_warning, c.warning) << c.name;
    EXPECT_FALSE(g.layers[2].slope_warning) << c.name << ": the layer below H never warns";
  }
}

TEST(PressureLayers, RockHasNoOptionalCoefficient) {
  auto state = profile({10}, 5, 20);
  state->soil.layers[1].type = 6;
  state->soil.layers[1].top.sixth = 40;  // rock quality designation
  build_pressure_layers(state->soil, kSi, state->generator);
  EXPECT_EQ(state->generator.layers[1].optk, 0.0);
  EXPECT_TRUE(state->generator.layers[1].drained);
}

}  // namespace
}  // namespace korvel
