// The soil terms of one station at a time: the p-y curves of the spans that
// fall on a station evaluated at its deflection and interpolated, in the
// order the station sums them. The iteration takes a station's terms as the
// solve reaches the station, so that evaluating the curves of one station
// overlaps with the solve of the stations before it.
#pragma once

#include <algorithm>
#include <limits>

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The reaction of a curve at deflection u, with its tangent: slope g and
// intercept p0 (p = p0 + g*u). Beyond its end points a generated curve
// holds its end values; a user-specified curve continues its end segments,
// but never across zero resistance.
struct CurvePoint {
  double g = 0, p0 = 0, p = 0;
};

// The end point k of the segment of a curve that holds u, found by walking
// from point k (2..npts): up while u passes point k, then down while u does
// not pass point k-1. On a curve whose point deflections never decrease,
// "u passes point j" holds for a first run of points and fails for the
// rest (for every u, NaN included), so the walk stops at the first point
// from the second on that u does not pass, or at the last point, wherever
// it starts. On any other curve the walk from point 2 finds that point (u
// > y is u - y > 0 for every pair of doubles). A curve of fewer than two
// points gives 2.
inline int segment_end_from(const Curve& curve, double u, int k) {
  const int n = curve.npts;
  while (k < n && u > curve.y[k]) ++k;
  while (k > 2 && !(u > curve.y[k - 1])) --k;
  return k;
}

// The point of a segment's tangent at u; a flat segment (g = p0 = 0) gives
// all zero, whatever u is.
inline CurvePoint point_on(const SegmentTangent& t, double u) {
  return {t.g, t.p0, t.flat ? 0.0 : t.p0 + t.g * u};
}

// The point at u of a curve whose segment ending at its point k (2..npts)
// holds u, `segment` its tangent: a u beyond the first or last point takes
// the curve's continuation there.
// Kept out of line and cold: the soil terms call it only at the end
// segments of a curve whose continuations are not its end segments, and
// inlined it would cost the common path its registers.
[[gnu::noinline, gnu::cold]] CurvePoint point_at(const Curve& curve,
                                                 const SegmentTangent& segment,
                                                 const CurveTangents::Ends& ends, int k,
                                                 double u);

// The deflections u with above < u <= up_to at which every curve evaluated
// so far is in the segment it was found in: there each gives the same
// slope and intercept. Narrowed curve by curve; closed (holding no u) by a
// curve whose segment depends on more than u's place among its points.
struct Bracket {
  double above = -std::numeric_limits<double>::infinity();
  double up_to = std::numeric_limits<double>::infinity();

  bool holds(double u) const { return u > above && !(u > up_to); }
  void narrow(double lower, double upper) {
    above = std::max(above, lower);
    up_to = std::min(up_to, upper);
  }
  void close() { above = std::numeric_limits<double>::infinity(); }
};

// One curve of the table as the soil terms evaluate it, over and over in
// one iteration run: its points, its segment tangents and where the next
// segment search starts: on an ordered curve the segment end that the last
// search found (neighbouring stations deflect alike), on any other the
// second point. A curve whose continuations are its end segments (most
// user curves, and generated curves whose end segments are flat already)
// takes the tangent of the segment found, without looking at its ends.
class TableCurve {
 public:
  TableCurve(AnalysisState& state, int i)
      : curve_(state.curves.curves[i]),
        row_(state.curves.tangents.curves[i]),
        search_from_(state.curves.tangents.search_from[i]),
        ordered_(state.curves.tangents.ordered[i]) {}

  // The point at u; narrows `bracket` to the deflections that find the
  // same segment of an ordered curve: above point k-1 (from the third
  // point on) and up to point k (below the last point). The segment of
  // any other curve, and a continuation beyond an end point, close it.
  CurvePoint at(double u, Bracket& bracket) {
    const int n = curve_.npts;
    const int k = segment_end_from(curve_, u, search_from_);
    const SegmentTangent& t = row_.segments[k];
    if (ordered_) {
      search_from_ = k;
      constexpr double kNone = std::numeric_limits<double>::infinity();
      bracket.narrow(k > 2 ? curve_.y[k - 1] : -kNone, k < n ? curve_.y[k] : kNone);
    } else {
      bracket.close();
    }
    if (!row_.ends.plain && (k == 2 || k == n)) [[unlikely]] {
      bracket.close();
      return point_at(curve_, t, row_.ends, k, u);
    }
    return point_on(t, u);
  }

