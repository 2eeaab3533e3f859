// The curve table in the iteration: a curve evaluated at a deflection, and
// the soil terms of the whole table by spans.
#include "analysis/curve_table.h"

#include <algorithm>
#include <array>
#include <string>

#include "analysis/station_model.h"
#include "engine/run_stop.h"
#include "engine/stations.h"

namespace korvel {

namespace {

// Adds the tangent terms c of a station with weight lambda: Q' += lambda*p0,
// S' += -lambda*g, soil reaction += lambda*p/H.
void add_terms(Solution& sol, int s, const CurvePoint& c, double lambda, double h) {
  sol.q_work[s] += lambda * c.p0;
  sol.s_work[s] += -lambda * c.g;
  sol.soil_reaction[s] += lambda * c.p / h;
}

// The end point k of the segment of a curve (of two points or more) that
// holds u: the first point from the second on that u does not pass, the
// last one when u passes them all (u > y is u - y > 0 for every pair of
// doubles).
int segment_end(const Curve& curve, double u) {
  const int n = curve.npts;
  int k = 2;
  while (k < n && u > curve.y[k]) ++k;
  return k;
}

// The point of a segment's tangent at u.
CurvePoint point_on(const SegmentTangent& t, double u) {
  if (t.flat) return {};
  return {t.g, t.p0, t.p0 + t.g * u};
}

// The segment end that segment_end gives, found by walking from point k
// (2..npts) of a curve whose point deflections never decrease: up while u
// passes point k, then down while u does not pass point k-1. On such a
// curve "u passes point j" holds for a first run of points and fails for
// the rest (for every u, NaN included), so the walk stops at the first
// point that u does not pass, or at the last point.
int segment_end_from(const Curve& curve, double u, int k) {
  const int n = curve.npts;
  while (k < n && u > curve.y[k]) ++k;
  while (k > 2 && !(u > curve.y[k - 1])) --k;
  return k;
}

// One curve of the table as the soil terms evaluate it, over and over in
// one span: its points, its segment tangents and the segment end that the
// last search found, where the next one starts on an ordered curve (the
// stations of a span deflect alike).
class TableCurve {
 public:
  TableCurve(AnalysisState& state, int i)
      : curve_(state.curves.curves[i]),
        tangents_(state.curves.tangents.curves[i]),
        ordered_(state.curves.tangents.ordered[i]),
        last_(state.curves.tangents.last_segment[i]) {}

  CurvePoint at(double u) {
    if (curve_.npts < 2) return {};
    int k = 0;
    if (ordered_) {
      k = segment_end_from(curve_, u, last_);
      last_ = k;
    } else {
      k = segment_end(curve_, u);
    }
    return point_on(tangents_[k], u);
  }

 private:
  const Curve& curve_;
  const List1<SegmentTangent, kMaxCurvePoints>& tangents_;
  bool ordered_;
  int& last_;
};

// One span, from the station of curve `first` to that of curve `second`
// (the same curve for a single-curve span), both numbered in the table.
// Stations beyond NI take no part. The terms at station s: both curves
// evaluated at w(s) and interpolated linearly, t = 0 at the first curve
// and 1 at the second.
void add_span(AnalysisState& state, int first, int second, OutputUnit& report) {
  Solution& sol = state.solution;
  const int ni = state.control.ni;
  const double h = state.control.h;
  const int s1 = state.curves.curves[first].from;
  const int s2 = state.curves.curves[second].to;
  if (s2 < s1) stop_stations_not_in_order(report);
  if (s2 == s1 ? s1 > ni : s1 >= ni) return;
  TableCurve from_curve(state, first);
  TableCurve to_curve(state, second);
  distribute_with_half_ends(
      s1, s2, std::min(s2, ni),
      [&](int s, double t) {
        const double u = sol.w[s];
        const CurvePoint a = from_curve.at(u);
        const CurvePoint b = to_curve.at(u);
        return CurvePoint{(1 - t) * a.g + t * b.g, (1 - t) * a.p0 + t * b.p0,
                          (1 - t) * a.p + t * b.p};
      },
      [&](int s, const CurvePoint& c, double weight) { add_terms(sol, s, c, weight, h); });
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
// p0, p = p0 + g*u. Deflections beyond the first or last point use the end
// segment; a segment of zero width gives all zero.
CurvePoint evaluate_curve(const Curve& curve, double u) {
  if (curve.npts < 2) return {};
  return point_on(segment_tangent(curve, segment_end(curve, u)), u);
}

void take_curve_tangents(AnalysisState& state) {
  const CurveTable& table = state.curves;
  CurveTangents& tangents = state.curves.tangents;
  for (int i = 1; i <= table.n; ++i) {
    const Curve& curve = table.curves[i];
    bool ordered = true;
    for (int k = 2; k <= curve.npts; ++k) {
      tangents.curves[i][k] = segment_tangent(curve, k);
      ordered = ordered && curve.y[k] >= curve.y[k - 1];  // false on NaN
    }
    tangents.ordered[i] = ordered;
    tangents.last_segment[i] = 2;
  }
}

namespace {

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

}  // namespace

void add_soil_terms(AnalysisState& state, OutputUnit& report) {
  const CurveTable& table = state.curves;
  for_each_span(table, [&](int i, int j) { add_span(state, i, j, report); });
}

void check_every_curve_used(const CurveTable& table, OutputUnit& report) {
  std::array<bool, kMaxCurves + 1> used{};
  for_each_span(table, [&used](int i, int j) { used[i] = used[j] = true; });
  for (int i = 1; i <= table.n; ++i) {
    if (used[i]) continue;
    const Curve& curve = table.curves[i];
    const std::string name = "P-Y CURVE " + std::to_string(i) + " AT STATION " +
                             std::to_string(curve.from);
    const bool repeats = i > 1 && table.curves[i - 1].from == curve.from;
    stop_with_message(report, "     ERROR -- " + name +
                                  (repeats ? " REPEATS THE STATION OF THE CURVE BEFORE IT"
                                           : " HAS NO CURVE AT A LATER STATION TO INTERPOLATE TO") +
                                  " AND WOULD BE IGNORED");
  }
}

}  // namespace korvel
