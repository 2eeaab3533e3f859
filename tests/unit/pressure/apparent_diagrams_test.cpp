// Apparent pressure diagrams against the textbook trapezoids: the area of
// the trapezoid is 1.3 times the resultant, so for sand with supports near
// the top and the excavation level it is Peck's rectangle 0.65 Ka gamma H;
// for soft clay (option 5) it rises over the top quarter to Ka gamma H.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pressure/apparent_diagrams.h"
#include "support/expect_near_rel.h"
#include "support/pressure_harness.h"

namespace korvel {
namespace {

using testing::Ground;

// The file holds E10.3 values: three significant digits.
constexpr double kFileRel = 5e-3;

struct ShapeCase {
  const char* name;
  int supports;
  double top, bottom;
  int option, first_type;
  double a, c, f, peak_factor;
};

TEST(ApparentDiagrams, ShapeBySupports) {
  const double h = 8;
  const ShapeCase cases[] = {
      {"three supports at 2, 4, 6", 3, 2, 6, 3, 4, 4.0 / 3, 8 - 4.0 / 3, 4.0 / 3, 1.3 / (8 - 4.0 / 3)},
      {"one support at 2", 1, 2, 2, 3, 4, 4.0 / 3, 4, 4, 1.95 / 8},
      {"no support", 0, 0, 0, 3, 4, 0, 8.0 / 3, 16.0 / 3, 0},
      {"option 5 on soft clay", 3, 2, 6, 5, 1, 2, 8, 0, 1.3 / (8 - 4.0 / 3)},
      {"option 3 on soft clay keeps the support shape", 3, 2, 6, 3, 1, 4.0 / 3, 8 - 4.0 / 3,
       4.0 / 3, 1.3 / (8 - 4.0 / 3)},
  };
  for (const ShapeCase& c : cases) {
    const ApparentShape s = apparent_shape(c.supports, c.top, c.bottom, h, c.option, c.first_type);
    EXPECT_NEAR(s.rise, c.a, 1e-12) << c.name;
    EXPECT_NEAR(s.plateau_end, c.c, 1e-12) << c.name;
    EXPECT_NEAR(s.fall, c.f, 1e-12) << c.name;
    EXPECT_NEAR(s.peak_factor, c.peak_factor, 1e-12) << c.name;
  }
}

// The trapezoid of supports at H1 and Hn encloses 1.3 R whatever the
// supports: integrate it numerically.
TEST(ApparentDiagrams, TheTrapezoidCarriesOnePointThreeTimesTheResultant) {
  const double h = 10;
  const double supports[][2] = {{1, 9}, {2.5, 6}, {0.3, 9.9}};
  for (const auto& sup : supports) {
    const ApparentShape s = apparent_shape(2, sup[0], sup[1], h, 3, 4);
    const double r = 100;
    const double peak = s.peak_factor * r;
    double area = 0;
    const int n = 100000;
    for (int i = 0; i < n; ++i) area += apparent_value(s, peak, (i + 0.5) * h / n) * h / n;
    expect_near_rel(area, 1.3 * r, 1e-6, "area");
  }
}

// Option 3, dry sand (Ka = 1/3, gamma 18), H = 6, two supports at 0 and 6:
// the diagram is Peck's rectangle 0.65 Ka gamma H = 23.4 from the top to H
// (the running resultant sums the points with the trapezoid rule, hence a
// small difference from 0.5 Ka gamma H^2). Below H the points stay as
// computed, the point at H written twice.
TEST(ApparentDiagrams, Option3SandIsPecksRectangle) {
  Ground ground;
  ground.option = 3;
  ground.free_height = 6;
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  StationModel& st = state->stations;
  st.support_count = 2;
  st.top_support_depth = 0;
  st.bottom_support_depth = 6;
  const testing::GeneratorRun run = testing::run_generator(*state);
  const auto& records = run.records;
  ASSERT_EQ(records.size(), 202u);  // 201 points, the one at H twice
  EXPECT_EQ(run.count, 201);
  const double peck = 0.65 / 3 * 18 * 6;
  for (int i = 2; i <= 121; i += 17) {
    const auto& r = records[static_cast<std::size_t>(i - 1)];
    expect_near_rel(r[11], peck, kFileRel, "column 11");
    expect_near_rel(r[12], r[11], kFileRel, "column 12: no surcharge, no water");
  }
  // The second record at H: the computed active pressure Ka gamma H = 36.
  EXPECT_NEAR(records[121][1], 6.0, 5e-3);
  expect_near_rel(records[121][12], 36, kFileRel, "computed at H");
}

// Option 5 over soft clay: column 11 rises over H/4 to pe5 = Ka gamma H M
// and stays there down to H; the optional coefficient is Ka.
TEST(ApparentDiagrams, Option5SoftClayRisesOverTheTopQuarter) {
  Ground ground;
  ground.option = 5;
  ground.free_height = 8;
  ground.layers = {{1, 12.0, 18, 20, 0, 0.4}};
  ground.ni = 48;
  auto state = testing::pressure_state(ground);
  state->stations.support_count = 3;
  state->stations.top_support_depth = 2;
  state->stations.bottom_support_depth = 6;
  const testing::GeneratorRun run = testing::run_generator(*state);
  const auto& records = run.records;
  const double pe5 = 0.4 * 18 * 8;
  for (int p = 2; p <= 161; p += 9) {
    const auto& r = records[static_cast<std::size_t>(p - 1)];
    const double z = (p - 1) * 0.05;
    const double expected = z < 2 ? pe5 * z / 2 : pe5;
    expect_near_rel(r[11], expected, kFileRel, "column 11");
    EXPECT_EQ(r[8], 0.0);
  }
  // Below H: column 11 is 0 and the water is folded into column 7.
  const auto& below = records[200];
  EXPECT_EQ(below[11], 0.0);
  EXPECT_EQ(below[8], 0.0);
}

// Supports listed deepest first, the first at least twice the free height
// below the last (here 16 against 2, H = 6): 1.3/(H - (H - Hn + H1)/3)
// divides by zero or goes negative. The run stops with a message instead
// of writing an infinite pressure into the generated file.
TEST(ApparentDiagrams, SupportsThatGiveNoDiagramStopTheRun) {
  Ground ground;
  ground.option = 3;
  ground.free_height = 6;
  ground.ni = 80;
  ground.layers = {{4, 20.0}};
  for (const double first : {14.0, 16.0}) {
    auto state = testing::pressure_state(ground);
    state->stations.support_count = 2;
    state->stations.top_support_depth = first;
    state->stations.bottom_support_depth = 2;
    const testing::GeneratorRun run = testing::run_generator(*state);
    EXPECT_TRUE(run.stopped) << first;
    EXPECT_TRUE(run.report.ends_with("     ERROR -- SUPPORTS AT DEPTHS " +
                                     std::string(first == 14 ? "1.400E+01" : "1.600E+01") +
                                     " (FIRST) AND 2.000E+00 (LAST) GIVE NO APPARENT PRESSURE "
                                     "DIAGRAM FOR A FREE HEIGHT OF 6.000E+00\n"))
        << run.report.substr(run.report.size() > 300 ? run.report.size() - 300 : 0);
  }
}

}  // namespace
}  // namespace korvel
