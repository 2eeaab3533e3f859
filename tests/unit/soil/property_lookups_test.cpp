// Property lookups of the p-y generator: the strength and weight tables at
// layer boundaries and table ends, the stops beyond them, the overburden
// behind the wall, the sand and silt coefficients, the equivalent depth of
// a second layer for each formula, and the p- and y-multipliers. Expected
// values are worked by hand from the tables and formulas named in each case.
#include "soil/property_lookups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "engine/run_stop.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::lines_of;
using testing::new_state;
using testing::set_soil_problem;
using testing::soil_values;

void add_strength(PyGeneration& py, double depth, double s, double phi, double e50) {
  py.strength[++py.n_strength] = {depth, s, phi, e50, 0, 0};
}

// Two p-y layers: 0..5 with S 10 -> 20, 5..10 with S 30 -> 40.
void two_layer_strength(PyGeneration& py, double lower_top_s = 30, double lower_top_e50 = 0.02) {
  py.n_strength = 0;
  add_strength(py, 0, 10, 0.5, 0.01);
  add_strength(py, 5, 20, 0.5, 0.01);
  add_strength(py, 5, lower_top_s, 0.7, lower_top_e50);
  add_strength(py, 10, 40, 0.7, 0.02);
}

// ------------------------------------------------------ strength table

TEST(StrengthAt, InterpolatesAndTakesTheLowerLayerAtABoundary) {
  auto state = new_state();
  Units io;
  struct Case {
    const char* what;
    double lower_top_s;
    double x;
    double expected;
  } cases[] = {
      {"inside the first layer", 30, 2.5, 15},
      {"table top", 30, 0, 10},
      {"boundary: lower layer's top value", 30, 5, 30},
      {"boundary with no lower value: upper bottom value", 0, 5, 20},
      {"inside the second layer", 30, 7.5, 35},
      {"last table point, no warning", 30, 10, 40},
  };
  for (const Case& c : cases) {
    two_layer_strength(state->py, c.lower_top_s);
    EXPECT_DOUBLE_EQ(strength_at(*state, io, c.x), c.expected) << c.what;
  }
}

TEST(E50AndFrictionAt, MeanOfTheTwoValuesAtABoundary) {
  auto state = new_state();
  Units io;
  struct Case {
    const char* what;
    double lower_top_e50;
    double x;
    double e50, phi;
  } cases[] = {
      {"boundary: mean of both", 0.02, 5, 0.015, 0.6},
      {"boundary, lower E50 missing: upper value", 0, 5, 0.01, 0.6},
      {"inside the first layer", 0.02, 2.5, 0.01, 0.5},
      {"last point", 0.02, 10, 0.02, 0.7},
  };
  for (const Case& c : cases) {
    two_layer_strength(state->py, 30, c.lower_top_e50);
    EXPECT_DOUBLE_EQ(e50_at(*state, c.x), c.e50) << c.what;
    EXPECT_DOUBLE_EQ(friction_angle_at(*state, io, c.x), c.phi) << c.what;
  }
  // Only the lower value given: the lower value.
  two_layer_strength(state->py, 30, 0.02);
  state->py.strength[2].e50 = 0;
  EXPECT_DOUBLE_EQ(e50_at(*state, 5), 0.02);
}

