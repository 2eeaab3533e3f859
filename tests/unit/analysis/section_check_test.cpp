// The bending check of the cross sections on a made-up wall whose moments
// are known: two wall sections, 0 to 5 m (cross section 1) and 5 to 10 m
// (cross section 2), stations 0.5 m apart, M(s) = 10*s*(20 - s) kN-m at
// station s (largest, 1000 kN-m, at station 10, 5 m down, where the two
// sections meet).
#include "analysis/section_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

std::unique_ptr<AnalysisState> made_up_wall(ProblemEnd end) {
  auto state = testing::new_state();
  AnalysisState& s = *state;
  s.control.unit_system = 2;
  s.control.ni = 20;
  s.control.h = 0.5;
  s.control.n_wall_sections = 2;
  s.wall.sections[1] = {0.0, 5.0, 1, 0};
  s.wall.sections[2] = {5.0, 10.0, 2, 0};
  s.frame.analysis_end = end;
  s.results.rows = 21;
  for (int k = 0; k <= 20; ++k) s.results.row_data[k + 1].moment = -10.0 * k * (20 - k);
  return state;
}

TEST(SectionCheck, UtilisationOfEachStationByHand) {
  const struct {
    const char* name;
    std::vector<double> capacities;
    bool made;
    double largest, depth;
    int cross_section;
    double at_station_4;   // |M| = 640 kN-m in cross section 1
    double at_station_16;  // |M| = 640 kN-m in cross section 2
  } cases[] = {
      // At 5 m the two sections meet; the larger utilisation of the two
      // counts: 1000/2000 = 0.5 against 1000/4000.
      {"both sections", {2000, 4000}, true, 0.5, 5.0, 1, 0.32, 0.16},
      {"the lower section weaker", {4000, 1250}, true, 0.8, 5.0, 2, 0.16, 0.512},
      // Only cross section 2 has a capacity: stations of section 1 have
      // none, the shared station takes section 2's.
      {"lower section only", {0, 2000}, true, 0.5, 5.0, 2, 0.0, 0.32},
      {"no capacity", {}, false, 0, 0, 0, 0, 0},
      {"a capacity for a cross section the wall does not use", {0, 0, 100}, false, 0, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    const auto state = made_up_wall(ProblemEnd::closed);
    const SectionCheck check = check_sections(*state, c.capacities);
    ASSERT_EQ(check.made, c.made) << c.name;
    if (!c.made) {
      EXPECT_TRUE(check.utilisation.empty()) << c.name;
      continue;
    }
    expect_near_rel(check.max_utilisation, c.largest, 1e-12, c.name);
    EXPECT_DOUBLE_EQ(check.depth, c.depth) << c.name;
    EXPECT_EQ(check.cross_section, c.cross_section) << c.name;
    ASSERT_EQ(check.utilisation.size(), 21u) << c.name;
    EXPECT_NEAR(check.utilisation[4], c.at_station_4, 1e-12) << c.name;
    EXPECT_NEAR(check.utilisation[16], c.at_station_16, 1e-12) << c.name;
    EXPECT_EQ(check.utilisation[0], 0.0) << c.name;  // no moment at the head
  }
  // A station above the first wall section takes that section: station 1
  // (0.5 m, |M| = 190 kN-m) above a first section that starts at 1 m.
  const auto state = made_up_wall(ProblemEnd::closed);
  state->wall.sections[1].top = 1.0;
  const SectionCheck check = check_sections(*state, std::vector<double>{2000, 4000});
  ASSERT_TRUE(check.made);
  EXPECT_NEAR(check.utilisation[1], 0.095, 1e-12);
}

// Without results (an analysis that did not close or passed the deflection
// limit) there are no moments to check.
TEST(SectionCheck, NotMadeWithoutResults) {
  for (ProblemEnd end : {ProblemEnd::not_closed, ProblemEnd::deflection_limit_exceeded}) {
    const auto state = made_up_wall(end);
    EXPECT_FALSE(check_sections(*state, std::vector<double>{2000, 4000}).made);
  }
  const auto single = made_up_wall(ProblemEnd::single_solve);
  EXPECT_TRUE(check_sections(*single, std::vector<double>{2000, 4000}).made);
}

// English units: depths in feet, capacities in lb-in as the moments.
TEST(SectionCheck, EnglishDepthsInFeet) {
  const auto state = made_up_wall(ProblemEnd::closed);
  state->control.unit_system = 1;
  state->control.h = 6.0;  // in: stations 0.5 ft apart, as the sections in ft
  const SectionCheck check = check_sections(*state, std::vector<double>{2000, 4000});
  ASSERT_TRUE(check.made);
  EXPECT_DOUBLE_EQ(check.depth, 5.0);
  EXPECT_EQ(check.unit_system, 1);
}

}  // namespace
}  // namespace korvel
