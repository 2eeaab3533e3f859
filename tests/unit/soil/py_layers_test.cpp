// Building the p-y layers: which soil layers become p-y layers, the weight
// table with the backfill water table, the strength table with the
// generation depth limit, and the five curve depths of each layer.
#include "soil/py_layers.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::LayerSpec;
using testing::new_state;
using testing::set_soil_problem;
using testing::soil_values;

// Layer specs with unit weight 18 and the given strengths at top and bottom.
LayerSpec layer(int type, double bottom, double s_top, double s_bottom) {
  // The top set gives phi 30, E50 0.01 and k 50, and the bottom set gives phi 40, E50 0.02 and k
  // 60, so a test can tell which end a table value came from.
  return {type, bottom, soil_values(18, s_top, 30, 0.01, 50),
          soil_values(18, s_bottom, 40, 0.02, 60)};
}

// The generation tables are indexed from 1, so each collector walks 1..n and ignores slot 0.
std::vector<double> weight_depths(const PyGeneration& py) {
  std::vector<double> d;
  for (int j = 1; j <= py.n_weight; ++j) d.push_back(py.weight[j].depth);
  return d;
}
std::vector<double> weights(const PyGeneration& py) {
  std::vector<double> w;
  for (int j = 1; j <= py.n_weight; ++j) w.push_back(py.weight[j].weight);
  return w;
}
std::vector<double> curve_depths(const PyGeneration& py) {
  std::vector<double> x;
  for (int k = 1; k <= py.n_curves; ++k) x.push_back(py.curve_depth[k]);
  return x;
}

// The size check is an ASSERT so that a length mismatch stops before indexing past either vector;
// values must match to an absolute 1e-12.
void expect_all_near(const std::vector<double>& actual, const std::vector<double>& expected,
                     const char* what) {
  ASSERT_EQ(actual.size(), expected.size()) << what;
  for (std::size_t i = 0; i < actual.size(); ++i) {
    EXPECT_NEAR(actual[i], expected[i], 1e-12) << what << " [" << i << "]";
  }
}

// SI, H = 5 m, wall tip 20 m (Lmax = 17 m), dry unless DWB is given.
struct Built {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
};
// With h = 1 and the extra 2, Lmax = ni + 2 - 5, so the default ni = 20 gives 17 m. The default
// DWB of 100 puts the water table below every layer.
void build(Built& b, std::initializer_list<LayerSpec> layers, double dwb = 100, int ni = 20) {
  set_soil_problem(*b.state, 2, ni, 1.0, 5.0, 2.0, 0.5, dwb);
  for (const LayerSpec& l : layers) add_soil_layer(*b.state, l);
  build_py_layers(*b.state, b.io);
}

TEST(BuildPyLayers, ALayerEndingAtTheExcavationIsSkipped) {
  Built b;
  // The first layer ends at H = 5, so nothing of it lies below the excavation. The second becomes
  // p-y layer 1, from 0 to 10 below the excavation, with curves 0.01 inside each end and at 2.5, 5
  // and 7.5.
  build(b, {layer(1, 5, 10, 10), layer(1, 15, 20, 30)});
  const PyGeneration& py = b.state->py;
  ASSERT_EQ(py.n_layers, 1);
  EXPECT_EQ(py.layers[1].top, 0);
  EXPECT_EQ(py.layers[1].bottom, 10);
  EXPECT_EQ(py.layers[1].k, 50) << "k of the top set";
  EXPECT_EQ(py.layers[1].first_curve, 1);
  EXPECT_EQ(py.layers[1].last_curve, 5);
  expect_all_near(curve_depths(py), {0.01, 2.5, 5, 7.5, 9.99}, "curve depths");
  expect_all_near(weight_depths(py), {0, 10}, "weight depths");
  ASSERT_EQ(py.n_strength, 2);
  EXPECT_EQ(py.strength[1].strength, 20);
  EXPECT_EQ(py.strength[2].strength, 30);
  expect_near_rel(py.strength[1].friction, 30 * 3.1416 / 180, 1e-15, "radians with pi = 3.1416");
  EXPECT_EQ(py.strength[2].k, 50) << "the layer's k at both points";
  EXPECT_DOUBLE_EQ(py.depth_limit, 17);
  EXPECT_DOUBLE_EQ(py.end_offset, 0.01);
}

// DWB is measured from the wall top, so 8 lies 3 below the excavation; effective weight is 18 -
// 9.81 = 8.19.
TEST(BuildPyLayers, WaterTableInTheWeightTable) {
  struct Case {
    const char* what;
    double dwb;
    std::vector<double> depths, weights;
  } cases[] = {
      {"dry", 100, {0, 10}, {18, 18}},
      {"at the top of the p-y layer: effective from the top", 5, {0, 10}, {8.19, 8.19}},
      {"at its bottom: total weight", 15, {0, 10}, {18, 18}},
      {"inside the last layer: two extra effective points", 8, {0, 3, 3, 10}, {18, 18, 8.19, 8.19}},
  };
  for (const Case& c : cases) {
    Built b;
    build(b, {layer(1, 15, 20, 20)}, c.dwb);
    expect_all_near(weight_depths(b.state->py), c.depths, c.what);
    expect_all_near(weights(b.state->py), c.weights, c.what);
  }
}

