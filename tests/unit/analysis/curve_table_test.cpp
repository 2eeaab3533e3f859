// The curve table in the iteration: evaluation at a deflection and the soil
// terms of the table by spans (half ends, chains, the cut at NI). Expected
// values are worked by hand from straight-line curves.
#include "analysis/curve_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "analysis/beam_solver.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::lines_of;
using testing::new_state;

Curve make_curve(std::initializer_list<std::pair<double, double>> points) {
  Curve c;
  for (const auto& [y, p] : points) {
    ++c.npts;
    c.y[c.npts] = y;
    c.p[c.npts] = p;
  }
  return c;
}

// ------------------------------------------------------------- evaluation

TEST(EvaluateCurve, TangentOfTheSegmentHoldingTheDeflection) {
  const Curve four = make_curve({{-2, 4}, {0, 0}, {1, -2}, {3, -3}});
  const Curve two = make_curve({{0, 0}, {2, -4}});
  const Curve flat_start = make_curve({{1, 0}, {1, 5}, {2, 3}});
  const Curve flat_end = make_curve({{0, 0}, {1, -1}, {1, -7}});
  struct Case {
    const char* what;
    const Curve& curve;
    double u, g, p0, p;
  } cases[] = {
      {"inside the second segment", four, 0.5, -2, 0, -1},
      {"on an inner point: segment ending there", four, 1.0, -2, 0, -2},
      {"on the second point: first segment", four, 0.0, -2, 0, 0},
      {"before the first point: first segment extended", four, -4.0, -2, 0, 8},
      {"beyond the last point: last segment extended", four, 5.0, -0.5, -1.5, -4},
      {"two points, beyond the end", two, 3.0, -2, 0, -6},
      {"two points, before the start", two, -1.0, -2, 0, 2},
      {"zero-width first segment", flat_start, 0.0, 0, 0, 0},
      {"zero-width last segment", flat_end, 3.0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const CurvePoint r = evaluate_curve(c.curve, c.u);
    EXPECT_DOUBLE_EQ(r.g, c.g) << c.what;
    EXPECT_DOUBLE_EQ(r.p0, c.p0) << c.what;
    EXPECT_DOUBLE_EQ(r.p, c.p) << c.what;
  }
}

// Beyond its end points a generated curve holds its end value; a
// user-specified curve continues its end segment, but where that would
// take the resistance across zero it gives nothing, and from an end at
// zero it goes on only where it resists (p falling as y grows).
TEST(EvaluateCurve, ContinuationBeyondTheEndPoints) {
  const auto generated = [](Curve c) {
    c.generated = true;
    return c;
  };
  // Falls back towards zero after its peak: the last segment, p = -5 + u,
  // reaches zero at u = 5.
  const Curve softening = make_curve({{0, 0}, {1, -4}, {3, -2}});
  // Its first segment, p = 2 - 4u, reaches zero at u = 0.5 going back.
  const Curve starts_away = make_curve({{1, -2}, {2, -6}});
  // Rising through the origin: not a resisting curve; p = 3u.
  const Curve rising = make_curve({{0, 0}, {1, 3}});
  // Ends at zero, rising into it: p = -3 + 3u.
  const Curve ends_at_zero = make_curve({{0, -3}, {1, 0}});
  const Curve four = make_curve({{-2, 4}, {0, 0}, {1, -2}, {3, -3}});
  struct Case {
    const char* what;
    Curve curve;
    double u, g, p0, p;
  } cases[] = {
      {"user, falling towards zero, short of it", softening, 4, 1, -5, -1},
      {"user, at the zero crossing: nothing", softening, 5, 0, 0, 0},
      {"user, beyond the zero crossing: nothing", softening, 9, 0, 0, 0},
      {"user, going back towards zero, short of it", starts_away, 0.75, -4, 2, -1},
      {"user, going back beyond zero: nothing", starts_away, 0, 0, 0, 0},
      {"user, going away from zero: kept", starts_away, 3, -4, 2, -10},
      {"user, linear spring from zero: kept backwards", make_curve({{0, 0}, {2, -4}}), -1, -2, 0, 2},
      {"user, non-resisting end away from zero: kept", rising, 2, 3, 0, 6},
      {"user, from zero where it would push: nothing", rising, -1, 0, 0, 0},
      {"user, beyond an end reached at zero: nothing", ends_at_zero, 2, 0, 0, 0},
      {"generated, beyond the last point: held", generated(four), 5, 0, -3, -3},
      {"generated, before the first point: held", generated(four), -4, 0, 4, 4},
      {"generated, falling last segment: held", generated(softening), 9, 0, -2, -2},
      {"generated, inside: the segment", generated(four), 2, -0.5, -1.5, -2.5},
      {"generated, on the last point: the segment", generated(four), 3, -0.5, -1.5, -3},
  };
  for (const Case& c : cases) {
    const CurvePoint r = evaluate_curve(c.curve, c.u);
    EXPECT_DOUBLE_EQ(r.g, c.g) << c.what;
    EXPECT_DOUBLE_EQ(r.p0, c.p0) << c.what;
    EXPECT_DOUBLE_EQ(r.p, c.p) << c.what;
  }
}

TEST(CurveTangents, SlopeAndInterceptOfEverySegmentFlatOnesMarked) {
  auto state = new_state();
  state->curves.n = 2;
  state->curves.curves[1] = make_curve({{-2, 4}, {0, 0}, {1, -2}, {3, -3}});
  state->curves.curves[2] = make_curve({{1, 0}, {1, 5}, {2, 3}});
  take_curve_tangents(*state);
  struct Case {
    int curve, k;
    double g, p0;
    bool flat;
  } cases[] = {
      {1, 2, -2, 0, false},   {1, 3, -2, 0, false}, {1, 4, -0.5, -1.5, false},
      {2, 2, 0, 0, true},     {2, 3, -2, 7, false},
  };
  for (const Case& c : cases) {
    const SegmentTangent& t = state->curves.tangents.curves[c.curve].segments[c.k];
    const std::string at = "curve " + std::to_string(c.curve) + ", segment " + std::to_string(c.k);
    EXPECT_DOUBLE_EQ(t.g, c.g) << at;
    EXPECT_DOUBLE_EQ(t.p0, c.p0) << at;
    EXPECT_EQ(t.flat, c.flat) << at;
  }
}

// A curve whose continuations are its end segments, without end, is
// marked plain: the soil terms then take the tangent of the segment found.
TEST(CurveTangents, PlainWhereTheContinuationsAreTheEndSegments) {
  auto state = new_state();
  struct Case {
    const char* what;
    Curve curve;
    bool generated;
    bool plain;
  } cases[] = {
      {"user, ends going away from zero", make_curve({{-2, 4}, {0, 0}, {1, -2}, {3, -3}}), false,
       true},
      {"user, last segment falling towards zero", make_curve({{0, 0}, {1, -4}, {3, -2}}), false,
       false},
      {"user, rising from a zero end", make_curve({{0, 0}, {1, 3}}), false, false},
      {"generated, flat end segments", make_curve({{-3, 5}, {-2, 5}, {0, 0}, {2, -5}, {3, -5}}),
       true, true},
      {"generated, sloped last segment", make_curve({{-3, 5}, {-2, 5}, {0, 0}, {3, -5}}), true,
       false},
  };
  state->curves.n = 5;
  for (int i = 1; i <= 5; ++i) {
    Curve& curve = state->curves.curves[i];
    curve = cases[i - 1].curve;
    curve.generated = cases[i - 1].generated;
  }
  take_curve_tangents(*state);
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(state->curves.tangents.curves[i].ends.plain, cases[i - 1].plain) << cases[i - 1].what;
  }
}