// Beyond the last point: the console warning twice and the stop code (1 for
// the strength, none for the friction angle); nothing on the report.
TEST(StrengthAt, BeyondTheTableWarnsTwiceOnTheConsoleAndStops) {
  auto state = new_state();
  two_layer_strength(state->py);
  struct Case {
    const char* what;
    bool strength;
    int code;
    const char* phrase;
    const char* reason;  // of the stop line the run loop writes
  } cases[] = {
      {"strength", true, 1, "     THE VALUE OF X =  0.1D+02IS BEYOND THE EXTENT OF|",
       "THE P-Y CURVES NEED THE STRENGTH BELOW THE BOTTOM OF THE SOIL PROFILE"},
      {"friction angle", false, 0, "     THE VALUE OF X =  0.1D+02 IS BEYOND THE EXTENT OF|",
       "THE P-Y CURVES NEED THE FRICTION ANGLE BELOW THE BOTTOM OF THE SOIL PROFILE"},
  };
  for (const Case& c : cases) {
    Units io;
    std::ostringstream console;
    io.console = &console;
    int code = -1;
    std::string reason;
    try {
      if (c.strength) {
        strength_at(*state, io, 10.5);
      } else {
        friction_angle_at(*state, io, 10.5);
      }
    } catch (const StopCode& stop) {
      code = stop.code;
      reason = stop.reason;
    }
    EXPECT_EQ(code, c.code) << c.what;
    EXPECT_EQ(reason, c.reason) << c.what;
    const std::string curve = c.strength ? "     THE INPUT STRENGTH CURVE|" : "     THE INPUT PHI CURVE|";
    std::string expected;
    for (int i = 0; i < 2; ++i) {
      expected += "|\n                             **** WARNING ****|\n";
      expected += std::string(c.phrase) + "\n" + curve + "\n";
    }
    std::string shown;
    for (const std::string& line : lines_of(console.str())) shown += line + "|\n";
    EXPECT_EQ(shown, expected) << c.what;
    EXPECT_EQ(io.report.text(), "") << c.what;
  }
}

TEST(AverageStrength, MeanOfTheLinearProfileFromTheLayerTop) {
  auto state = new_state();
  two_layer_strength(state->py);
  Units io;
  struct Case {
    const char* what;
    double x;
    int layer;
    double expected;
  } cases[] = {
      {"mean of 30 .. 35 over the upper half of layer 2", 7.5, 2, 32.5},
      {"at the layer top: the strength there", 5, 2, 30},
      {"at the layer bottom inside the table", 10, 2, 0},
      {"above the table", -1, 1, 0},
      {"mean of 10 .. 14 in layer 1", 2, 1, 12},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(average_strength(*state, io, c.x, c.layer), c.expected) << c.what;
  }
  EXPECT_EQ(io.report.text(), "");
}

TEST(AverageStrength, BeyondTheTableWarnsOnTheReportAndExtendsTheLayer) {
  auto state = new_state();
  two_layer_strength(state->py);
  Units io;
  // Layer 2 extended to 11: S = 42, mean of 30 .. 42 = 36.
  EXPECT_DOUBLE_EQ(average_strength(*state, io, 11, 2), 36);
  EXPECT_EQ(io.report.text(),
            "\n"
            "                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.11E+02IS BEYOND THE EXTENT OF THE/     INPUT CURVE FOR "
            "STRENGTH\n");
}

// ------------------------------------------------------- weight table

TEST(AverageUnitWeight, TrapezoidalMeanFromTheExcavationSurface) {
  auto state = new_state();
  PyGeneration& py = state->py;
  struct Case {
    const char* what;
    std::vector<WeightPoint> table;
    double x;
    double expected;
  } cases[] = {
      {"uniform first layer", {{0, 10}, {4, 10}, {4, 6}, {8, 6}}, 2, 10},
      {"across a step: (4*10 + 2*6)/6", {{0, 10}, {4, 10}, {4, 6}, {8, 6}}, 6, 52.0 / 6},
      {"at the last point: (40 + 24)/8", {{0, 10}, {4, 10}, {4, 6}, {8, 6}}, 8, 8},
      {"at the surface: the first positive weight", {{0, 0}, {2, 4}}, 0, 4},
      {"linear weight 0 -> 4: mean 2 over 0..2", {{0, 0}, {2, 4}}, 2, 2},
      {"above the surface", {{0, 10}, {4, 10}}, -1, 0},
      {"a single point", {{0, 10}}, 0, 0},
  };
  for (const Case& c : cases) {
    py.n_weight = 0;
    for (const WeightPoint& p : c.table) py.weight[++py.n_weight] = p;
    expect_near_rel(average_unit_weight(*state, c.x), c.expected, 1e-14, c.what);
  }
  py.n_weight = 2;
  py.weight[1] = {0, 10};
  py.weight[2] = {2, 10};
  int code = -1;
  std::string reason;
  try {
    average_unit_weight(*state, 2.5);
  } catch (const StopCode& stop) {
    code = stop.code;
    reason = stop.reason;
  }
  EXPECT_EQ(code, 4) << "beyond the weight table";
  EXPECT_EQ(reason, "THE P-Y CURVES NEED THE UNIT WEIGHT BELOW THE BOTTOM OF THE SOIL PROFILE");
}

