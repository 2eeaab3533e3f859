// The curve table in the iteration: the p-y curves (user-specified or
// generated, all alike once in the table) evaluated at the deflections and
// turned into springs, loads and soil reactions at the stations.
#pragma once

#include <span>

#include "analysis/soil_terms.h"
#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The reaction of a curve at deflection u, with its tangent (see
// CurvePoint).
CurvePoint evaluate_curve(const Curve& curve, double u);

// The tangent of the segment of a curve that ends at its point k (2..npts).
SegmentTangent segment_tangent(const Curve& curve, int k);

// Takes the tangents of every segment of the curve table into
// state.curves.tangents, where the soil terms read them, with whether each
// curve's deflections are ordered, a first segment to search from, and the
// terms of the spans the curves form, station by station: every station of
// a span (up to NI) in full and its two end stations half again taken
// back, a single-curve span in full at its station. After the table last
// changed, before the soil terms.
void take_curve_tangents(AnalysisState& state);

// Reads the curve table, its tangents and the deflections w; adds to the
// working loads Q' (lb or kN) and the working springs S' (lb/in or kN/m)
// the terms of every station, and keeps w for take_soil_reaction. A span
// ending before it starts stops the run with a message on the report. The
// iteration takes the same terms inside the solve
// (solve_with_soil_terms).
void add_soil_terms(AnalysisState& state, OutputUnit& report);

// The soil reaction (lb/in or kN/m) of stations -1..NI+1 at the deflections
// the last soil terms were taken at, summed term by term as those terms
// were: what the report shows of the last soil terms, taken once when the
// iteration ends rather than at every iteration.
void take_soil_reaction(AnalysisState& state, OutputUnit& report);

// Stops the run with a message naming the first curve of the table that no
// span would use: a curve at or below the depth of excavation (contd 1)
// with no curve at a later station after it, or a second curve at the
// station of a chained curve. Such a curve would change nothing. lines[i]
// is the input line the record of curve i starts on.
void check_every_curve_used(const Control& c, const CurveTable& table,
                            std::span<const int> lines, OutputUnit& report);
// Stops the run, as the iteration would, when a chained curve is followed by
// a curve at a station above its own; names the later curve's input line
// (lines[i] as above) and both stations with their depths.
void check_span_order(const Control& c, const CurveTable& table, std::span<const int> lines,
                      OutputUnit& report);

}  // namespace korvel