// ------------------------------------------------------------- soil terms

// Straight-line curves p = p0 + g*y (values per station, as stored), at
// deflection 0.5 with H = 2:
//   A: g = -10, p0 = 2, p = -3     B: g = -30, p0 = 4, p = -11
//   C: g = -50, p0 = 0, p = -25
// A station with weight lambda on a span at t gets S' = -lambda*g(t),
// Q' = lambda*p0(t), soil reaction = lambda*p(t)/H, g(t) etc. linear in t.
struct Line {
  double g, p0;
};
constexpr Line kA{-10, 2}, kB{-30, 4}, kC{-50, 0};

struct Placed {
  Line line;
  int station;
  int contd;
};

struct Expected {
  int station;
  double s_work, q_work, soil;
};

struct SpanCase {
  const char* what;
  int ni;
  std::vector<Placed> curves;
  std::vector<Expected> expected;
  int lo, hi;  // every station outside lo..hi stays zero
};

void place_curves(AnalysisState& state, const std::vector<Placed>& curves) {
  state.curves.n = static_cast<int>(curves.size());
  for (int i = 1; i <= state.curves.n; ++i) {
    const Placed& c = curves[static_cast<std::size_t>(i - 1)];
    Curve& curve = state.curves.curves[i];
    curve = make_curve({{-1, c.line.p0 - c.line.g}, {1, c.line.p0 + c.line.g}});
    curve.from = curve.to = c.station;
    curve.contd = c.contd;
  }
}