// ------------------------------------------------------- overburden

TEST(OverburdenAtBackfill, SandBelowTheWaterTableIsSubmerged) {
  auto state = new_state();
  // SI: clay 0..4 (18), sand 4..10 (20), sand 10..12 (19); DWB = 6; q = 10.
  set_soil_problem(*state, 2, 10, 1.0, 3.0, 1.0, 1.0, 6.0);
  state->soil.uniform_pressure = 10;
  add_soil_layer(*state, {1, 4, soil_values(18, 20, 0, 0.01, 0), {}});
  add_soil_layer(*state, {4, 10, soil_values(20, 0, 30, 0, 0), {}});
  add_soil_layer(*state, {4, 12, soil_values(19, 0, 30, 0, 0), {}});
  Units io;
  struct Case {
    const char* what;
    double d;
    double expected;
  } cases[] = {
      {"in the clay: q + 18*3", 3, 64},
      {"sand above the water table: 10 + 72 + 20", 5, 102},
      {"sand below it: 10 + 72 + 80 - 9.81*2", 8, 142.38},
      {"second sand, whole first below DWB: 202 - 9.81*4 + 19 - 9.81*1", 11, 171.95},
      {"at the bottom of the profile", 12, 10 + 72 + 120 - 9.81 * 4 + 38 - 9.81 * 2},
  };
  for (const Case& c : cases) {
    expect_near_rel(overburden_at_backfill(*state, io, c.d), c.expected, 1e-13, c.what);
  }
  EXPECT_EQ(io.report.text(), "");
}

TEST(OverburdenAtBackfill, WithoutSandTheWaterTableDoesNotCount) {
  auto state = new_state();
  set_soil_problem(*state, 1, 10, 12.0, 36.0, 12.0, 12.0, 0.0);
  state->soil.uniform_pressure = 1;
  add_soil_layer(*state, {1, 100, soil_values(0.07, 5, 0, 0.01, 0), {}});
  add_soil_layer(*state, {3, 200, soil_values(0.06, 9, 0, 0.005, 0), {}});
  Units io;
  expect_near_rel(overburden_at_backfill(*state, io, 150), 1 + 7 + 3, 1e-14, "q + 0.07*100 + 0.06*50");
}

TEST(OverburdenAtBackfill, BelowTheProfileWarnsOnTheReportAndStopsWithCode4) {
  auto state = new_state();
  set_soil_problem(*state, 2, 10, 1.0, 3.0, 1.0, 1.0, 6.0);
  add_soil_layer(*state, {1, 12, soil_values(18, 20, 0, 0.01, 0), {}});
  Units io;
  int code = -1;
  std::string reason;
  try {
    overburden_at_backfill(*state, io, 13);
  } catch (const StopCode& stop) {
    code = stop.code;
    reason = stop.reason;
  }
  EXPECT_EQ(code, 4);
  EXPECT_EQ(reason, "THE P-Y CURVES NEED THE UNIT WEIGHT BELOW THE BOTTOM OF THE SOIL PROFILE");
  EXPECT_EQ(io.report.text(),
            "\n"
            "                             **** WARNING ****\n"
            "     THE VALUE OF X = 0.13E+02IS BEYOND THE EXTENT OF/     THE INPUT CURVE FOR UNIT "
            "WEIGHT\n");
}

// ------------------------------------------------ sand and silt coefficients

