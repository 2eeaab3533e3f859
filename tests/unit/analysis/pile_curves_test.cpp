// Single piles under a lateral head load on generated p-y curves, run
// in-process from small to large loads: the head moves with the load and
// further under a larger one, the head deflection agrees with an
// independent solution on the published curves, and the soil reaction
// never exceeds the ultimate resistance of its model. A pile is a wall of
// free height 0 (the soil surface at the head on both sides), one element
// of width b with WA = 4b (no group reduction), loaded at station 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel {
namespace {

// ------------------------------------------------------------- soft clay

// The example soft_clay_pile (a 12.75 in pipe pile 42 ft long, H = 6 in,
// in soft clay with c = 0.75 psi, effective unit weight 0.024 pci, E50 =
// 0.005: y50 = 0.159 in, xr = 84 in; cyclic, 8 kips at the head) with its
// head load changed and, for static loading, its loading flag.
std::string soft_clay_pile(double head_load, int loading) {
  std::string text = testing::read_file(std::string(KORVEL_SOURCE_DIR) +
                                        "/examples/soft_clay_pile/soft_clay_pile.dat");
  const auto change = [&text](const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  };
  change("\n1 0 0 8000.0 ", "\n1 0 0 " + std::to_string(head_load) + " ");
  if (loading == 1) change("\n1 0 100 ", "\n1 1 100 ");
  return text;
}

// The expected head deflections come from tests/golden/check_soft_clay_pile.py,
// which solves the same pile on Matlock's curves evaluated exactly, placed
// as the engine places its five curves, with cubic beam elements (own
// discretisation error below 1e-5). The engine's curves are 17-point
// polylines whose chords lie up to about 10 % below the cube root between
// their second and third points and a few percent between later ones, and
// it solves by finite differences at H: measured differences are 0.3 to
// 3.4 %, the largest at the smallest load, where most of the pile sits on
// the first segments. Tolerance 5 %. A 10 kip cyclic load is more than the
// softened clay near the surface can carry: the script's iteration runs
// away, and the engine stops at the maximum allowable deflection (100 in)
// instead of closing on a wall pushed the other way.
TEST(SoftClayPile, HeadFollowsTheLoadAndMatchesAnIndependentSolution) {
  struct Case {
    int loading;             // 1 static, 0 cyclic
    double load;             // lb
    double head_deflection;  // in, from the script; 0: the soil fails
  } cases[] = {
      {1, 1000, 0.0231364}, {1, 2000, 0.0830477}, {1, 4000, 0.298803}, {1, 6000, 0.633787},
      {1, 8000, 1.0822},    {1, 9000, 1.35673},   {1, 10000, 1.69788},
      {0, 1000, 0.0231364}, {0, 2000, 0.0830477}, {0, 4000, 0.298803}, {0, 6000, 0.652944},
      {0, 8000, 1.48149},    {0, 9000, 3.33172},    {0, 10000, 0},
  };
  double previous = 0;
  for (const Case& c : cases) {
    const std::string what = std::string(c.loading == 1 ? "static" : "cyclic") + ", V = " +
                             std::to_string(static_cast<int>(c.load)) + " lb";
    auto state = testing::new_state();
    const testing::RunResult r = testing::run_text(*state, soft_clay_pile(c.load, c.loading));
    ASSERT_EQ(r.status, RunStatus::completed) << what;
    if (c.head_deflection == 0) {
      EXPECT_EQ(state->frame.analysis_end, ProblemEnd::deflection_limit_exceeded) << what;
      continue;
    }
    ASSERT_EQ(state->frame.analysis_end, ProblemEnd::closed) << what;
    const double head = state->results.row_data[1].w;
    EXPECT_GT(head, 0) << what << ": the head moves in the direction of the load";
    if (c.load > 1000) {
      EXPECT_GT(head, previous) << what << ": further under a larger load";
    }
    expect_near_rel(head, c.head_deflection, 0.05, what.c_str());
    previous = head;
  }
}

// ------------------------------------------------------------- weak rock

// A steel pipe pile 1 m wide and 10 m long (H = 0.1 m, NI = 100), I = 9.1e9
// mm^4, E = 2e8 kN/m^2, in weak rock from the surface, dry: qu = 2000 kN/m^2
// throughout (so qa = qu), RQD = 40 % (alpha_r = 1 - 40/150), Eir = 2e5
// kN/m^2, krm = 5e-4 (yrm = 0.5 mm, pur reached at 16 yrm = 8 mm); laid
// out as the example soft_clay_pile, in SI units.
std::string weak_rock_pile(double head_load) {
  return "Pipe pile 1 m in weak rock\n"
         "2 0 1 1 0 0 2 0 1 0 0 0\n"
         "100 0.1 1.0 0.00001 0.0 1.0 10.0 100 0 0\n"
         "0.0 10.0 1\n0 0 6 0\n'PIPE 1 M'\n1000.0 0.0 1000.0 1000.0 0.0 0.0 25.0 25.0\n"
         "0 0 0 9.1E9 0 0 0 0 2.0E8 0 0 0\n0 0 0.0 0 0\nPIPE\n0 0\n"
         "1\n1 0 0 " + std::to_string(head_load) + " 0.0 0.0\n0\n"
         "0.0 4.0 1.0 20.0 20.0 1.0 0 0.0 0.0\n0.0 0.0 0.0 0.0 0.0 0.0\n0\n1 1 0\n7 20.0\n"
         "22.0 2000.0 0.0 0.0005 200000.0 40.0\n22.0 2000.0 0.0 0.0005 200000.0 40.0\n0\n";
}

// Reese (1997): pur = alpha_r qu (b + 1.4 xr) down to xr = 3b, 5.2 alpha_r
// qu b below, xr the depth below the rock surface (kN/m).
double weak_rock_pur(double xr) {
  const double alpha = 1 - 40.0 / 150;
  const double qu = 2000;
  const double b = 1;
  return xr <= 3 * b ? alpha * qu * (b + 1.4 * xr) : 5.2 * alpha * qu * b;
}

// The soil reaction of every station (per unit length, as the results
// show it) against pur. The curves are computed at their own depths and
// stand at the nearest station, at most H/2 above it, and pur grows with
// depth: the bound at a station is pur half an increment lower, raised by
// the generated file's rounding (three significant digits). The largest
// load must bring the rock near the head to pur, so that the bound is
// reached, not only respected (measured against pur at the station's own
// depth).
TEST(WeakRockPile, SoilReactionNeverExceedsTheUltimateResistance) {
  struct Case {
    double load;       // kN
    double least_peak; // the largest |p|/pur over the stations is at least this
  } cases[] = {{1000, 0.2}, {3000, 0.5}, {6000, 0.99}, {9000, 0.99}};
  const double h = 0.1;
  for (const Case& c : cases) {
    const std::string what = "V = " + std::to_string(static_cast<int>(c.load)) + " kN";
    auto state = testing::new_state();
    const testing::RunResult r = testing::run_text(*state, weak_rock_pile(c.load));
    ASSERT_EQ(r.status, RunStatus::completed) << what;
    ASSERT_EQ(state->frame.analysis_end, ProblemEnd::closed) << what;
    EXPECT_GT(state->results.row_data[1].w, 0) << what;
    double peak = 0;
    for (int s = 0; s <= state->control.ni; ++s) {
      const double p = std::fabs(state->solution.soil_reaction[s]);
      const double bound = weak_rock_pur(s * h + h / 2) * (1 + 5e-4);
      EXPECT_LE(p, bound) << what << ", station " << s << ": " << p / bound << " of the bound";
      peak = std::max(peak, p / weak_rock_pur(s * h));
    }
    EXPECT_GE(peak, c.least_peak) << what;
  }
}

}  // namespace
}  // namespace korvel