TEST(SoilTerms, SpansCarryFullTermsInsideAndHalfTermsAtTheirEnds) {
  const std::vector<Expected> chain_10_20 = {
      {10, 5, 1, -0.75}, {15, 20, 3, -3.5}, {20, 15, 2, -2.75}};
  const SpanCase cases[] = {
      {"contd 0 curve: its station only, full weight", 40, {{kA, 7, 0}},
       {{7, 10, 2, -1.5}}, 7, 7},
      {"two chained curves: halves at 10 and 20, full inside", 40,
       {{kA, 10, 1}, {kB, 20, 1}}, chain_10_20, 10, 20},
      {"third chained curve: station 20 half from each span", 40,
       {{kA, 10, 1}, {kB, 20, 1}, {kC, 30, 1}},
       {{10, 5, 1, -0.75}, {15, 20, 3, -3.5}, {20, 30, 4, -5.5}, {25, 40, 2, -9},
        {30, 25, 0, -6.25}},
       10, 30},
      {"span cut at NI = 16: half at 16 (t = 0.6), nothing below", 16,
       {{kA, 10, 1}, {kB, 20, 1}}, {{10, 5, 1, -0.75}, {16, 11, 1.6, -1.95}}, 10, 16},
      {"single curve at NI acts; curve below NI and span from NI do not", 16,
       {{kA, 16, 0}, {kC, 17, 0}, {kA, 16, 1}, {kB, 20, 1}}, {{16, 10, 2, -1.5}}, 16, 16},
      {"second curve at the same station: span dropped, paired with the next", 40,
       {{kA, 10, 1}, {kC, 10, 1}, {kB, 20, 1}}, chain_10_20, 10, 20},
  };
  for (const SpanCase& c : cases) {
    auto state = new_state();
    state->control.ni = c.ni;
    state->control.h = 2;
    state->solution.w.fill(0.5);
    place_curves(*state, c.curves);
    OutputUnit report;
    take_curve_tangents(*state);
    add_soil_terms(*state, report);
    take_soil_reaction(*state, report);
    const Solution& sol = state->solution;
    for (const Expected& e : c.expected) {
      const std::string at = std::string(c.what) + ", station " + std::to_string(e.station);
      expect_near_rel(sol.s_work[e.station], e.s_work, 1e-14, (at + " S'").c_str());
      expect_near_rel(sol.q_work[e.station], e.q_work, 1e-14, (at + " Q'").c_str());
      expect_near_rel(sol.soil_reaction[e.station], e.soil, 1e-14, (at + " soil").c_str());
    }
    for (int s = kFirstStation; s <= c.ni + 3; ++s) {
      if (s >= c.lo && s <= c.hi) continue;
      EXPECT_EQ(sol.s_work[s], 0) << c.what << ", station " << s;
      EXPECT_EQ(sol.q_work[s], 0) << c.what << ", station " << s;
      EXPECT_EQ(sol.soil_reaction[s], 0) << c.what << ", station " << s;
    }
    EXPECT_EQ(report.text(), "") << c.what;
  }
}

