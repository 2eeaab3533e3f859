#include "soil/generated_curves_file.h"

#include <string>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/input_counts.h"

namespace korvel {

namespace {

// Points of a generated curve in the file (two halves of 17) and in the
// curve table (the excavation point at y = 0 left out).
constexpr int kFilePoints = 2 * kHalfCurvePoints;
constexpr int kStoredPoints = kFilePoints - 1;
static_assert(kStoredPoints <= kMaxCurvePoints, "a generated curve fits the curve table");

// ------------------------------------------------------------- writing

void write_held_curve(const HeldCurve& held, OutputUnit& file) {
  file.free_record_ints({held.station, held.npts});
  for (int j = 1; j <= held.npts; ++j) {
    file.free_int(j);
    file.free_real(held.p[j]);
    file.free_real(held.y[j]);
    file.end_line();
  }
}

// ------------------------------------------------------------- reading

// Connects unit 8 to the generated p-y curve file as unit 9 left it.
void open_for_reading(const AnalysisState& state, const Units& io, InputUnit& in) {
  if (state.names.generated_py.empty()) {
    in.set_text(std::string(io.generated_py.text()));
  } else {
    in.open(std::string(state.names.generated_py.view()));
  }
}

// The header of a held curve in the file (station and point count) sets the
// curve's station range and point count; its points are skipped, the curve
// keeps those already stored.
void read_held_curve(AnalysisState& state, Units& io, InputUnit& in, int s) {
  Curve& curve = state.curves.curves.at(s);
  int station = 0;
  int npts = 0;
  RecordReader(in).integer(station, "STATION OF HELD P-Y CURVE").integer(npts, "NUMBER OF POINTS");
  if (npts < 0 || npts > kMaxCurvePoints) {
    stop_with_message(io.report, "     ERROR -- HELD P-Y CURVE " + std::to_string(s) + " HAS " +
                                     std::to_string(npts) + " POINTS, A CURVE HOLDS AT MOST " +
                                     std::to_string(kMaxCurvePoints));
  }
  for (int j = 1; j <= npts; ++j) RecordReader(in).skip("HELD P-Y CURVE POINT");
  curve.from = station;
  curve.to = station;
  curve.contd = 1;
  curve.generated = false;
  curve.npts = npts;
}

// A generated curve: depth X and its 34 point records; station nint(X/H),
// 33 points: the backfill half mirrored (points 34 down to 18 at -y, +p),
// then the excavation half from its second point (+y, -p). Returns X.
double read_generated_curve(AnalysisState& state, Units& io, InputUnit& in, int s) {
  double x = 0;
  int count = 0;
  RecordReader(in).real(x, "DEPTH OF GENERATED P-Y CURVE").integer(count, "NUMBER OF POINTS");
  Curve& curve = state.curves.curves.at(s);
  curve.from = curve.to = station_of_depth(x, state.control, 0, io.report,
                                           "GENERATED P-Y CURVE " + std::to_string(s));
  curve.contd = 1;
  curve.generated = true;
  curve.npts = kStoredPoints;
  double p[kFilePoints + 1] = {};
  double y[kFilePoints + 1] = {};
  for (int n = 1; n <= kFilePoints; ++n) {
    RecordReader(in).skip("POINT NUMBER").real(p[n], "P OF GENERATED POINT").real(y[n], "Y OF GENERATED POINT");
  }
  for (int j = 1; j <= kHalfCurvePoints; ++j) {
    curve.y[j] = -y[kFilePoints + 1 - j];
    curve.p[j] = p[kFilePoints + 1 - j];
  }
  for (int j = kHalfCurvePoints + 1; j <= kStoredPoints; ++j) {
    curve.y[j] = y[j - kHalfCurvePoints + 1];
    curve.p[j] = -p[j - kHalfCurvePoints + 1];
  }
  return x;
}

// The list-directed plot header of a curve: its depth and point count.
void write_plot_header(OutputUnit& plot, double depth, int npts) {
  plot.free_real(depth);
  plot.free_int(npts);
  plot.end_line();
}

// The point records of a curve on the plot data file, then its resistances
// turned into forces per station.
void plot_points_and_scale(Curve& curve, double h, OutputUnit& plot, bool plot_points) {
  for (int j = 1; j <= curve.npts; ++j) {
    if (plot_points) plot.free_record({curve.y[j], curve.p[j]});
    curve.p[j] *= h;
  }
}

// The checks of the curve count N of the file: negative a silent stop,
// above the curve table a message. (The file can hold more curves than the
// 400 an input may give: a curve spacing generates up to one per station.)
void check_curve_count(Units& io, int n) {
  if (n < 0) stop_silently();
  reject_above_capacity(io.report, n, kMaxCurves,
                        "NUMBER OF CURVES IN THE GENERATED P-Y CURVE FILE");
}

}  // namespace

void open_generated_file(const AnalysisState& state, Units& io) {
  if (state.names.generated_py.empty()) {
    io.generated_py.open_in_memory();
    return;
  }
  const std::string path(state.names.generated_py.view());
  if (!io.generated_py.open(path)) {
    stop_with_message(io.report,
                      "     ERROR -- THE GENERATED P-Y CURVE FILE " + path + " CANNOT BE CREATED");
  }
}

void write_generated_file_start(const AnalysisState& state, OutputUnit& file) {
  const PyGeneration& py = state.py;
  file.free_record_ints({py.n_held + py.n_curves});
  for (int s = 1; s <= py.n_held; ++s) write_held_curve(py.held[s], file);
}

void read_back_generated_file(AnalysisState& state, Units& io) {
  InputUnit in;
  in.set_report(&io.report);
  open_for_reading(state, io, in);
  read_generated_file(state, io, in);
}

void read_generated_file(AnalysisState& state, Units& io, InputUnit& in) {
  const Control& c = state.control;
  const bool option4 = c.earth_pressure_option == 4;
  const int nu = c.n_user_curves > 0 ? c.n_user_curves : 0;
  int n = 0;
  RecordReader(in).integer(n, "NUMBER OF CURVES IN THE GENERATED P-Y CURVE FILE");
  io.plot.free_record_ints({c.unit_system, option4 ? n - nu : n});
  check_curve_count(io, n);
  state.curves.n = 0;
  if (n == 0) {
    put<R"L(/, "                    ")L">(io.report);
    return;
  }
  for (int s = 1; s <= n; ++s) {
    Curve& curve = state.curves.curves.at(s);
    if (s <= nu) {
      read_held_curve(state, io, in, s);
      if (!option4) write_plot_header(io.plot, curve.from * c.h, curve.npts);
      plot_points_and_scale(curve, c.h, io.plot, !option4);
    } else {
      const double x = read_generated_curve(state, io, in, s);
      if (nu == 0) {
        put<R"L(1X, F10.2, 1X, I5)L">(io.plot, x, kStoredPoints);
      } else {
        write_plot_header(io.plot, x, kStoredPoints);
      }
      plot_points_and_scale(curve, c.h, io.plot, true);
    }
    state.curves.n = s;
  }
}

}  // namespace korvel
