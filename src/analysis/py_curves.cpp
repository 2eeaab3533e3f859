// User-specified p-y curves: reading and echo, evaluation of a curve at a
// deflection, and the soil terms of the curve table by spans.
#include "analysis/py_curves.h"

#include <algorithm>
#include <string>

#include "analysis/soil_iteration.h"
#include "analysis/station_model.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/unit_labels.h"
#include "input/input_counts.h"

namespace korvel {

namespace {

// ------------------------------------------------------------- reading

// The line of a curve under its FROM TO CONTD header, chosen by the contd
// flag of this curve and of the previous one.
void write_curve_line(OutputUnit& report, int previous_contd, int station, int contd,
                      double p_multiplier, double y_multiplier, int npts) {
  if (previous_contd == 1) {
    put<R"L(9X, I4, I3, 5X, 1P, 2E14.3, 10X, I3)L">(report, station, contd, p_multiplier,
                                                    y_multiplier, npts);
  } else if (contd == 1) {
    put<R"L(5X, I4, 4X, I3, 5X, 1P, 2E14.3, 10X, I3)L">(report, station, contd, p_multiplier,
                                                        y_multiplier, npts);
  } else {
    put<R"L(5X, 2I4, I3, 5X, 2E14.3, 8X, I4)L">(report, station, station, contd, p_multiplier,
                                                y_multiplier, npts);
  }
}

// Rejects a curve the tables cannot hold or the iteration cannot place: a
// station above station -1 or beyond NI+3, fewer than 2 or more than 34
// points.
void check_curve(const Control& c, int i, int station, int npts, OutputUnit& report) {
  const std::string curve = "P-Y CURVE " + std::to_string(i);
  if (station < -1) {
    stop_with_message(report, "     ERROR -- STATION " + std::to_string(station) + " OF " + curve +
                                  " IS ABOVE STATION -1");
  }
  check_station(station, c.ni, report, curve);
  if (npts < 2 || npts > kMaxCurvePoints) {
    stop_with_message(report, "     ERROR -- " + curve + " HAS " + std::to_string(npts) +
                                  " POINTS, A CURVE NEEDS 2 TO 34 POINTS");
  }
}

}  // namespace

// Reads, echoes and stores curve i: its record (station, point count,
// p-multiplier, y-multiplier), then its points (y in in or m, p in lb/in or
// kN/m). Stores y times the y-multiplier and p times the p-multiplier times
// how.p_scale. Returns the curve's contd flag.
int read_user_curve(AnalysisState& state, Units& io, int i, int previous_contd,
                    const UserCurveReading& how) {
  const Control& c = state.control;
  const UnitLabels& u = state.labels;
  int station = 0;
  int npts = 0;
  double p_multiplier = 0;
  double y_multiplier = 0;
  RecordReader(io.input)
      .integer(station, "STATION OF P-Y CURVE")
      .integer(npts, "NUMBER OF POINTS OF P-Y CURVE")
      .real(p_multiplier, "P-MULTIPLIER")
      .real(y_multiplier, "Y-MULTIPLIER");
  check_curve(c, i, station, npts, io.report);
  if (how.plot) io.plot.free_record_ints({station, npts});

  Curve& curve = state.curves.curves[i];
  curve.contd = station * c.h >= c.excavation_depth ? 1 : 0;
  curve.from = station;
  curve.to = station;
  curve.npts = npts;

  put<R"L(/, /, "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER", "      POINTS     ")L">(
      io.report);
  write_curve_line(io.report, previous_contd, station, curve.contd, p_multiplier, y_multiplier,
                   npts);
  put<R"L(/, 18X, "    Y    ", 12X, "   P    ", /, 18X, 2X, A3, 16X, A4, A1, A2, /,
          18X, "---------", 12X, "--------")L">(io.report, u.length, u.force, kSlash,
                                                 u.short_length);
  for (int j = 1; j <= npts; ++j) {
    double y = 0;
    double p = 0;
    RecordReader(io.input).real(y, "Y OF P-Y CURVE POINT").real(p, "P OF P-Y CURVE POINT");
    const double y_scaled = y_multiplier * y;
    const double p_scaled = p_multiplier * p;
    if (how.plot) io.plot.free_record({y_scaled, p_scaled});
    put<R"L(17X, 1P, E10.3, 10X, 1P, E10.3)L">(io.report, y_scaled, p_scaled);
    curve.y[j] = y_scaled;
    curve.p[j] = how.p_scale * p_scaled;
  }
  return curve.contd;
}

void write_user_curves_banner(OutputUnit& report) {
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", /,
          6X, "**************************************************", /)L">(report);
}