// The segment search of an ordered curve starts where the last one ended:
// deflections that move up and down across the segments, past both ends
// and NaN must find the segment that the search from the first point finds.
// Curve {(-2, 4), (0, 0), (1, -2), (3, -3)}: g = -2, p0 = 0 up to y = 1,
// then g = -0.5, p0 = -1.5; a curve with a deflection that falls is
// searched from its first point.
TEST(SoilTerms, SearchFromTheLastSegmentFindsTheSegmentOfEveryDeflection) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double u, g, p0;
  } cases[] = {{5, -0.5, -1.5}, {0.5, -2, 0}, {-4, -2, 0}, {2, -0.5, -1.5},
               {1, -2, 0},      {nan, -2, 0}, {3, -0.5, -1.5}, {0, -2, 0}};
  auto state = new_state();
  state->control.ni = 40;
  state->control.h = 1;
  state->curves.n = 2;
  Curve& ordered = state->curves.curves[1];
  ordered = make_curve({{-2, 4}, {0, 0}, {1, -2}, {3, -3}});
  ordered.from = ordered.to = 7;
  Curve& falling = state->curves.curves[2];
  falling = make_curve({{0, 0}, {1, -2}, {-2, 4}});  // g = -2, p0 = 0 on its first segment
  falling.from = falling.to = 9;
  take_curve_tangents(*state);
  EXPECT_TRUE(state->curves.tangents.ordered[1]);
  EXPECT_FALSE(state->curves.tangents.ordered[2]);
  for (const Case& c : cases) {
    Solution& sol = state->solution;
    sol.s_work.fill(0);
    sol.q_work.fill(0);
    sol.w.fill(c.u);
    OutputUnit report;
    add_soil_terms(*state, report);
    EXPECT_EQ(sol.s_work[7], -c.g) << "u = " << c.u;
    EXPECT_EQ(sol.q_work[7], c.p0) << "u = " << c.u;
    const CurvePoint f = evaluate_curve(falling, c.u);
    EXPECT_EQ(sol.s_work[9], -f.g) << "falling curve, u = " << c.u;
    EXPECT_EQ(sol.q_work[9], f.p0) << "falling curve, u = " << c.u;
  }
}

// The soil terms of random curve tables against a plain reading of the
// span rules, bit for bit: every curve evaluated afresh at every station
// of a span from its first point, the terms added in table order with the
// half ends, the soil reaction summed with the others. The tables mix
// chained and single curves, repeated stations, spans cut at NI, curves
// of zero and one point, zero-width segments, falling deflections,
// generated and user-specified curves (held or continued beyond their
// ends), and deflections that jump between calls or are not numbers.
struct PlainTerms {
  StationArray<double> q, s, soil;
};

PlainTerms plain_soil_terms(const AnalysisState& state, const StationArray<double>& w) {
  PlainTerms out;
  const CurveTable& table = state.curves;
  const int ni = state.control.ni;
  const double h = state.control.h;
  const auto add = [&](int st, const CurvePoint& c, double weight) {
    out.q[st] += weight * c.p0;
    out.s[st] += -weight * c.g;
    out.soil[st] += weight * c.p / h;
  };
  const auto span = [&](int first, int second) {
    const int s1 = table.curves[first].from;
    const int s2 = table.curves[second].to;
    if (s2 == s1 ? s1 > ni : s1 >= ni) return;
    const auto value = [&](int st, double t) {
      const CurvePoint a = evaluate_curve(table.curves[first], w[st]);
      const CurvePoint b = evaluate_curve(table.curves[second], w[st]);
      return CurvePoint{(1 - t) * a.g + t * b.g, (1 - t) * a.p0 + t * b.p0,
                        (1 - t) * a.p + t * b.p};
    };
    if (s1 == s2) {
      add(s1, value(s1, 0.0), 1.0);
      return;
    }
    const int last = std::min(s2, ni);
    for (int st = s1; st <= last; ++st) add(st, value(st, double(st - s1) / (s2 - s1)), 1.0);
    add(s1, value(s1, 0.0), -0.5);
    add(last, value(last, double(last - s1) / (s2 - s1)), -0.5);
  };
  int i = 1;
  while (i <= table.n) {
    if (table.curves[i].contd == 0) {
      span(i, i);
      ++i;
      continue;
    }
    int j = i + 1;
    while (j <= table.n && table.curves[j].to == table.curves[i].from) ++j;
    if (j > table.n) break;
    span(i, j);
    i = table.curves[j].contd == 1 ? j : j + 1;
  }
  return out;
}

Curve random_curve(std::mt19937& rng) {
  std::uniform_int_distribution<int> npts(0, kMaxCurvePoints);
  std::uniform_real_distribution<double> step(0.0, 1.0);
  std::uniform_int_distribution<int> coin(0, 9);
  Curve c;
  c.generated = coin(rng) < 3;
  c.npts = coin(rng) == 0 ? coin(rng) % 2 : npts(rng);
  double y = -5 * step(rng);
  for (int k = 1; k <= c.npts; ++k) {
    const int kind = coin(rng);
    y += kind == 0 ? 0.0 : kind == 1 ? -step(rng) : step(rng);  // flat, falling, rising
    c.y[k] = y;
    c.p[k] = 100 * (step(rng) - 0.5);
  }
  return c;
}

