// Whole walls on generated earth pressure and generated p-y curves, run
// in-process from the example inputs: head deflection and largest moment
// against an independent solution of the same beam.
//
// The expected values were computed by tests/golden/check_generated_wall.py
// from each example's generated earth pressure and p-y curve files (cubic
// beam elements, 16 per increment, Gauss-integrated soil reaction, Newton
// iteration on the piecewise-linear curves); its own discretisation error is
// below 1e-4. The engine solves by finite differences at the increment
// length, an error of order H^2: halving H shrank the differences by 3.6 to
// 4 in the soft clay and rock walls. Tolerances: 5e-3 in soil; 1e-2 on rock,
// whose stiff curves bend the wall over a length near H (measured 5.8e-3).
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel {
namespace {

struct WallCase {
  const char* example;
  double head_deflection;   // script, station 0: in or m
  double largest_moment;    // script, largest by magnitude: lb-in or kN-m
  double tolerance;         // relative
};

// The last problem of each run: stiff_clay_stages ends with its long-term
// stage (tied back, cyclic stiff clay).
constexpr WallCase kWalls[] = {
    {"soft_clay_cantilever", 1.18349, 9.54248e4, 5e-3},
    {"tieback_sand_rock", -6.15035e-3, 193.086, 1e-2},
    {"stiff_clay_stages", -1.19135e-2, -309.911, 5e-3},
};

TEST(GeneratedWall, HeadDeflectionAndLargestMomentMatchAnIndependentSolution) {
  for (const WallCase& c : kWalls) {
    const std::string path =
        std::string(KORVEL_SOURCE_DIR) + "/examples/" + c.example + "/" + c.example + ".dat";
    auto state = testing::new_state();
    const testing::RunResult r = testing::run_text(*state, testing::read_file(path));
    ASSERT_EQ(r.status, RunStatus::completed) << c.example;
    const Results& results = state->results;
    ASSERT_GT(results.rows, 0) << c.example;
    double largest = 0;
    for (int i = 1; i <= results.rows; ++i) {
      const double m = results.row_data[i].moment;
      if (std::fabs(m) > std::fabs(largest)) largest = m;
    }
    ASSERT_EQ(results.row_data[1].x, 0.0) << c.example << ": the first row is the head";
    expect_near_rel(results.row_data[1].w, c.head_deflection, c.tolerance, c.example);
    expect_near_rel(largest, c.largest_moment, c.tolerance, c.example);
  }
}

}  // namespace
}  // namespace korvel