namespace {

// --------------------------------------------------------- soil terms

// Adds the tangent terms c of a station with weight lambda: Q' += lambda*p0,
// S' += -lambda*g, soil reaction += lambda*p/H.
void add_terms(Solution& sol, int s, const CurvePoint& c, double lambda, double h) {
  sol.q_work[s] += lambda * c.p0;
  sol.s_work[s] += -lambda * c.g;
  sol.soil_reaction[s] += lambda * c.p / h;
}

// The terms of a span at station s: both curves evaluated at w(s) and
// interpolated linearly, t = 0 at the first curve and 1 at the second.
CurvePoint span_terms(const Curve& first, const Curve& second, double t, double u) {
  const CurvePoint a = evaluate_curve(first, u);
  const CurvePoint b = evaluate_curve(second, u);
  return {(1 - t) * a.g + t * b.g, (1 - t) * a.p0 + t * b.p0, (1 - t) * a.p + t * b.p};
}

// One span, from the station of curve `first` to that of curve `second`
// (the same curve for a single-curve span). Stations beyond NI take no part.
void add_span(AnalysisState& state, const Curve& first, const Curve& second,
              OutputUnit& report) {
  Solution& sol = state.solution;
  const int ni = state.control.ni;
  const double h = state.control.h;
  const int s1 = first.from;
  const int s2 = second.to;
  if (s2 < s1) stop_stations_not_in_order(report);
  if (s2 == s1 ? s1 > ni : s1 >= ni) return;
  distribute_with_half_ends(s1, s2, std::min(s2, ni), [&](int s, double t, double weight) {
    add_terms(sol, s, span_terms(first, second, t, sol.w[s]), weight, h);
  });
}

}  // namespace

// Reads the user-specified curves of p-y curve option 0 or 1 (any option
// below 2) from the input data file, echoes them on the report and writes
// their plot records; sets the curve count. Option 2 leaves the table to
// the generated-curve read-back; options above 2 use no curves.
void read_user_curves(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  const int n = c.n_user_curves;
  if (c.py_option == 0 && n == 0) io.plot.free_record_ints({c.unit_system, 0});
  if (c.py_option == 2) return;
  state.curves.n = 0;
  if (c.py_option > 2) return;

  write_user_curves_banner(io.report);
  if (n > kMaxCurveCount) stop_too_much_data(io.report);
  if (n < 0) stop_silently();
  if (n == 0) {
    put<R"L(/, "                    ")L">(io.report);
    return;
  }
  reject_above_capacity(io.report, n, kMaxCurves, "NUMBER OF USER-SPECIFIED P-Y CURVES");

  io.plot.free_record_ints({c.unit_system, n});
  int previous_contd = 0;
  for (int i = 1; i <= n; ++i) {
    previous_contd = read_user_curve(state, io, i, previous_contd, {c.h, true});
    state.curves.n = i;
  }
}

// The reaction p (lb or kN per station) of a curve at deflection u (in or
// m), with the tangent of the segment that holds u: slope g and intercept
// p0, p = p0 + g*u. Deflections beyond the first or last point use the end
// segment; a segment of zero width gives all zero.
CurvePoint evaluate_curve(const Curve& curve, double u) {
  const int n = curve.npts;
  if (n < 2) return {};
  int k = 2;
  while (k <= n && u - curve.y[k] > 0) ++k;
  k = std::min(k, n);
  const double dy = curve.y[k] - curve.y[k - 1];
  if (dy == 0) return {};
  CurvePoint c;
  c.g = (curve.p[k] - curve.p[k - 1]) / dy;
  c.p0 = curve.p[k - 1] - c.g * curve.y[k - 1];
  c.p = c.p0 + c.g * u;
  return c;
}

// Groups the curves, in table order, into spans: a contd-0 curve alone; a
// contd-1 curve with the next curve (skipping curves at its own station),
// the second curve starting the next span when it is contd-1 too. A
// contd-1 curve with no curve after it forms no span.
void add_soil_terms(AnalysisState& state, OutputUnit& report) {
  const CurveTable& table = state.curves;
  int i = 1;
  while (i <= table.n) {
    const Curve& first = table.curves[i];
    if (first.contd == 0) {
      add_span(state, first, first, report);
      ++i;
      continue;
    }
    int j = i + 1;
    while (j <= table.n && table.curves[j].to == first.from) ++j;
    if (j > table.n) break;
    add_span(state, first, table.curves[j], report);
    i = table.curves[j].contd == 1 ? j : j + 1;
  }
}

}  // namespace korvel
