// Convergence of the analysis as the wall is refined, with generated p-y
// curves at every station: the largest deflection and moment approach a
// limit as the increment length h halves, their changes shrinking about
// fourfold per halving, as the h^2 error of the difference scheme predicts.
// Five curves per p-y layer interpolated in depth do not converge so: the
// curve depths round to stations that move as h changes, and a straight
// line between curves a quarter of a layer apart misses how the resistance
// grows near the surface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::edited;
using testing::example;
using testing::new_state;
using testing::run_text;

std::string number(double x) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", x);
  return text;
}

// A wall of `length` cut into ni increments: control record 2 with the
// given other values and the curve spacing.
std::string control_record_2(int ni, double length, const std::string& middle,
                             const std::string& tail, int spacing) {
  return std::to_string(ni) + " " + number(length / ni) + " " + middle + " " + tail + " " +
         std::to_string(spacing) + " 0";
}

struct Study {
  const char* what;
  std::string input;            // the input with control record 2 on line `line`
  int line;
  double length;                // wall height: in or m
  const char* middle;           // values 3..7 of control record 2
  const char* tail;             // value 8
};

struct Peaks {
  double deflection = 0;        // largest |w| of stations 0..NI
  double moment = 0;            // largest |M| of stations 0..NI
};

Peaks run_at(const Study& s, int ni, int spacing) {
  auto state = new_state();
  const auto result = run_text(
      *state, edited(s.input, {{s.line, control_record_2(ni, s.length, s.middle, s.tail, spacing)}}));
  EXPECT_EQ(result.problems.size(), 1u) << s.what << " NI " << ni;
  if (!result.problems.empty()) {
    EXPECT_EQ(result.problems[0].end, ProblemEnd::closed) << s.what << " NI " << ni << "\n"
                                                          << result.report.substr(
                                                                 result.report.size() > 2000
                                                                     ? result.report.size() - 2000
                                                                     : 0);
  }
  Peaks p;
  for (int st = 0; st <= ni; ++st) {
    p.deflection = std::max(p.deflection, std::fabs(state->solution.w[st]));
    p.moment = std::max(p.moment, std::fabs(state->results.moment[st]));
  }
  return p;
}

// The soft clay pile example as it is (cyclic loading, 8 kips), and two
// piles made from it by changing the soil and the load.
std::vector<Study> studies() {
  // A pile in weak rock: the soft clay pile with weak rock in place of
  // its clay (qu 1000 psi, krm 0.0005, Eir 1e5 psi, RQD 50 %) under a head
  // load of 60 kips.
  const std::string rock = "0.08 1000.0 0.0 0.0005 100000.0 50.0";
  const std::string pile = edited(example("soft_clay_pile"),
                                  {{13, "1 0 0 60000.0 0.0 0.0"},
                                   {18, "1 1 0"},
                                   {19, "7 600.0"},
                                   {20, rock},
                                   {21, rock}});
  // A pile in sand: the same pile in dry sand (120 pcf, 36 degrees,
  // k = 90 pci) under a head load of 30 kips, static loading.
  const std::string sand_values = "0.0694 0.0 36.0 0.0 90.0 0.0";
  const std::string sand_pile = edited(example("soft_clay_pile"),
                                       {{13, "1 0 0 30000.0 0.0 0.0"},
                                        {15, "0.0 51.0 12.75 600.0 600.0 1.0 0 0.0 0.0"},
                                        {18, "1 1 0"},
                                        {19, "4 600.0"},
                                        {20, sand_values},
                                        {21, sand_values}});
  return {
      {"soft clay pile", example("soft_clay_pile"), 3, 504.0, "100.0 1.0E-9 0.0 12.75 504.0", "999"},
      {"sand pile", sand_pile, 3, 504.0, "100.0 1.0E-9 0.0 12.75 504.0", "999"},
      {"pile in weak rock", pile, 3, 504.0, "100.0 1.0E-9 0.0 12.75 504.0", "999"},
  };
}

// The change of a value from one NI to the next, and the factor by which
// each change is smaller than the one before.
std::vector<double> shrink_factors(const std::vector<double>& v) {
  std::vector<double> factors;
  for (std::size_t i = 2; i < v.size(); ++i) {
    factors.push_back(std::fabs(v[i - 1] - v[i - 2]) / std::fabs(v[i] - v[i - 1]));
  }
  return factors;
}

// Piles under a head load, without earth pressure: with a curve at every
// station, the largest deflection and moment change at least 2.5-fold less
// from NI = 100 to 200 than from 50 to 100, and again from 200 to 409 (an
// h^2 error gives 4 and 3.9; the piecewise linear curves, whose kinks the
// deflections cross at depths that move with h, give 2.6 to 15). The five
// curves per p-y layer fail it in every pile: a change of the deflection
// shrinks less than 1.7-fold, or grows. (Walls loaded by generated earth
// pressure converge more slowly whatever the curves: see
// docs/curve_spacing.md.)
TEST(CurveSpacing, PileResultsConvergeAsTheIncrementHalves) {
  constexpr double kLeastShrink = 2.5;
  const int nis[] = {50, 100, 200, 409};
  for (const Study& s : studies()) {
    for (int spacing : {1, 0}) {
      std::vector<double> deflection, moment;
      std::string table = std::string(s.what) + ", spacing " + std::to_string(spacing) + ":";
      for (int ni : nis) {
        const Peaks p = run_at(s, ni, spacing);
        deflection.push_back(p.deflection);
        moment.push_back(p.moment);
        table += " NI " + std::to_string(ni) + " " + number(p.deflection) + " " + number(p.moment);
      }
      bool converges = true;
      for (const auto* v : {&deflection, &moment}) {
        for (double f : shrink_factors(*v)) converges = converges && f >= kLeastShrink;
      }
      EXPECT_EQ(converges, spacing == 1) << table;
    }
  }
}

}  // namespace
}  // namespace korvel
