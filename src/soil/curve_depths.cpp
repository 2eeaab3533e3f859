#include "soil/curve_depths.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/run_stop.h"
#include "engine/stations.h"

namespace korvel {

namespace {

// The depth x below the excavation surface of a p-y layer's bottom curve
// region: its bottom strength point (the depth limit for a truncated layer).
double layer_end(const PyGeneration& py, int layer) { return py.strength[2 * layer].depth; }

void check_thickness(const PyGeneration& py, int i, Units& io) {
  const double d = py.end_offset;
  const double thickness = layer_end(py, i) - py.layers[i].top;
  if (thickness < 4 * d) {
    stop_with_message(io.report, "     ERROR -- P-Y LAYER " + std::to_string(i) + " IS " +
                                     message_real(thickness) +
                                     " THICK BELOW THE EXCAVATION, LESS THAN FOUR TIMES "
                                     "THE CURVE END OFFSET OF " +
                                     message_real(d) + " THAT ITS FIVE CURVES NEED");
  }
}

// The stations of a spacing: every k-th from the station nearest the
// excavation surface. A station within a billionth of h of a depth counts
// as at it.
struct StationGrid {
  double h = 0;                 // increment length: in or m
  double excavation = 0;        // H: in or m
  long long first = 0;          // station nearest the excavation surface
  long long k = 1;              // spacing, increments

  explicit StationGrid(const Control& c)
      : h(c.h), excavation(c.excavation_depth), k(c.curve_spacing) {
    first = nearest(0);
  }
  double depth_of(long long s) const { return static_cast<double>(s) * h - excavation; }
  long long nearest(double x) const { return nearest_integer((excavation + x) / h); }
  // The first station at or below x, and the last at or above x.
  long long first_at_or_below(double x) const {
    const long long s = nearest_integer(std::ceil((excavation + x) / h));
    return depth_of(s - 1) >= x - 1e-9 * h ? s - 1 : s;
  }
  long long last_at_or_above(double x) const {
    const long long s = nearest_integer(std::floor((excavation + x) / h));
    return depth_of(s + 1) <= x + 1e-9 * h ? s + 1 : s;
  }
  // The first station of the grid after s.
  long long next_after(long long s) const {
    if (s < first) return first;
    return first + ((s - first) / k + 1) * k;
  }
};

// The stations of p-y layer i: those whose depth lies in it, a station on
// a boundary in both layers. The ends of the soil (the excavation surface
// and the bottom of the last layer) take the station nearest them instead:
// the end station of a chain of curves stands for half an increment, on
// its inner side, so the nearest station errs as often by soil too much as
// by soil too little, where the first station inside always leaves out the
// soil between the end and itself.
std::pair<long long, long long> layer_stations(const PyGeneration& py, const StationGrid& grid,
                                               int i) {
  const double t = py.layers[i].top;
  const double z = layer_end(py, i);
  const long long first = i == 1 ? grid.nearest(t) : grid.first_at_or_below(t);
  const long long last = i == py.n_layers ? grid.nearest(z) : grid.last_at_or_above(z);
  return {first, last};
}

// The curve depths of p-y layer i, in order, handed one by one to `add`.
// With a spacing: a curve at the first and the last station of the layer
// (the curves of its boundaries), and at every k-th station between, each
// at the station's own depth kept d inside the layer, where the properties
// are the layer's own. A layer with no station keeps the two end curves of
// the five.
template <typename Add>
void layer_curve_depths(const PyGeneration& py, const Control& c, int i, Add&& add) {
  const double d = py.end_offset;
  const double t = py.layers[i].top;
  const double z = layer_end(py, i);
  if (c.curve_spacing == 0) {
    for (double x : {t + d, t + 0.25 * (z - t), t + 0.5 * (z - t), t + 0.75 * (z - t), z - d}) {
      add(x);
    }
    return;
  }
  const StationGrid grid(c);
  const auto [first, last] = layer_stations(py, grid, i);
  if (first > last) {
    add(t + d);
    add(z - d);
    return;
  }
  for (long long s = first; s <= last; s = s == last ? s + 1 : std::min(grid.next_after(s), last)) {
    add(std::clamp(grid.depth_of(s), t + d, z - d));
  }
}

[[noreturn]] void stop_too_many_curves(const AnalysisState& state, Units& io, int count) {
  const Control& c = state.control;
  stop_at_line(io.report, state.frame.control_record_2_line,
               "P-Y CURVE SPACING " + std::to_string(c.curve_spacing) + " MAKES " +
                   std::to_string(count) + " GENERATED P-Y CURVES BESIDE " +
                   std::to_string(state.py.n_held) + " HELD ONES, MORE THAN THE " +
                   std::to_string(kMaxGeneratedCurves) + " GENERATED AND " +
                   std::to_string(kMaxCurves) + " IN ALL THE ENGINE CAN HOLD");
}

// The number of curves the layers make, counted before any is stored.
int count_curves(const PyGeneration& py, const Control& c) {
  int count = 0;
  for (int i = 1; i <= py.n_layers; ++i) {
    layer_curve_depths(py, c, i, [&count](double) { ++count; });
  }
  return count;
}

}  // namespace

void place_curves(AnalysisState& state, Units& io) {
  PyGeneration& py = state.py;
  const Control& c = state.control;
  for (int i = 1; i <= py.n_layers; ++i) check_thickness(py, i, io);
  const int count = count_curves(py, c);
  if (count > kMaxGeneratedCurves || py.n_held + count > kMaxCurves) {
    stop_too_many_curves(state, io, count);
  }
  py.n_curves = 0;
  for (int i = 1; i <= py.n_layers; ++i) {
    PyLayer& layer = py.layers[i];
    layer.first_curve = py.n_curves + 1;
    layer_curve_depths(py, c, i, [&py](double x) { py.curve_depth.at(++py.n_curves) = x; });
    layer.last_curve = py.n_curves;
  }
}

}  // namespace korvel
