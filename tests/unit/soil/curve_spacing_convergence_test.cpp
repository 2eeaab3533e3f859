// Convergence of the wall analysis as the wall is refined, with generated
// p-y curves at every station: the largest deflection and moment approach a
// limit as the increment length h halves, their changes shrinking about
// fourfold per halving, as the h^2 error of the difference scheme predicts.
// Five curves per p-y layer interpolated in depth do not converge so: the
// curve depths round to stations that move as h changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

std::vector<Study> studies() {
  // An anchored wall in sand: the tied-back example with sand in place of
  // its weak rock, 10 m high so that the excavation (6 m), the tie back
  // (2 m) and the water table (4 m) stand on stations at NI = 50, 100, 200.
  const std::string sand = "19.0 0.0 32.0 0.0 16300.0 0.0";
  const std::string anchored =
      edited(example("tieback_sand_rock"),
             {{4, "0.0 10.0 1"},
              {15, "6.0 1.0 1.0 4.0 6.0 1.0 0 0.0 0.0"},
              {19, "4 9.0"},
              {22, "4 20.0"},
              {23, sand},
              {24, sand}});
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
  return {
      {"soft clay cantilever", example("soft_clay_cantilever"), 3, 360.0,
       "12.0 1.0E-9 120.0 12.0 360.0", "999"},
      {"anchored wall in sand", anchored, 3, 10.0, "0.5 1.0E-11 6.0 1.0 10.0", "999"},
      {"pile in weak rock", pile, 3, 504.0, "100.0 1.0E-9 0.0 12.75 504.0", "999"},
  };
}

TEST(CurveSpacing, ConvergenceStudy) {
  std::vector<int> nis = {50, 100, 200, 409};
  if (const char* e = std::getenv("NIS")) {
    nis.clear();
    for (const char* q = e; *q;) { nis.push_back(std::atoi(q)); while (*q && *q != ',') ++q; if (*q) ++q; }
  }
  for (const Study& s : studies()) {
    for (int spacing : {0, 1}) {
      std::printf("%-24s k=%d", s.what, spacing);
      for (int ni : nis) {
        const Peaks p = run_at(s, ni, spacing);
        std::printf("  NI %d: %.6e %.6e", ni, p.deflection, p.moment);
      }
      std::printf("\n");
    }
  }
}

}  // namespace
}  // namespace korvel
