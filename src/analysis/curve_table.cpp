// The curve table in the iteration: a curve evaluated at a deflection, and
// the soil terms of the whole table by spans.
#include "analysis/curve_table.h"

#include <algorithm>
#include <array>
#include <limits>
#include <string>

#include "analysis/station_model.h"
#include "engine/run_stop.h"
#include "engine/stations.h"

namespace korvel {

namespace {

// The end point k of the segment of a curve that holds u, found by walking
// from point k (2..npts): up while u passes point k, then down while u does
// not pass point k-1. On a curve whose point deflections never decrease,
// "u passes point j" holds for a first run of points and fails for the
// rest (for every u, NaN included), so the walk stops at the first point
// from the second on that u does not pass, or at the last point, wherever
// it starts. On any other curve the walk from point 2 finds that point (u
// > y is u - y > 0 for every pair of doubles). A curve of fewer than two
// points gives 2.
int segment_end_from(const Curve& curve, double u, int k) {
  const int n = curve.npts;
  while (k < n && u > curve.y[k]) ++k;
  while (k > 2 && !(u > curve.y[k - 1])) --k;
  return k;
}

// The point of a segment's tangent at u; a flat segment (g = p0 = 0) gives
// all zero, whatever u is.
CurvePoint point_on(const SegmentTangent& t, double u) {
  return {t.g, t.p0, t.flat ? 0.0 : t.p0 + t.g * u};
}

using Ends = CurveTangents::Ends;

// How a curve goes on beyond its end point `end` (1 or npts), whose end
// segment has the tangent `segment`; `outward` is +1 beyond the last point
// and -1 before the first. A generated curve holds its end value: every
// soil model ends its points where its curve has reached its final value.
// A user-specified curve continues its end segment (a two-point curve is a
// linear spring), up to where the resistance would change its sign; a
// continuation that starts from zero goes on only where it resists, the
// resistance falling as the deflection grows.
CurveEnd curve_end(const Curve& curve, int end, const SegmentTangent& segment, double outward) {
  CurveEnd e;
  e.y = curve.y[end];
  e.reach = std::numeric_limits<double>::infinity();
  const double pe = curve.p[end];
  if (curve.generated) {
    e.tangent = {0, pe, false};
    return e;
  }
  e.tangent = segment;
  if (segment.flat) return e;
  const double rate = outward * segment.g;  // change of p per unit distance beyond the end
  if ((pe > 0 && rate < 0) || (pe < 0 && rate > 0)) e.reach = -pe / rate;
  if (pe == 0 && segment.g > 0) e.reach = 0;
  return e;
}

bool same_tangent(const SegmentTangent& a, const SegmentTangent& b) {
  return a.g == b.g && a.p0 == b.p0 && a.flat == b.flat;
}

// Whether a continuation is its end segment's tangent without end.
bool plain_end(const CurveEnd& e, const SegmentTangent& segment) {
  return e.reach == std::numeric_limits<double>::infinity() && same_tangent(e.tangent, segment);
}

Ends curve_ends(const Curve& curve, const SegmentTangent& first, const SegmentTangent& last) {
  Ends ends{curve_end(curve, 1, first, -1), curve_end(curve, curve.npts, last, 1)};
  ends.plain = plain_end(ends.before, first) && plain_end(ends.after, last);
  return ends;
}

// The point at u of a continuation whose end point u lies `beyond` past:
// nothing from its reach on.
CurvePoint point_beyond(const CurveEnd& e, double beyond, double u) {
  if (beyond >= e.reach) return {};
  return point_on(e.tangent, u);
}

// The point at u of a curve whose segment ending at its point k (2..npts)
// holds u, `segment` its tangent: a u beyond the first or last point takes
// the curve's continuation there.
// Kept out of line and cold: the soil terms call it only at the end
// segments of a curve whose continuations are not its end segments, and
// inlined it would cost the common path its registers.
[[gnu::noinline, gnu::cold]] CurvePoint point_at(const Curve& curve,
                                                 const SegmentTangent& segment, const Ends& ends,
                                                 int k, double u) {
  if (k == curve.npts && u > ends.after.y) return point_beyond(ends.after, u - ends.after.y, u);
  if (k == 2 && u < ends.before.y) return point_beyond(ends.before, ends.before.y - u, u);
  return point_on(segment, u);
}

// One curve of the table as the soil terms evaluate it, over and over in
// one iteration run: its points, its segment tangents and where the next
// segment search starts: on an ordered curve the segment end that the last
// search found (the stations of a span deflect alike), on any other the
// second point. A curve whose continuations are its end segments (most
// user curves, and generated curves whose end segments are flat already)
// takes the tangent of the segment found, without looking at its ends.
class TableCurve {
 public:
  TableCurve(AnalysisState& state, int i)
      : curve_(state.curves.curves[i]),
        row_(state.curves.tangents.curves[i]),
        plain_ends_(row_.ends.plain),
        ordered_(state.curves.tangents.ordered[i]),
        search_from_(state.curves.tangents.search_from[i]) {}

