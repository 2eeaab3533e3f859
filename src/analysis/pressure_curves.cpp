#include "analysis/pressure_curves.h"

#include <algorithm>
#include <cmath>

#include "engine/unit_labels.h"
#include "soil/property_lookups.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/input_counts.h"

namespace korvel {

namespace {

// The table point whose pressures a station at depth z takes: the first with
// D(i) >= z; below the last depth, the last point.
int table_point_at(const PressureTable& table, double z) {
  int i = 1;
  while (i < table.m && table.depth[i] < z) ++i;
  return i;
}

// The same curve held for the p-y generator, which writes it first into the
// generated p-y curve file.
void hold_curve(const Curve& curve, HeldCurve& held) {
  held.station = curve.from;
  held.npts = curve.npts;
  held.y = curve.y;
  held.p = curve.p;
}

}  // namespace

double subgrade_modulus_at(const SoilProfile& soil, double z, double previous) {
  double bottom = 0;
  for (int j = 1; j <= soil.n_layers; ++j) {
    bottom += soil.layers[j].thickness;
    if (bottom >= z) return std::trunc(soil.layers[j].top.k);
  }
  return previous;
}

int build_pressure_curves(AnalysisState& state, OutputUnit& report) {
  Control& c = state.control;
  SoilProfile& soil = state.soil;
  const PressureTable& table = state.pressure;
  const int curves = std::max(0, nearest_count(c.excavation_depth / c.h));
  reject_above_capacity(report, curves, kMaxUserCurves, "NUMBER OF EARTH PRESSURE CURVES");
  const int kexc = curves + 1;
  c.n_user_curves = kexc - 1;
  state.curves.n = kexc - 1;

  if (soil.wp > 0) state.py.width_ratio = std::max(1.0, soil.wa / soil.wp);
  const double s = is_continuous_wall(state) ? one_foot(c) : c.wall_width;
  const double y_far = is_english(c) ? 40.0 : 1.0;

  double ks = 0;
  for (int k = 1; k <= kexc - 1; ++k) {
    const double z = k * c.h;
    const PressureColumns& col = table.columns[table_point_at(table, z)];
    const double pa = col[3] + col[4];
    const double pp = col[5];
    const double p0 = col[6];
    ks = subgrade_modulus_at(soil, z, ks);
    // Third point: at-rest plus the subgrade reaction at a deflection of
    // s/10667; with s = W for a wall of separate elements the same
    // ks z W / 10667 is the reaction at that deflection.
    double p3 = p0 + ks * z * c.wall_width / 10667;
    if (p3 > pp) p3 = 1.5 * p0;
    if (p3 <= p0) p3 = 1.5 * p0;
    Curve& curve = state.curves.curves.at(k);
    curve.from = curve.to = k;
    curve.npts = 6;
    curve.contd = 1;
    curve.generated = false;
    const double y[] = {-y_far, -3 * s / 80, -s / 10667, 0.0, s / 357, y_far};
    const double p[] = {pp, pp, p3, p0, pa, pa};
    for (int i = 1; i <= 6; ++i) {
      curve.y[i] = y[i - 1];
      curve.p[i] = p[i - 1];
    }
    hold_curve(curve, state.py.held.at(k));
  }
  state.py.n_held = kexc - 1;
  return kexc;
}

}  // namespace korvel
