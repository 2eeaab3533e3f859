// Physical invariants of every example under examples/, on every problem
// with results, as the tool reads them from the plot data file: the wall
// is in equilibrium, and no soil reaction exceeds the largest resistance of
// the curves it was taken from. They hold for any input, so a new example
// is checked the day it is added.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"
#include "support/tool_stages.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

// The names of the examples: the folders of examples/ that hold an input
// of their own name.
std::vector<std::string> example_names() {
  std::vector<std::string> names;
  for (const fs::directory_entry& e :
       fs::directory_iterator(std::string(KORVEL_SOURCE_DIR) + "/examples")) {
    const std::string name = e.path().filename().string();
    if (fs::exists(e.path() / (name + ".dat"))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The plot data file writes each value with five significant digits
// (E13.4): half a unit of the last is 5e-5 of the value.
constexpr double kPrinted = 5e-5;

// Equilibrium of the wall. The net force of a station is everything that
// acts on it: earth pressure and other loads, soil reaction, tie back and
// restraint forces. Nothing else holds the wall, so their sum and their
// moment about the tip vanish, up to the printing of each net force (the
// bound is that rounding summed over the stations). The net forces are the
// second difference of the moments, so the two sums are the shear and the
// moment the solution leaves beyond the top and the tip: what this checks
// is that both ends of the wall carry nothing the results do not show.
void expect_equilibrium(const pages::Stage& s) {
  const std::size_t n = s.depth.size();
  const double tip = s.depth.back();
  double force = 0, moment = 0, force_rounding = 0, moment_rounding = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double f = s.net_force[i];
    const double arm = tip - s.depth[i];
    force += f;
    moment += arm * f;
    force_rounding += kPrinted * std::fabs(f);
    moment_rounding += kPrinted * std::fabs(arm * f);
  }
  EXPECT_GT(force_rounding, 0.0) << "a wall without forces";
  EXPECT_LE(std::fabs(force), force_rounding) << "sum of the net forces";
  EXPECT_LE(std::fabs(moment), moment_rounding) << "their moment about the tip";
}

// The largest |p| of a curve.
double largest_resistance(const pages::DepthCurve& c) {
  double most = 0;
  for (const auto& point : c.points) most = std::max(most, std::fabs(point[1]));
  return most;
}

// The soil reaction of a station is taken from the curve at its depth, or
// interpolated in depth between the curves above and below it; beyond the
// first or last curve it is that curve's. A curve never gives more than
// its largest |p| (generated curves are flat beyond their last point; the
// examples' user curves are not reached beyond theirs), so neither does
// the reaction. Returns the number of stations checked.
int expect_reactions_within_curves(const pages::Stage& s) {
  if (s.curves.empty()) return 0;
  // Depths of the curves as the tool gives them (ft or m): to within a
  // thousandth of the smallest spacing of the stations.
  const double tolerance = 1e-3 * (s.depth[1] - s.depth[0]);
  int checked = 0;
  for (std::size_t i = 0; i < s.depth.size(); ++i) {
    const double d = s.depth[i];
    const pages::DepthCurve* above = nullptr;
    const pages::DepthCurve* below = nullptr;
    for (const pages::DepthCurve& c : s.curves) {
      if (c.depth <= d + tolerance && (above == nullptr || c.depth >= above->depth)) above = &c;
      if (c.depth >= d - tolerance && (below == nullptr || c.depth < below->depth)) below = &c;
    }
    double bound = 0;
    for (const pages::DepthCurve* c : {above, below}) {
      if (c != nullptr) bound = std::max(bound, largest_resistance(*c));
    }
    EXPECT_LE(std::fabs(s.soil_reaction[i]), bound * (1 + 2 * kPrinted))
        << "station at " << d << ": deflection " << s.deflection[i];
    ++checked;
  }
  return checked;
}

TEST(ExampleInvariants, EveryExampleIsInEquilibriumWithReactionsWithinItsCurves) {
  const std::vector<std::string> names = example_names();
  ASSERT_GE(names.size(), 9u);
  for (const std::string& name : names) {
    const RunResult r = run_text(example(name));
    EXPECT_EQ(r.status, RunStatus::completed) << name;
    const std::vector<pages::Stage> stages = stages_of(r);
    int with_results = 0;
    int reactions = 0;
    for (std::size_t k = 0; k < stages.size(); ++k) {
      const pages::Stage& s = stages[k];
      if (!s.has_results()) continue;
      SCOPED_TRACE(name + ", problem " + std::to_string(k + 1));
      ++with_results;
      expect_equilibrium(s);
      reactions += expect_reactions_within_curves(s);
    }
    EXPECT_GE(with_results, 1) << name;
    EXPECT_GT(reactions, 0) << name << ": every example stands in soil";
  }
}

}  // namespace
}  // namespace korvel::testing