  CurvePoint at(double u) {
    const int k = segment_end_from(curve_, u, search_from_);
    if (ordered_) search_from_ = k;
    const SegmentTangent& t = row_.segments[k];
    if (!plain_ends_ && (k == 2 || k == curve_.npts)) [[unlikely]] {
      return point_at(curve_, t, row_.ends, k, u);
    }
    return point_on(t, u);
  }

 private:
  const Curve& curve_;
  const CurveTangents::Row& row_;
  bool plain_ends_;
  bool ordered_;
  int& search_from_;
};

// Groups the curves, in table order, into spans, calling span(i, j) for
// each with the indices of its two curves: a contd-0 curve alone (i = j); a
// contd-1 curve with the next curve (skipping curves at its own station),
// the second curve starting the next span when it is contd-1 too. A
// contd-1 curve with no curve after it forms no span.
template <class Span>
void for_each_span(const CurveTable& table, Span span) {
  int i = 1;
  while (i <= table.n) {
    const Curve& first = table.curves[i];
    if (first.contd == 0) {
      span(i, i);
      ++i;
      continue;
    }
    int j = i + 1;
    while (j <= table.n && table.curves[j].to == first.from) ++j;
    if (j > table.n) break;
    span(i, j);
    i = table.curves[j].contd == 1 ? j : j + 1;
  }
}

// A curve's point at a station, kept from the last station of one span for
// the next span, which starts there with the same curve: the deflection is
// the same, so the point is too, and the curve is evaluated once.
struct KeptPoint {
  int curve = 0;
  int station = 0;
  CurvePoint point;
};

// The terms of one span, from the station of curve `first` to that of
// curve `second` (the same curve for a single-curve span), both numbered
// in the table. Stations beyond NI take no part. The terms at station s:
// both curves evaluated at w(s) and interpolated linearly, t = 0 at the
// first curve and 1 at the second, handed to add(s, terms, weight) with
// the weights of the station distribution with half ends.
template <class Add>
void span_terms(AnalysisState& state, int first, int second, const StationArray<double>& w,
                KeptPoint& kept, OutputUnit& report, Add& add) {
  const int ni = state.control.ni;
  const int s1 = state.curves.curves[first].from;
  const int s2 = state.curves.curves[second].to;
  if (s2 < s1) stop_stations_not_in_order(report);
  if (s2 == s1 ? s1 > ni : s1 >= ni) return;
  const int last = std::min(s2, ni);
  TableCurve from_curve(state, first);
  TableCurve to_curve(state, second);
  const bool first_kept = kept.curve == first && kept.station == s1;
  distribute_with_half_ends(
      s1, s2, last,
      [&](int s, double t) {
        const double u = w[s];
        const CurvePoint a = first_kept && s == s1 ? kept.point : from_curve.at(u);
        const CurvePoint b = to_curve.at(u);
        if (s == last) kept = {second, s, b};
        return CurvePoint{(1 - t) * a.g + t * b.g, (1 - t) * a.p0 + t * b.p0,
                          (1 - t) * a.p + t * b.p};
      },
      add);
}

// The terms of every span of the table at the deflections w, in table
// order.
template <class Add>
void each_span_terms(AnalysisState& state, const StationArray<double>& w, OutputUnit& report,
                     Add add) {
  const CurveTangents& tangents = state.curves.tangents;
  KeptPoint kept;
  for (int k = 1; k <= tangents.n_spans; ++k) {
    span_terms(state, tangents.spans[k].first, tangents.spans[k].second, w, kept, report, add);
  }
}

}  // namespace

// Slope g and intercept p0 of the segment from point k-1 to point k.
SegmentTangent segment_tangent(const Curve& curve, int k) {
  const double dy = curve.y[k] - curve.y[k - 1];
  if (dy == 0) return {0, 0, true};
  const double g = (curve.p[k] - curve.p[k - 1]) / dy;
  return {g, curve.p[k - 1] - g * curve.y[k - 1], false};
}

// The reaction p (lb or kN per station) of a curve at deflection u (in or
// m), with the tangent of the segment that holds u: slope g and intercept
// p0, p = p0 + g*u. Deflections beyond the first or last point take the
// curve's continuation there; a segment of zero width gives all zero.
CurvePoint evaluate_curve(const Curve& curve, double u) {
  if (curve.npts < 2) return {};
  const int k = segment_end_from(curve, u, 2);
  const Ends ends =
      curve_ends(curve, segment_tangent(curve, 2), segment_tangent(curve, curve.npts));
  return point_at(curve, segment_tangent(curve, k), ends, k, u);
}

void take_curve_tangents(AnalysisState& state) {
  const CurveTable& table = state.curves;
  CurveTangents& tangents = state.curves.tangents;
  for (int i = 1; i <= table.n; ++i) {
    const Curve& curve = table.curves[i];
    bool ordered = true;
    for (int k = 2; k <= curve.npts; ++k) {
      tangents.curves[i].segments[k] = segment_tangent(curve, k);
      ordered = ordered && curve.y[k] >= curve.y[k - 1];  // false on NaN
    }
    // A curve of fewer than two points has no segment: the search stops at
    // point 2, whose tangent gives no terms.
    if (curve.npts < 2) {
      tangents.curves[i].segments[2] = {0, 0, true};
      tangents.curves[i].ends = {};
    } else {
      const auto& segments = tangents.curves[i].segments;
      tangents.curves[i].ends = curve_ends(curve, segments[2], segments[curve.npts]);
    }
    tangents.ordered[i] = ordered;
    tangents.search_from[i] = 2;
  }
  tangents.n_spans = 0;
  for_each_span(table, [&tangents](int i, int j) { tangents.spans[++tangents.n_spans] = {i, j}; });
}

void add_soil_terms(AnalysisState& state, OutputUnit& report) {
  Solution& sol = state.solution;
  sol.w_soil_terms = sol.w;
  each_span_terms(state, sol.w, report, [&sol](int s, const CurvePoint& c, double weight) {
    sol.q_work[s] += weight * c.p0;
    sol.s_work[s] += -weight * c.g;
  });
}

void take_soil_reaction(AnalysisState& state, OutputUnit& report) {
  Solution& sol = state.solution;
  const double h = state.control.h;
  for (int s = -1; s <= state.control.ni + 1; ++s) sol.soil_reaction[s] = 0;
  each_span_terms(state, sol.w_soil_terms, report,
                  [&sol, h](int s, const CurvePoint& c, double weight) {
                    sol.soil_reaction[s] += weight * c.p / h;
                  });
}

void check_span_order(const Control& c, const CurveTable& table, std::span<const int> lines,
                      OutputUnit& report) {
  for_each_span(table, [&](int i, int j) {
    const int s1 = table.curves[i].from;
    const int s2 = table.curves[j].to;
    if (s2 >= s1) return;
    stop_stations_not_in_order(report, lines[static_cast<std::size_t>(j)],
                               "P-Y CURVE " + std::to_string(j) + " AT " +
                                   station_and_depth(s2, c) + " IS ABOVE P-Y CURVE " +
                                   std::to_string(i) + " AT " + station_and_depth(s1, c) +
                                   ", THE CHAINED CURVE BEFORE IT");
  });
}

void check_every_curve_used(const Control& c, const CurveTable& table,
                            std::span<const int> lines, OutputUnit& report) {
  std::array<bool, kMaxCurves + 1> used{};
  for_each_span(table, [&used](int i, int j) { used[i] = used[j] = true; });
  for (int i = 1; i <= table.n; ++i) {
    if (used[i]) continue;
    const Curve& curve = table.curves[i];
    const std::string name = "P-Y CURVE " + std::to_string(i) + " AT " +
                             station_and_depth(curve.from, c);
    const bool repeats = i > 1 && table.curves[i - 1].from == curve.from;
    stop_at_line(report, lines[static_cast<std::size_t>(i)],
                 name +
                     (repeats ? " REPEATS THE STATION OF THE CURVE BEFORE IT"
                              : " HAS NO CURVE AT A LATER STATION TO INTERPOLATE TO") +
                     " AND WOULD BE IGNORED");
  }
}

}  // namespace korvel