// A random table of 1 to 30 curves at stations that never go up, from
// station -3 to 6 on, chained or single, on a wall of NI = 20 to 65.
void random_table(AnalysisState& state, std::mt19937& rng) {
  std::uniform_int_distribution<int> n_curves(1, 30);
  std::uniform_int_distribution<int> gap(0, 3);
  std::uniform_int_distribution<int> coin(0, 9);
  state.control.ni = 20 + coin(rng) * 5;
  state.control.h = 0.5 + coin(rng);
  CurveTable& table = state.curves;
  table.n = n_curves(rng);
  int station = coin(rng) - 3;
  for (int i = 1; i <= table.n; ++i) {
    Curve& c = table.curves[i];
    c = random_curve(rng);
    station += gap(rng);
    c.from = c.to = station;
    c.contd = coin(rng) < 7 ? 1 : 0;
  }
}

TEST(SoilTerms, RandomTablesMatchThePlainSpanRulesBitForBit) {
  std::mt19937 rng(20261214);
  std::uniform_int_distribution<int> coin(0, 9);
  std::uniform_real_distribution<double> deflection(-6.0, 6.0);
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (int round = 0; round < 300; ++round) {
    auto state = new_state();
    random_table(*state, rng);
    const CurveTable& table = state->curves;
    take_curve_tangents(*state);
    for (int call = 0; call < 4; ++call) {
      Solution& sol = state->solution;
      for (int s = kFirstStation; s <= kLastStation; ++s) {
        sol.w[s] = coin(rng) == 0 ? sol.w[s] : deflection(rng);  // some stay where they were
      }
      if (coin(rng) == 0) sol.w[table.curves[1].from] = nan;
      sol.q_work.fill(0);
      sol.s_work.fill(0);
      OutputUnit report;
      add_soil_terms(*state, report);
      take_soil_reaction(*state, report);
      const PlainTerms plain = plain_soil_terms(*state, sol.w);
      for (int s = -1; s <= state->control.ni + 1; ++s) {
        const std::string at = "round " + std::to_string(round) + ", call " +
                               std::to_string(call) + ", station " + std::to_string(s);
        // Bit for bit, NaN included.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sol.q_work[s]),
                  std::bit_cast<std::uint64_t>(plain.q[s])) << at << " Q'";
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sol.s_work[s]),
                  std::bit_cast<std::uint64_t>(plain.s[s])) << at << " S'";
        EXPECT_EQ(std::bit_cast<std::uint64_t>(sol.soil_reaction[s]),
                  std::bit_cast<std::uint64_t>(plain.soil[s])) << at << " soil reaction";
      }
    }
  }
}

