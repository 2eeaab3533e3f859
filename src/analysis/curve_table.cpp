// The curve table in the iteration: a curve evaluated at a deflection, the
// spans of the table and their terms regrouped station by station, and the
// soil terms and reactions of all stations.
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

// Hands the stations of the span from curve `first` to curve `second`
// (the same curve for a single-curve span), both numbered in the table, to
// the station distribution with half ends: from the station of the first
// curve to that of the second, cut at NI. A span that starts at or beyond
// NI (a single-curve span: beyond NI) has no stations.
template <class ValueAt, class Add>
void distribute_over_span(const AnalysisState& state, int first, int second, ValueAt&& value_at,
                          Add&& add) {
  const int ni = state.control.ni;
  const int s1 = state.curves.curves[first].from;
  const int s2 = state.curves.curves[second].to;
  if (s2 == s1 ? s1 > ni : s1 >= ni) return;
  distribute_with_half_ends(s1, s2, std::min(s2, ni), value_at, add);
}

// Calls span(i, j) for the spans of the table in table order, up to the
// first span that ends at a station above its start, which sets
// spans_out_of_order instead.
template <class Span>
void for_each_span_in_order(CurveTangents& tangents, const CurveTable& table, Span span) {
  tangents.spans_out_of_order = false;
  for_each_span(table, [&](int i, int j) {
    if (tangents.spans_out_of_order) return;
    tangents.spans_out_of_order = table.curves[j].to < table.curves[i].from;
    if (!tangents.spans_out_of_order) span(i, j);
  });
}

// Regroups the terms of the spans by station (see CurveTangents): one pass
// over the spans counts each station's terms, which places them, a second
// fills them in, so that each station's terms keep the table order of their
// spans.
void take_station_terms(AnalysisState& state) {
  const CurveTable& table = state.curves;
  CurveTangents& tangents = state.curves.tangents;
  StationArray<CurveTangents::TermRange>& range = tangents.station_term_range;
  range.fill({});
  const auto no_add = [](int, double, double) {};
  for_each_span_in_order(tangents, table, [&](int i, int j) {
    distribute_over_span(
        state, i, j, [&range](int s, double) { return ++range.at(s).end; }, no_add);
  });
  int next = 1;
  for (int s = kFirstStation; s <= kLastStation; ++s) {
    const int count = range[s].end;
    range[s] = {next, next};
    next += count;
  }
  for_each_span_in_order(tangents, table, [&](int i, int j) {
    distribute_over_span(
        state, i, j,
        [&](int s, double t) {
          const int k = range[s].end++;
          tangents.station_terms.at(k) = {i, j, t, 0, 0};
          return k;
        },
        [&tangents](int, int k, double weight) {
          CurveTangents::StationTerm& term = tangents.station_terms[k];
          (term.weight == 0 ? term.weight : term.back) = weight;
        });
  });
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
  take_station_terms(state);
  // What the stations the solve reaches remember (see working_terms).
  for (int s = -1; s <= state.control.ni + 1; ++s) tangents.remembered[s] = {};
}

void add_soil_terms(AnalysisState& state, OutputUnit& report) {
  start_soil_terms(state, report);
  Solution& sol = state.solution;
  for (int s = kFirstStation; s <= kLastStation; ++s) {
    add_station_soil_terms(state, s, sol.w[s], sol.q_work[s], sol.s_work[s]);
  }
}

void take_soil_reaction(AnalysisState& state, OutputUnit& report) {
  require_spans_in_order(state, report);
  Solution& sol = state.solution;
  const double h = state.control.h;
  for (int s = -1; s <= state.control.ni + 1; ++s) sol.soil_reaction[s] = 0;
  for (int s = kFirstStation; s <= kLastStation; ++s) {
    double& reaction = sol.soil_reaction[s];
    Bracket bracket;
    for_each_station_term(state, s, sol.w_soil_terms[s], bracket,
                          [&reaction, h](const CurvePoint& c, double weight) {
                            reaction += weight * c.p / h;
                          });
  }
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
