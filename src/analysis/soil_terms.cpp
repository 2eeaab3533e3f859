// The soil terms of one station at a time: a curve's continuations beyond
// its end points, and what every taking of the terms starts with.
#include "analysis/soil_terms.h"

#include "engine/run_stop.h"

namespace korvel {

namespace {

// The point at u of a continuation whose end point u lies `beyond` past:
// nothing from its reach on.
CurvePoint point_beyond(const CurveEnd& e, double beyond, double u) {
  if (beyond >= e.reach) return {};
  return point_on(e.tangent, u);
}

}  // namespace

CurvePoint point_at(const Curve& curve, const SegmentTangent& segment,
                    const CurveTangents::Ends& ends, int k, double u) {
  if (k == curve.npts && u > ends.after.y) return point_beyond(ends.after, u - ends.after.y, u);
  if (k == 2 && u < ends.before.y) return point_beyond(ends.before, ends.before.y - u, u);
  return point_on(segment, u);
}

void require_spans_in_order(const AnalysisState& state, OutputUnit& report) {
  if (state.curves.tangents.spans_out_of_order) stop_stations_not_in_order(report);
}

void start_soil_terms(AnalysisState& state, OutputUnit& report) {
  require_spans_in_order(state, report);
  state.solution.w_soil_terms = state.solution.w;
}

}  // namespace korvel
