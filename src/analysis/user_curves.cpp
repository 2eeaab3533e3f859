// User-specified p-y curves: reading them from the input data file into the
// curve table, their echo and their plot records.
#include "analysis/user_curves.h"

#include <array>
#include <string>

#include "analysis/curve_table.h"
#include "analysis/station_model.h"
#include "engine/input_counts.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/unit_labels.h"

namespace korvel {

namespace {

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
// station above station -1 or beyond NI+3, fewer than 2 or more than kMaxCurvePoints
// points.
void check_curve(const Control& c, int i, int station, int npts, int line, OutputUnit& report) {
  const std::string curve = "P-Y CURVE " + std::to_string(i);
  if (station < -1) {
    stop_at_line(report, line, station_and_depth(station, c) + " OF " + curve + " IS ABOVE " +
                                   station_and_depth(-1, c));
  }
  check_station(station, c, line, report, curve);
  if (npts < 2 || npts > kMaxCurvePoints) {
    stop_with_message(report, "     ERROR -- " + curve + " HAS " + std::to_string(npts) +
                                  " POINTS, A CURVE NEEDS 2 TO " +
                                  std::to_string(kMaxCurvePoints) + " POINTS");
  }
}

// The iteration finds the segment of a curve that holds a deflection by
// walking its points in order: their deflections (as multiplied) must
// increase from point to point.
void check_deflection_increases(const Curve& curve, int i, int j, int line, OutputUnit& report) {
  if (curve.y[j] > curve.y[j - 1]) return;
  stop_at_line(report, line, "P-Y CURVE " + std::to_string(i) + ": Y OF POINT " + std::to_string(j) +
                                 " IS " + message_real(curve.y[j]) + ", NOT GREATER THAN " +
                                 message_real(curve.y[j - 1]) + " OF THE POINT BEFORE IT");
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
  // A slash leaves the values it cuts off as the curve before left them.
  const Curve& before = state.curves.curves[i > 1 ? i - 1 : i];
  int station = i > 1 ? before.from : 0;
  int npts = i > 1 ? before.npts : 0;
  double p_multiplier = i > 1 ? before.p_multiplier : 0;
  double y_multiplier = i > 1 ? before.y_multiplier : 0;
  const int curve_line = io.input.next_line_number();
  RecordReader(io.input)
      .integer(station, "STATION OF P-Y CURVE")
      .integer(npts, "NUMBER OF POINTS OF P-Y CURVE")
      .real(p_multiplier, "P-MULTIPLIER")
      .real(y_multiplier, "Y-MULTIPLIER");
  check_curve(c, i, station, npts, curve_line, io.report);
  if (how.plot) io.plot.free_record_ints({station, npts});

  Curve& curve = state.curves.curves[i];
  curve.contd = station * c.h >= c.excavation_depth ? 1 : 0;
  curve.from = station;
  curve.to = station;
  curve.generated = false;
  curve.npts = npts;
  curve.p_multiplier = p_multiplier;
  curve.y_multiplier = y_multiplier;

  put<R"L(/, /, "     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER", "      POINTS     ")L">(
      io.report);
  write_curve_line(io.report, previous_contd, station, curve.contd, p_multiplier, y_multiplier,
                   npts);
  put<R"L(/, 18X, "    Y    ", 12X, "   P    ", /, 18X, 2X, A3, 16X, A4, A1, A2, /,
          18X, "---------", 12X, "--------")L">(io.report, u.length, u.force, kSlash,
                                                 u.short_length);
  double y = 0;
  double p = 0;
  for (int j = 1; j <= npts; ++j) {
    const int line = io.input.next_line_number();
    RecordReader(io.input).real(y, "Y OF P-Y CURVE POINT").real(p, "P OF P-Y CURVE POINT");
    const double y_scaled = y_multiplier * y;
    const double p_scaled = p_multiplier * p;
    if (how.plot) io.plot.free_record({y_scaled, p_scaled});
    put<R"L(17X, 1P, E10.3, 10X, 1P, E10.3)L">(io.report, y_scaled, p_scaled);
    curve.y[j] = y_scaled;
    curve.p[j] = how.p_scale * p_scaled;
    if (j > 1) check_deflection_increases(curve, i, j, line, io.report);
  }
  return curve.contd;
}

void write_user_curves_banner(OutputUnit& report) {
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *", /,
          6X, "**************************************************", /)L">(report);
}

namespace {

// Earth pressure option 4 without generated curves: the pressure curves
// built by the earth pressure step are the problem's curves and nothing is
// read. Their p per unit length becomes p per station; their plot records
// are left out, as when they are read back with generated curves.
void use_pressure_curves(AnalysisState& state, OutputUnit& plot) {
  const Control& c = state.control;
  plot.free_record_ints({c.unit_system, 0});
  for (int i = 1; i <= state.curves.n; ++i) {
    Curve& curve = state.curves.curves[i];
    for (int j = 1; j <= curve.npts; ++j) curve.p[j] *= c.h;
  }
}

}  // namespace

// Reads the user-specified curves of p-y curve option 0 or 1 (any option
// below 2) from the input data file, echoes them on the report and writes
// their plot records; sets the curve count. Option 2 leaves the table to
// the generated-curve read-back; options above 2 use no curves.
void read_user_curves(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  const int n = c.n_user_curves;
  if (c.earth_pressure_option == 4 && c.py_option < 2) {
    use_pressure_curves(state, io.plot);
    return;
  }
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
  reject_above_capacity(io.report, n, kMaxUserCurves, "NUMBER OF USER-SPECIFIED P-Y CURVES");

  io.plot.free_record_ints({c.unit_system, n});
  int previous_contd = 0;
  std::array<int, kMaxUserCurves + 1> lines{};  // the line each curve's record starts on
  for (int i = 1; i <= n; ++i) {
    lines[static_cast<std::size_t>(i)] = io.input.next_line_number();
    previous_contd = read_user_curve(state, io, i, previous_contd, {c.h, true});
    state.curves.n = i;
  }
  check_span_order(c, state.curves, lines, io.report);
  check_every_curve_used(c, state.curves, lines, io.report);
}

}  // namespace korvel