 private:
  const Curve& curve_;
  const CurveTangents::Row& row_;
  int& search_from_;
  bool ordered_;
};

// Calls add(point, weight) for the terms of station s at its deflection u,
// in the order the station sums them: each term's two curves evaluated at
// u and interpolated linearly, t = 0 at the first curve and 1 at the
// second, added with its weight and then with its second weight where it
// has one. Where a term starts with the curve the term before it ended
// with (two spans meeting at the station), that curve is evaluated once.
// Narrows `bracket` by every curve evaluated.
template <class Add>
void for_each_station_term(AnalysisState& state, int s, double u, Bracket& bracket, Add&& add) {
  const CurveTangents& tangents = state.curves.tangents;
  const CurveTangents::TermRange range = tangents.station_term_range[s];
  int kept_curve = 0;  // curves are numbered from 1
  CurvePoint kept;
  for (int k = range.begin; k < range.end; ++k) {
    const CurveTangents::StationTerm& term = tangents.station_terms[k];
    const CurvePoint a =
        term.first == kept_curve ? kept : TableCurve(state, term.first).at(u, bracket);
    const CurvePoint b = TableCurve(state, term.second).at(u, bracket);
    kept_curve = term.second;
    kept = b;
    const double t = term.t;
    const CurvePoint c{(1 - t) * a.g + t * b.g, (1 - t) * a.p0 + t * b.p0,
                       (1 - t) * a.p + t * b.p};
    add(c, term.weight);
    if (term.back != 0) add(c, term.back);
  }
}

// Adds the soil terms of station s at its deflection u to a working load q
// (lb or kN) and working spring sp (lb/in or kN/m): the intercept p0 to the
// load, the slope g taken from the spring, each with its weight. Returns
// the bracket of u in which the terms stay the same.
inline Bracket add_station_soil_terms(AnalysisState& state, int s, double u, double& q,
                                      double& sp) {
  Bracket bracket;
  for_each_station_term(state, s, u, bracket, [&q, &sp](const CurvePoint& c, double weight) {
    q += weight * c.p0;
    sp += -weight * c.g;
  });
  return bracket;
}

// The working load (lb or kN) and spring (lb/in or kN/m) of a station.
struct WorkingTerms {
  double q = 0, s = 0;
};

// The working load Q' and spring S' of station s at its deflection u: the
// station model's Q and S plus the station's soil terms, summed in that
// order. When u lies where the station's curves are in the segments they
// were in for one of the two values the station remembers, that value;
// otherwise taken afresh and remembered in place of the older one. What a
// station remembers is cleared with the curve tangents; the station model
// does not change in between.
inline WorkingTerms working_terms(AnalysisState& state, int s, double u) {
  std::array<CurveTangents::Remembered, 2>& slots = state.curves.tangents.remembered[s];
  for (const CurveTangents::Remembered& r : slots) {
    if (Bracket{r.above, r.up_to}.holds(u)) return {r.q, r.s};
  }
  WorkingTerms w{state.stations.q[s], state.stations.s[s]};
  const Bracket bracket = add_station_soil_terms(state, s, u, w.q, w.s);
  slots[1] = slots[0];
  slots[0] = {bracket.above, bracket.up_to, w.q, w.s};
  return w;
}

// Stops the run when a span of the curve table ends at a station above the
// one it starts at: the table gives no soil terms.
void require_spans_in_order(const AnalysisState& state, OutputUnit& report);

// Before the soil terms of all stations are taken at the deflections w:
// requires the spans in order and keeps w for take_soil_reaction.
void start_soil_terms(AnalysisState& state, OutputUnit& report);

}  // namespace korvel