TEST(SandCoefficient, InterpolatesOnDepthOverWidth) {
  auto state = new_state();
  struct Case {
    const char* what;
    double wa, wp;
    int loading;
    SandCoefficient which;
    double depth;
    double expected;
  } cases[] = {
      {"static A at x/b = 1", 2, 0.5, 1, SandCoefficient::a, 0.5, 2.11},
      {"static A at x/b = 0.75", 2, 0.5, 1, SandCoefficient::a, 0.375, (2.48 + 2.11) / 2},
      {"static A beyond 6: flat", 2, 0.5, 1, SandCoefficient::a, 4, 0.88},
      {"static B at x/b = 0", 2, 0.5, 1, SandCoefficient::b, 0, 2.14},
      {"cyclic B at x/b = 3.5", 2, 0.5, 0, SandCoefficient::b, 1.75, (0.70 + 0.55) / 2},
      {"cyclic A at x/b = 1.5", 2, 0.5, 0, SandCoefficient::a, 0.75, 1.11},
      {"continuous wall: one foot (0.3048 m) for b", 1, 1, 1, SandCoefficient::a, 0.3048, 2.11},
  };
  for (const Case& c : cases) {
    set_soil_problem(*state, 2, 10, 1.0, 3.0, c.wa, c.wp, 100);
    state->soil.loading = c.loading;
    state->py.width_ratio = std::max(1.0, c.wa / c.wp);
    expect_near_rel(sand_coefficient(*state, c.which, c.depth), c.expected, 1e-14, c.what);
  }
}

// --------------------------------------------------- equivalent depth

// A second p-y layer of the given type under a first layer whose resistance
// sum is f; width 0.5, c = 20, average c = 15, g = 8 (SI).
double second_layer_depth(int type, int loading, double f, double phi_degrees = 0) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
  state->soil.loading = loading;
  state->py.width_ratio = 4;
  state->py.n_layers = 2;
  state->py.layers[1] = PyLayer{};
  state->py.layers[1].resistance_sum = f;
  state->py.layers[2] = PyLayer{};
  state->py.layers[2].type = type;
  const double phi = phi_degrees * std::acos(-1.0) / 180;
  const double xe = equivalent_depth(*state, 2, {0.5, 20, 15, 8, phi, 1.0});
  EXPECT_DOUBLE_EQ(state->py.layers[2].equivalent_depth, xe);
  return xe;
}

// Clays: the integral of pu = 3cb + (gb + 0.5c) z = 30 + 14 z up to
// xt = 6cb/(gb + 0.5c) = 30/7 (soft clay) and 9cb = 90 beyond, so
// F = 30 xe + 7 xe^2 up to Ft = 1800/7; cyclic loading: Ft = 0.72 (b g xt^2/3
// + 1.5 xt b c + c xt^2/6) = 108 and 64.8 per unit depth beyond. Stiff clay
// without free water: xt = (9c - 3ca) b / 14 = 67.5/14.
TEST(EquivalentDepth, ClayFormulas) {
  const double quadratic_100 = (std::sqrt(900.0 + 2800.0) - 30) / 14;  // 30 xe + 7 xe^2 = 100
  const double xt_soft = 30.0 / 7;
  const double xt_stiff = 67.5 / 14;
  struct Case {
    const char* what;
    int type, loading;
    double f, expected;
  } cases[] = {
      {"soft clay static, on the quadratic", 1, 1, 100, quadratic_100},
      {"soft clay static, beyond xt", 1, 1, 300, xt_soft + (300 - 1800.0 / 7) / 90},
      {"soft clay cyclic, on the quadratic", 1, 0, 100, quadratic_100},
      {"soft clay cyclic, beyond Ft = 108", 1, 0, 200, xt_soft + (200 - 108) / 64.8},
      {"code 9 is soft clay", 9, 1, 100, quadratic_100},
      {"stiff clay without free water, quadratic", 3, 1, 100, quadratic_100},
      {"stiff clay without free water, beyond xt", 3, 1, 400,
       xt_stiff + (400 - (7 * xt_stiff + 30) * xt_stiff) / 90},
      {"no resistance above: depth 0", 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    expect_near_rel(second_layer_depth(c.type, c.loading, c.f), c.expected, 1e-12, c.what);
  }
}

// Sand and silt, phi = 30 degrees, static: the wedge resistance A(z) g b^2
// ((Kp - Ka) z/b + C (z/b)^2) (plus 3cb + (gb + 0.5c) z for silt) integrated
// from 0 to xe gives F. Reference depths from a fine trapezoidal integration
// (200000 steps) of the same pu; the generator integrates in steps of xt/100
// (sand) or xt/50 (silt), xt = 6.8207 m, so it may differ by up to one step.
TEST(EquivalentDepth, SandAndSiltIntegrateTheWedgeResistance) {
  const double xt = 6.8207351843779636;
  struct Case {
    const char* what;
    int type;
    double f, expected, step;
  } cases[] = {
      {"sand, F = 20", 4, 20, 1.0205994847909468, xt / 100},
      {"silt, F = 200", 5, 200, 2.264723860006058, xt / 50},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(second_layer_depth(c.type, 1, c.f, 30), c.expected, c.step) << c.what;
  }
  // Beyond xt the flow resistance 0.88 Kd g b x (Kd = 28.745, x = 1) carries
  // on from the whole wedge integral (1661.97 by the fine integration; the
  // stepped sum may exceed it by up to one step of the end value,
  // pu(xt) * xt/100 = 47.1, which moves xe by 47.1/101.2 = 0.47).
  const double flow = 0.88 * 28.74512763574927 * 8 * 0.5 * 1.0;
  EXPECT_NEAR(second_layer_depth(4, 1, 3000, 30), xt + (3000 - 1661.9669143692504) / flow, 0.47);
}

// --------------------------------------------------- modification factors

TEST(PMultiplier, AutomaticFactorForCloselySpacedElements) {
  auto state = new_state();
  struct Case {
    const char* what;
    double ratio, d, expected;
  } cases[] = {
      {"WA/b = 2 below the excavation", 2, 6, 0.5292 * std::pow(2.0, 0.5659)},
      {"WA/b = 2 at the excavation", 2, 5, 0.5292 * std::pow(2.0, 0.5659)},
      {"WA/b = 2 above the excavation", 2, 4, 1},
      {"continuous wall", 1.05, 6, 1},
      {"WA/b = 3.1: widely spaced", 3.1, 6, 1},
  };
  for (const Case& c : cases) {
    set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 1.0, 100);
    state->py.width_ratio = c.ratio;
    EXPECT_DOUBLE_EQ(p_multiplier(*state, c.d), c.expected) << c.what;
    EXPECT_DOUBLE_EQ(y_multiplier(*state, c.d), 1) << c.what;
  }
}

