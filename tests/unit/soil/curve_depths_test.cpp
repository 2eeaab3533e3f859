// Where generated p-y curves stand: five per p-y layer by default, or one
// at every k-th station below the excavation with the curves of the layer
// boundaries; the curves so placed are those the five-curve default writes
// at the same depth, and the resistance summed over a layer for the
// equivalent depth of the next one integrates more finely as the spacing
// shrinks.
#include "soil/curve_depths.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "soil/py_generation.h"
#include "soil/py_layers.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::GeneratedFile;
using testing::LayerSpec;
using testing::new_state;
using testing::parse_generated_file;
using testing::set_soil_problem;
using testing::soil_values;

LayerSpec clay(double bottom, double c) {
  return {kSoilSoftClay, bottom, soil_values(18, c, 0, 0.01, 0), soil_values(18, c, 0, 0.01, 0)};
}

std::vector<double> curve_depths(const PyGeneration& py) {
  std::vector<double> x;
  for (int k = 1; k <= py.n_curves; ++k) x.push_back(py.curve_depth[k]);
  return x;
}

// SI, H = 5 m, h = 1 m, NI = 20 (depth limit 17 m below the excavation),
// dry, with the layers given (bottoms below the top of the wall).
struct Placed {
  std::vector<double> depths;
  std::vector<int> first, last;  // curve range of each p-y layer
};
Placed place(int spacing, const std::vector<LayerSpec>& layers, double h = 1, int ni = 20) {
  auto state = new_state();
  set_soil_problem(*state, 2, ni, h, 5.0, 2.0, 2.0, 100);
  state->control.curve_spacing = spacing;
  for (const LayerSpec& l : layers) add_soil_layer(*state, l);
  Units io;
  build_py_layers(*state, io);
  Placed p{curve_depths(state->py), {}, {}};
  for (int i = 1; i <= state->py.n_layers; ++i) {
    p.first.push_back(state->py.layers[i].first_curve);
    p.last.push_back(state->py.layers[i].last_curve);
  }
  return p;
}

TEST(PlaceCurves, AtEveryKthStationWithTheLayerBoundaries) {
  struct Case {
    const char* what;
    int spacing;
    std::vector<LayerSpec> layers;
    std::vector<double> depths;
    std::vector<int> first, last;
  } cases[] = {
      {"default: five per layer", 0, {clay(10, 20)}, {0.01, 1.25, 2.5, 3.75, 4.99}, {1}, {5}},
      {"every station; the end stations d inside the layer",
       1,
       {clay(10, 20)},
       {0.01, 1, 2, 3, 4, 4.99},
       {1},
       {6}},
      // Stations 5, 8, 11, ... from the excavation; layer 1 keeps its last
      // station 10 (x = 5) and layer 2 its first, 11 (x = 6); layer 2 is cut
      // at the depth limit, 17 m, its last curve d above it.
      {"every third station, a boundary between stations",
       3,
       {clay(10.5, 20), clay(30, 30)},
       {0.01, 3, 5, 6, 9, 12, 15, 16.99},
       {1, 4},
       {3, 8}},
      // Station 10 on the boundary: the last curve of layer 1 and the first
      // of layer 2, each d inside its own layer.
      {"every fourth station, a boundary on a station",
       4,
       {clay(10, 20), clay(30, 30)},
       {0.01, 4, 4.99, 5.01, 8, 12, 16, 16.99},
       {1, 4},
       {3, 8}},
      // Layer 2 (0.4 to 0.8 m below the excavation) holds no station: its
      // two end curves of the five.
      {"a layer between two stations",
       1,
       {clay(5.4, 20), clay(5.8, 25), clay(9, 30)},
       {0.01, 0.41, 0.79, 1, 2, 3, 3.99},
       {1, 2, 4},
       {1, 3, 7}},
      {"a spacing beyond the wall: the boundary curves alone",
       1000,
       {clay(10, 20), clay(30, 30)},
       {0.01, 4.99, 5.01, 16.99},
       {1, 3},
       {2, 4}},
  };
  for (const Case& c : cases) {
    const Placed p = place(c.spacing, c.layers);
    ASSERT_EQ(p.depths.size(), c.depths.size()) << c.what;
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
      EXPECT_NEAR(p.depths[i], c.depths[i], 1e-12) << c.what << " [" << i << "]";
    }
    EXPECT_EQ(p.first, c.first) << c.what;
    EXPECT_EQ(p.last, c.last) << c.what;
  }
}

