// Where the wall sits on its p-y curves: a curve read at a deflection
// (segments, extension beyond the ends), the ultimate resistance of each
// side, the operating points of a stage and the soil reaction per unit
// length with the toe taken whole. Expected values are worked by hand from
// the points below.
#include "mobilisation.h"

#include <gtest/gtest.h>

#include "support/expect_near_rel.h"

namespace korvel::pages {
namespace {

// A resisting curve as the examples give them: p falls as y grows.
const std::vector<std::array<double, 2>> kCurve = {
    {-3.0, 90.0}, {-1.0, 88.0}, {-0.2, 60.0}, {0.0, 0.0}, {0.2, -80.0}, {0.5, -92.0}, {1.0, -100.0},
};

TEST(Mobilisation, CurveReadAtADeflection) {
  const struct {
    const char* name;
    double u, p;
  } cases[] = {
      {"at a point", 0.2, -80.0},
      {"inside a segment: -80 + (0.1/0.3)(-12)", 0.3, -84.0},
      {"first segment", -2.0, 89.0},
      {"beyond the last point: the last segment extended, -100 - 16 * 0.5", 1.5, -108.0},
      {"before the first point: the first segment extended, 90 + 1 * 1", -4.0, 91.0},
      {"zero", 0.0, 0.0},
      {"just below zero: 60 * 0.05/0.2", -0.05, 15.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expect_near_rel(curve_reaction(kCurve, c.u), c.p, 1e-12, c.name);
  }
  // A segment of zero width gives nothing, as the analysis takes it.
  EXPECT_EQ(curve_reaction({{0.0, 0.0}, {1.0, -5.0}, {1.0, -7.0}, {2.0, -7.0}}, 1.0), -5.0);
  EXPECT_EQ(curve_reaction({{0.0, 1.0}, {0.0, 2.0}}, 3.0), 0.0);
}

TEST(Mobilisation, UltimateResistanceOfEachSide) {
  EXPECT_EQ(side_ultimate(kCurve, true), 100.0);
  EXPECT_EQ(side_ultimate(kCurve, false), 90.0);
  EXPECT_EQ(side_ultimate({{0.0, 0.0}, {1.0, 0.0}}, true), 0.0);
  EXPECT_EQ(side_ultimate({{0.0, 5.0}, {1.0, -3.0}}, false), 0.0);
}

TEST(Mobilisation, OperatingPointsAndReactionPerUnitLength) {
  // Five stations 0.5 m apart; curves at 1.0 m (station 2) and 2.0 m (the
  // toe, station 4), and one below the wall that has no station.
  const std::vector<double> depth = {0.0, 0.5, 1.0, 1.5, 2.0};
  const std::vector<double> deflection = {0.6, 0.45, 0.3, 0.0, -0.5};
  const std::vector<DepthCurve> curves = {{1.0, kCurve}, {2.0, kCurve}, {2.5, kCurve}};
  // The station table as the analysis writes it: half the reaction where
  // the soil ends (here the curve stations 2 and 4), the full value between.
  const std::vector<double> table = {0.0, 0.0, -42.0, -10.0, 35.25};
  const std::vector<OperatingPoint> points =
      operating_points(curves, depth, deflection, table, 0.0);
  ASSERT_EQ(points.size(), 2u);
  EXPECT_EQ(points[0].curve, 0u);
  EXPECT_EQ(points[0].station, 2u);
  EXPECT_EQ(points[0].y, 0.3);
  expect_near_rel(points[0].p, -84.0, 1e-12, "p at station 2");
  EXPECT_TRUE(points[0].excavation_side);
  expect_near_rel(points[0].fraction, 0.84, 1e-12, "84 of 100");
  EXPECT_EQ(points[1].station, 4u);
  EXPECT_FALSE(points[1].excavation_side);
  // -0.5 lies on the segment (-1, 88) to (-0.2, 60): 88 - 28 * 0.5/0.8 = 70.5.
  expect_near_rel(points[1].p, 70.5, 1e-12, "p at the toe");
  expect_near_rel(points[1].fraction, 70.5 / 90.0, 1e-12, "backfill side");

  const std::vector<double> per_length = reaction_per_length(table, points);
  const std::vector<double> expected = {0.0, 0.0, -84.0, -10.0, 70.5};
  for (std::size_t s = 0; s < expected.size(); ++s) {
    expect_near_rel(per_length[s], expected[s], 1e-12, ("station " + std::to_string(s)).c_str());
  }
  // A toe without a curve of its own: the table's half value doubled.
  const std::vector<double> no_toe_curve =
      reaction_per_length(table, operating_points({{1.0, kCurve}}, depth, deflection, table, 0));
  EXPECT_EQ(no_toe_curve.back(), 70.5);
  EXPECT_EQ(no_toe_curve[3], -10.0);
}

// A depth written to two decimals halfway between stations: 1.25 may stand
// for 1.2499 (station 2) or 1.2501 (station 3); the curve goes to the
// station whose table reaction it gives, and a second curve at a station
// already taken is passed over, as the analysis passes it.
TEST(Mobilisation, ACurveDepthBetweenTwoStationsAndTwoCurvesAtOneStation) {
  const std::vector<double> depth = {0.0, 0.5, 1.0, 1.5, 2.0};
  const std::vector<double> deflection = {0.6, 0.45, 0.3, 0.2, 0.1};
  const struct {
    const char* name;
    std::vector<double> table;
    std::size_t station;
  } cases[] = {
      {"the curve's reaction at station 3 (y = 0.2): -80", {0, 0, -10, -80, -5}, 3},
      {"the curve's reaction at station 2 (y = 0.3): -84, halved", {0, 0, -42, -10, -5}, 2},
  };
  for (const auto& c : cases) {
    const std::vector<OperatingPoint> points =
        operating_points({{1.25, kCurve}, {1.49, kCurve}}, depth, deflection, c.table, 0.005);
    ASSERT_EQ(points.size(), c.station == 3 ? 1u : 2u) << c.name;
    EXPECT_EQ(points[0].station, c.station) << c.name;
    EXPECT_EQ(points[0].curve, 0u) << c.name;
  }
}

}  // namespace
}  // namespace korvel::pages