TEST(PAndYMultipliers, FactorTableWithAStep) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 1.0, 100);
  state->py.width_ratio = 4;  // no automatic factor
  const PyFactor rows[] = {{100, 0.5, 2.0}, {200, 1.0, 1.0}, {200, 0.8, 3.0}, {300, 0.6, 1.5}};
  state->control.n_py_factors = 4;
  for (int j = 1; j <= 4; ++j) state->stations.py_factors[j] = rows[j - 1];
  struct Case {
    const char* what;
    double d, p, y;
  } cases[] = {
      {"between rows 1 and 2", 150, 0.75, 1.5},
      {"at the first row", 100, 0.5, 2.0},
      {"at a step: the lower row", 200, 0.8, 3.0},
      {"at the last row", 300, 0.6, 1.5},
      {"above the table", 50, 1, 1},
      {"below the table", 350, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(p_multiplier(*state, c.d), c.p) << c.what;
    EXPECT_DOUBLE_EQ(y_multiplier(*state, c.d), c.y) << c.what;
  }
}

TEST(PAndYMultipliers, OneRowLeavesBothAtOneAndTheCombineFlagMultiplies) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 1.0, 100);
  state->py.width_ratio = 2;
  const double fa = 0.5292 * std::pow(2.0, 0.5659);
  state->control.n_py_factors = 1;
  state->stations.py_factors[1] = {6, 0.5, 2.0};
  EXPECT_DOUBLE_EQ(p_multiplier(*state, 6), 1) << "one row, no combine";
  EXPECT_DOUBLE_EQ(y_multiplier(*state, 6), 1) << "one row";
  state->stations.py_combination = 1;
  EXPECT_DOUBLE_EQ(p_multiplier(*state, 6), fa) << "one row, combined with the automatic factor";
  state->control.n_py_factors = 2;
  state->stations.py_factors[2] = {10, 1.0, 1.0};
  EXPECT_DOUBLE_EQ(p_multiplier(*state, 8), fa * 0.75) << "combined, interpolated";
}

}  // namespace
}  // namespace korvel