TEST(PlaceCurves, EveryStationOfTheLongestWallFitsBesideTheHeldCurves) {
  // NI = 409, h = 0.05 m, H = 0: stations 0..411 (the depth limit 20.55 m
  // cuts the tenth layer) and ten layers, each boundary on a station:
  // 412 + 9 curves, with 200 held curves beside them.
  auto state = new_state();
  set_soil_problem(*state, 2, kMaxIncrements, 0.05, 0.0, 1.0, 1.0, 100);
  state->control.curve_spacing = 1;
  for (int l = 1; l <= 9; ++l) add_soil_layer(*state, clay(l * 2.0, 20 + l));
  add_soil_layer(*state, clay(30, 30));
  state->py.n_held = 200;
  Units io;
  build_py_layers(*state, io);
  EXPECT_EQ(state->py.n_curves, 421);
  EXPECT_EQ(state->py.layers[10].last_curve, 421);
}

TEST(PlaceCurves, MoreCurvesThanTheTablesHoldStopTheRun) {
  // A hand-built state: a strength table reaching far below the depth
  // limit, as no input can make it, so that every station of it would take
  // a curve.
  auto state = new_state();
  set_soil_problem(*state, 2, kMaxIncrements, 0.05, 0.0, 1.0, 1.0, 100);
  state->control.curve_spacing = 1;
  state->frame.control_record_2_line = 3;
  PyGeneration& py = state->py;
  py.end_offset = 0.01;
  py.n_layers = 1;
  py.layers[1].top = 0;
  py.layers[1].bottom = 30;
  py.n_strength = 2;
  py.strength[1].depth = 0;
  py.strength[2].depth = 30;  // stations 0..600
  py.n_held = 5;
  Units io;
  EXPECT_THROW(place_curves(*state, io), RunStop);
  EXPECT_EQ(testing::last_nonblank_lines(io.report.text(), 1).at(0),
            "     ERROR -- INPUT LINE 3: P-Y CURVE SPACING 1 MAKES 601 GENERATED P-Y CURVES BESIDE 5 "
            "HELD ONES, MORE THAN THE 421 GENERATED AND 621 IN ALL THE ENGINE CAN HOLD");
}

// The generated file and report of one soil layer of `type` from H = 5 m
// down to 13 m (x = 0 to 8), h = 1 m, so that the quarter points of the
// five curves, x = 2, 4 and 6, are the stations 7, 9 and 11.
struct Generated {
  GeneratedFile file;
  std::string report;
};
Generated generate(int spacing, const LayerSpec& layer) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 1.0, 1.0, 100);
  state->control.curve_spacing = spacing;
  add_soil_layer(*state, layer);
  Units io;
  generate_py_curves(*state, io);
  return {parse_generated_file(std::string(io.generated_py.text())), io.report.text()};
}

const testing::GeneratedCurve* curve_at(const GeneratedFile& file, double depth) {
  for (const auto& c : file.curves) {
    if (c.depth == depth) return &c;
  }
  return nullptr;
}

TEST(PlaceCurves, ACurveAtAStationIsTheDefaultCurveAtThatDepth) {
  struct Case {
    const char* what;
    LayerSpec layer;
  } cases[] = {
      {"soft clay", {kSoilSoftClay, 13, soil_values(18, 30, 0, 0.01, 0), soil_values(18, 50, 0, 0.01, 0)}},
      {"stiff clay without free water",
       {kSoilStiffClayWithoutFreeWater, 13, soil_values(19, 100, 0, 0.005, 0),
        soil_values(19, 150, 0, 0.005, 0)}},
      {"sand", {kSoilSand, 13, soil_values(19, 0, 32, 0, 16300), soil_values(19, 0, 36, 0, 16300)}},
      {"weak rock",
       {kSoilWeakRock, 13, soil_values(22, 1500, 0, 0.0005, 150000),
        soil_values(22, 2500, 0, 0.0005, 150000)}},
  };
  for (const Case& c : cases) {
    const Generated five = generate(0, c.layer);
    const Generated every = generate(1, c.layer);
    ASSERT_EQ(five.file.curves.size(), 5u) << c.what;
    ASSERT_EQ(every.file.curves.size(), 9u) << c.what << ": stations 5 to 13";
    EXPECT_EQ(every.file.n, 9) << c.what;
    for (double depth : {7.0, 9.0, 11.0}) {
      const auto* a = curve_at(five.file, depth);
      const auto* b = curve_at(every.file, depth);
      ASSERT_TRUE(a != nullptr && b != nullptr) << c.what << " at " << depth;
      EXPECT_EQ(a->p, b->p) << c.what << " at " << depth;
      EXPECT_EQ(a->y, b->y) << c.what << " at " << depth;
    }
  }
}