// The solve of the iteration, which takes each station's soil terms as
// the forward pass reaches it and reuses the terms a station remembers
// while its curves stay in the same segments, against the soil terms of
// all stations taken afresh and then solved, bit for bit: random tables
// and station models, deflections that come back to one of three shapes
// (as an iteration that settles or swings between two shapes does), some
// stations moved a little or onto a point of a curve (the edge of a
// segment), and some not numbers. Half way the curves change (their
// resistances doubled) and their tangents are taken again, which clears
// what the stations remember.
TEST(SoilTerms, SolveWithRememberedTermsIsTheSolveWithFreshTermsBitForBit) {
  std::mt19937 rng(20261215);
  std::uniform_int_distribution<int> coin(0, 9);
  std::uniform_real_distribution<double> deflection(-6.0, 6.0);
  std::uniform_real_distribution<double> unit(0.0, 1.0);
  const auto bits = [](double x) { return std::bit_cast<std::uint64_t>(x); };
  for (int round = 0; round < 200; ++round) {
    auto remembering = new_state();
    random_table(*remembering, rng);
    AnalysisState& a = *remembering;
    const int ni = a.control.ni;
    for (int s = kFirstStation; s <= kLastStation; ++s) {
      a.stations.ei[s] = 1.0e4 * (1 + unit(rng));
      a.stations.q[s] = coin(rng) < 5 ? 0.0 : 10 * (unit(rng) - 0.5);
      a.stations.s[s] = coin(rng) < 5 ? 0.0 : 50 * unit(rng);
      a.stations.code[s] = kStationFree;
    }
    take_equation_parts(a);
    take_curve_tangents(a);
    auto fresh = std::make_unique<AnalysisState>(a);
    StationArray<double> shapes[3];
    for (StationArray<double>& shape : shapes) {
      for (int s = kFirstStation; s <= kLastStation; ++s) shape[s] = deflection(rng);
    }
    for (int call = 0; call < 12; ++call) {
      if (call == 6) {
        for (AnalysisState* state : {&a, fresh.get()}) {
          for (int i = 1; i <= state->curves.n; ++i) {
            Curve& c = state->curves.curves[i];
            for (int k = 1; k <= c.npts; ++k) c.p[k] *= 2;
          }
          take_curve_tangents(*state);
        }
      }
      StationArray<double> w = shapes[coin(rng) % 3];
      for (int s = -1; s <= ni + 1; ++s) {
        const int kind = coin(rng);
        if (kind == 0) w[s] += 1e-3 * (unit(rng) - 0.5);
        if (kind == 1) {
          const Curve& c = a.curves.curves[1 + static_cast<int>(unit(rng) * a.curves.n)];
          if (c.npts > 0) w[s] = c.y[1 + static_cast<int>(unit(rng) * c.npts)];
        }
        if (kind == 2 && coin(rng) == 0) w[s] = std::numeric_limits<double>::quiet_NaN();
      }
      a.solution.w = w;
      fresh->solution.w = w;
      OutputUnit report;
      const SolveMeasures ma = solve_with_soil_terms(a, report);
      Solution& f = fresh->solution;
      for (int s = -1; s <= ni + 1; ++s) {
        f.q_work[s] = fresh->stations.q[s];
        f.s_work[s] = fresh->stations.s[s];
      }
      add_soil_terms(*fresh, report);
      const SolveMeasures mf = solve(*fresh, report);
      const std::string at = "round " + std::to_string(round) + ", call " + std::to_string(call);
      EXPECT_EQ(ma.n_exceeding, mf.n_exceeding) << at;
      EXPECT_EQ(ma.n_not_closed, mf.n_not_closed) << at;
      EXPECT_EQ(bits(ma.max_change), bits(mf.max_change)) << at;
      for (int s = -1; s <= ni + 1; ++s) {
        const std::string station = at + ", station " + std::to_string(s);
        EXPECT_EQ(bits(a.solution.q_work[s]), bits(f.q_work[s])) << station << " Q'";
        EXPECT_EQ(bits(a.solution.s_work[s]), bits(f.s_work[s])) << station << " S'";
        EXPECT_EQ(bits(a.solution.w[s]), bits(f.w[s])) << station << " w";
      }
      take_soil_reaction(a, report);
      take_soil_reaction(*fresh, report);
      for (int s = -1; s <= ni + 1; ++s) {
        EXPECT_EQ(bits(a.solution.soil_reaction[s]), bits(f.soil_reaction[s]))
            << at << ", station " << s << " soil reaction";
      }
    }
  }
}

TEST(SoilTerms, SpanEndingBeforeItStartsStopsTheRun) {
  auto state = new_state();
  state->control.ni = 40;
  state->control.h = 1;
  place_curves(*state, {{kA, 20, 1}, {kB, 10, 1}});
  take_curve_tangents(*state);
  const struct {
    const char* what;
    void (*take)(AnalysisState&, OutputUnit&);
  } cases[] = {
      {"soil terms of all stations", [](AnalysisState& s, OutputUnit& r) { add_soil_terms(s, r); }},
      {"solve with the soil terms",
       [](AnalysisState& s, OutputUnit& r) { solve_with_soil_terms(s, r); }},
      {"soil reaction", [](AnalysisState& s, OutputUnit& r) { take_soil_reaction(s, r); }},
  };
  for (const auto& c : cases) {
    OutputUnit report;
    EXPECT_THROW(c.take(*state, report), RunStop) << c.what;
    EXPECT_EQ(report.text(), "\n\n     ERROR STOP -- STATIONS NOT IN ORDER\n") << c.what;
  }
}

}  // namespace
}  // namespace korvel