// DWB = 7 falls 2 m into the upper p-y layer (0 to 5). That layer's bottom point moves up to 2
// rather than adding points, and the lower layer is effective at both ends.
TEST(BuildPyLayers, WaterTableInsideAnUpperLayerMovesItsBottomPoint) {
  Built b;
  build(b, {layer(1, 10, 20, 20), layer(1, 15, 20, 20)}, 7);
  expect_all_near(weight_depths(b.state->py), {0, 2, 5, 10}, "depths");
  expect_all_near(weights(b.state->py), {18, 18, 8.19, 8.19}, "weights");
}

TEST(BuildPyLayers, TheDepthLimitTruncatesALayerAndEndsTheCurves) {
  Built b;
  // NI = 10, h = 1: Lmax = 10 + 2 - 5 = 7, inside the second p-y layer
  // (5 .. 15); a third layer below makes weight points only.
  build(b, {layer(1, 5, 1, 1), layer(1, 10, 10, 20), layer(1, 20, 30, 50), layer(1, 30, 60, 70)},
        100, 10);
  const PyGeneration& py = b.state->py;
  EXPECT_EQ(py.n_layers, 2);
  ASSERT_EQ(py.n_strength, 4);
  // Lmax = 7 is 2 m into the second p-y layer (5 to 15), so its bottom strength point is taken 0.2
  // of the way down. The curves fill only 5 to 7: 5.01, 5.5, 6, 6.5 and 6.99.
  EXPECT_DOUBLE_EQ(py.strength[4].depth, 7);
  EXPECT_DOUBLE_EQ(py.strength[4].strength, 34) << "30 + 0.2 * (50 - 30)";
  expect_near_rel(py.strength[4].friction, 32 * 3.1416 / 180, 1e-14, "30 + 0.2 * 10 degrees");
  EXPECT_DOUBLE_EQ(py.strength[4].e50, 0.012);
  expect_all_near(curve_depths(py), {0.01, 1.25, 2.5, 3.75, 4.99, 5.01, 5.5, 6, 6.5, 6.99},
                  "curve depths");
  expect_all_near(weight_depths(py), {0, 5, 5, 15, 15, 25}, "weight points of every layer");
}

TEST(BuildPyLayers, NoSoilBelowTheExcavation) {
  Built b;
  // Both layers end at or above H = 5, so all four counts stay zero.
  build(b, {layer(1, 4, 10, 10), layer(1, 5, 10, 10)});
  EXPECT_EQ(b.state->py.n_layers, 0);
  EXPECT_EQ(b.state->py.n_weight, 0);
  EXPECT_EQ(b.state->py.n_strength, 0);
  EXPECT_EQ(b.state->py.n_curves, 0);
}

TEST(BuildPyLayers, TenLayersFillTheTables) {
  Built b;
  // Lmax = 60 + 2 - 5 = 57 m lies below all ten 5 m layers. DWB 52.5 lies 47.5 below the
  // excavation, inside the last layer (45 to 50).
  set_soil_problem(*b.state, 2, 60, 1.0, 5.0, 2.0, 0.5, 52.5);
  add_soil_layer(*b.state, layer(1, 5, 1, 1));
  for (int l = 1; l <= 10; ++l) add_soil_layer(*b.state, layer(1, 5 + 5 * l, 20, 20));
  build_py_layers(*b.state, b.io);
  const PyGeneration& py = b.state->py;
  EXPECT_EQ(py.n_layers, 10);
  EXPECT_EQ(py.n_strength, 20);
  EXPECT_EQ(py.n_weight, 22) << "the water table splits the last layer";
  EXPECT_EQ(py.n_curves, 50);
  EXPECT_DOUBLE_EQ(py.weight[22].depth, 50);
}

TEST(BuildPyLayers, EnglishUnitsTakeATenthOfAnInchAsTheEndOffset) {
  Built b;
  // Here the fifth argument is 24 and h is 12, so 480 + 24 - 120 gives 384 in. The one layer (0 to
  // 480) is cut there, with curves at the quarter points of 384.
  set_soil_problem(*b.state, 1, 40, 12.0, 120.0, 24.0, 12.0, 1000);
  add_soil_layer(*b.state, layer(1, 600, 5, 5));
  build_py_layers(*b.state, b.io);
  // Lmax = 480 + 24 - 120 = 384 in.
  expect_all_near(curve_depths(b.state->py), {0.1, 96, 192, 288, 383.9}, "curve depths");
}

}  // namespace
}  // namespace korvel