// Soft clay, c = 20 kPa, 18 kN/m3, b = 2 m, WA = 4 m (not a continuous
// wall), static: within layer 1 (x = 0
// to 5 m) pu = (3 + 0.5 x/b + g x/c) c b = 120 + 46 x kN/m, below the cap
// of 9cb = 360. The layer's resistance sum adds pu at each curve times the
// step from the curve before: a right-end sum of the integral of pu,
// F(x) = 120 x + 23 x^2, from the first curve at x = 0.01 to the last at
// 4.99 (1172.6 kN), too large by 23 dx^2 per step dx.
TEST(PlaceCurves, TheResistanceSumOfALayerIntegratesMoreFinelyAtAFinerSpacing) {
  auto sum_of = [](int spacing, double h, int ni) {
    auto state = new_state();
    set_soil_problem(*state, 2, ni, h, 5.0, 4.0, 2.0, 100);
    state->control.curve_spacing = spacing;
    add_soil_layer(*state, clay(10, 20));
    add_soil_layer(*state, clay(30, 40));
    Units io;
    generate_py_curves(*state, io);
    return std::pair{state->py.layers[1].resistance_sum, state->py.layers[2].equivalent_depth};
  };
  auto pu = [](double x) { return 120 + 46 * x; };
  // Hand sums: the five curves (steps 1.24, 1.25, 1.25, 1.24) and a curve
  // at every metre (steps 0.99, 1, 1, 1, 0.99).
  const double five = pu(1.25) * 1.24 + pu(2.5) * 1.25 + pu(3.75) * 1.25 + pu(4.99) * 1.24;
  const double every_metre = pu(1) * 0.99 + pu(2) + pu(3) + pu(4) + pu(4.99) * 0.99;
  auto integral = [](double x) { return 120 * x + 23 * x * x; };
  const double exact = integral(4.99) - integral(0.01);
  const auto [sum_five, xe_five] = sum_of(0, 1.0, 20);
  const auto [sum_1, xe_1] = sum_of(1, 1.0, 20);
  const auto [sum_quarter, xe_quarter] = sum_of(1, 0.25, 80);
  expect_near_rel(sum_five, five, 1e-12, "five curves");
  expect_near_rel(sum_1, every_metre, 1e-12, "a curve at every metre");
  EXPECT_LT(std::fabs(sum_1 - exact), std::fabs(sum_five - exact)) << "h = 1 against five curves";
  // Right-end sums: the error, 23 dx^2 per step dx, falls in proportion to
  // h: steps 0.24, 0.25 (18 of them), 0.24 against 0.99, 1, 1, 1, 0.99.
  const double error_quarter = 23 * (2 * 0.24 * 0.24 + 18 * 0.25 * 0.25);
  const double error_1 = 23 * (2 * 0.99 * 0.99 + 3);
  expect_near_rel(sum_1 - exact, error_1, 1e-9, "error at h = 1");
  expect_near_rel(sum_quarter - exact, error_quarter, 1e-9, "error at h = 0.25");
  // The equivalent depth of layer 2 (c = 40 kPa) is where the integral of
  // its own pu from 0, 240 xe + 28 xe^2, reaches the sum above: 3.79 m from
  // the five curves (sum 12 % above the integral), 3.73 m at h = 1 (9.7 %),
  // 3.54 m at h = 0.25 (2.4 %), 7 % shallower than the default's.
  auto depth_of_sum = [](double f) { return (-240 + std::sqrt(240.0 * 240 + 4 * 28 * f)) / 56; };
  expect_near_rel(xe_five, depth_of_sum(sum_five), 1e-12, "equivalent depth, five curves");
  expect_near_rel(xe_1, depth_of_sum(sum_1), 1e-12, "equivalent depth, h = 1");
  expect_near_rel(xe_quarter, depth_of_sum(sum_quarter), 1e-12, "equivalent depth, h = 0.25");
  EXPECT_LT(xe_quarter, 0.94 * xe_five);
}

}  // namespace
}  // namespace korvel
