#include "pressure/pressure_diagram.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/depths.h"
#include "engine/unit_labels.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/input_counts.h"
#include "pressure/apparent_diagrams.h"
#include "pressure/pressure_file.h"
#include "pressure/surcharges.h"

namespace korvel {

namespace {

constexpr double kLeastPressure = 1.0E-5;   // below it a column is "not positive"
constexpr double kTinyPerPoint = 1.0E-12;   // p x this replaces a pressure that is not positive
constexpr double kLeastUniformPressure = 1.0E-6;

// Points per unit length: 20 per metre (SI), 1 per inch (English).
double points_per_length(int unit_system) { return unit_system == kSiUnits ? 20.0 : 1.0; }

// Top values and gradients per unit depth of one pressure layer.
struct LayerLine {
  double a0 = 0, a = 0;     // active with water
  double b0 = 0, b = 0;     // active
  double e0 = 0, e = 0;     // active with undrained water taken out (above H)
  double p0 = 0, p = 0;     // passive
  double r0 = 0, r = 0;     // at-rest
  double w0 = 0, w = 0;     // water
  double u = 0;             // uniform-pressure part
};

LayerLine layer_line(const PressureGenerator& g, int k, const LayerLine& above) {
  const PressureLayer& l = g.layers[k];
  const double m = l.m;
  const bool wet_drained = l.drained && l.submerged;
  const double gamma = wet_drained ? l.gam - g.gamma_w : l.gam;
  const double gwd = wet_drained && g.drained_flag == 1 ? g.gamma_w : 0.0;
  const double gwu = !l.drained && l.submerged ? g.gamma_w : 0.0;
  const double e = 2 * l.c * l.sqrt_ka;
  const double dw = l.ztop - g.dwb;
  LayerLine line;
  line.u = g.q >= kLeastUniformPressure ? std::max(0.0, m * (l.ka * g.q - e)) : 0.0;
  const int exc = g.excavation_layer;
  if (k < exc) {
    const double st = l.sigv;
    line.a0 = m * (l.ka * st - e + gwd * dw);
    line.a = m * (l.ka * gamma + gwd);
    line.b0 = m * (l.ka * st - e);
    line.b = m * l.ka * gamma;
    line.e0 = line.b0 - m * gwu * dw;
    line.e = m * (l.ka * gamma - gwu);
    line.p = m * (l.kp * gamma + gwd);
    line.r = m * (l.k0 * gamma + gwd);
    line.p0 = m * (l.kp * st + 2 * l.c * l.sqrt_kp + gwd * dw);
    line.r0 = m * (l.k0 * (st + 2 * l.c) + gwd * dw);
  } else {
    // Below the excavation the active pressure stays that of the stress at
    // the excavation level; passive and at-rest keep the gradients of the
    // last layer above it.
    const double st = g.layers[exc].sigv;
    line.b0 = m * (l.ka * st - e);
    line.a0 = g.dwb <= g.h ? line.b0 + m * gwd * (g.h - g.dwb) : line.b0;
    line.e0 = line.b0;
    line.p = above.p;
    line.r = above.r;
    line.p0 = m * (l.kp * st + 2 * l.c * l.sqrt_kp + gwd * dw);
    line.r0 = m * (l.k0 * (st + 2 * l.c) + gwd * dw);
  }
  line.w0 = m * (gwd + gwu) * dw;
  line.w = m * (gwd + gwu);
  return line;
}

// The excavation-side water at depth z: the running value g (kept from
// point to point) and the immediate value x, both gamma_w times a head.
struct ExcavationWater {
  double running = 0;
  double immediate = 0;
};

void update_excavation_water(ExcavationWater& ew, const PressureGenerator& g, double z) {
  const bool at_h = same_depth(z, g.h);
  if (z > g.dwe) {
    ew.immediate = (z - g.dwe) * g.gamma_w;
    if (at_h) {
      // the running value is kept
    } else if (z < g.h) {
      ew.running = ew.immediate;
    } else {
      ew.running = (g.h - g.dwe) * g.gamma_w;
    }
  } else {
    if (z > g.h && !at_h) ew.running = 0;
    ew.immediate = 0;
  }
  ew.running = std::max(0.0, ew.running);
}

// A pressure that is not positive becomes a tiny value growing with p.
double kept_positive(double value, int p) { return value < kLeastPressure ? p * kTinyPerPoint : value; }

// The twelve columns of point p at depth z = ZTOP + d of layer k; returns
// the active pressure E of the point.
double compute_point(const AnalysisState& state, int k, const LayerLine& line, double d, int p,
                   ExcavationWater& ew, PressureColumns& c) {
  const PressureGenerator& g = state.generator;
  const PressureLayer& l = g.layers[k];
  const double z = l.ztop + d;
  const double a = line.a0 + line.a * d;
  double e = k < g.excavation_layer ? line.e0 + line.e * d : line.b0 + line.b * d;
  double w = line.w0 + line.w * d;
  const double pp = line.p0 + line.p * d;
  const double p0 = line.r0 + line.r * d;
  const double qs = surcharge_pressure_at_depth(state.soil, g.h,
                                                state.control.ni * state.control.h, z);
  double col2 = state.control.earth_pressure_option == 3 ? a : a + qs;
  double col3 = a;
  update_excavation_water(ew, g, z);
  if (l.submerged) {
    col2 -= l.m * ew.running;
    col3 -= l.m * ew.running;
  }
  w -= l.m * ew.immediate;
  col2 = kept_positive(col2, p);
  col3 = kept_positive(col3, p);
  if (e < kLeastPressure) {
    if (w > kLeastPressure) {
      w += e;
      w = kept_positive(w, p);
    }
    e = p * kTinyPerPoint;
  }
  c[1] = z;
  c[2] = col2;
  c[3] = col3 - line.u;
  c[4] = qs + line.u;
  c[5] = pp + qs;
  c[6] = p0 + qs;
  c[7] = e - line.u;
  c[8] = w;
  c[9] = line.u;
  c[10] = qs;
  c[11] = 0;
  c[12] = e + qs + w;
  return e;
}

// The surface record: the uniform pressure times Ka and M of layer 1.
void surface_point(const AnalysisState& state, PressureColumns& c) {
  const PressureGenerator& g = state.generator;
  const PressureLayer& l = g.layers[1];
  const double qa = l.ka * l.m * g.q;
  c.fill(0.0);
  c[2] = qa;
  if (g.q > 0) {
    c[4] = qa;
    if (state.control.earth_pressure_option != 5) c[9] = c[12] = qa;
  }
  c[5] = l.kp * l.m * g.q;
}

// The record count of the file. As laid out it assumes that the last
// pressure layer ends at the wall tip; a profile that ends above the tip
// has fewer points, and the count is then the number of points, so that
// the count never exceeds the records.
int record_count(const PressureGenerator& g, int unit_system, double wall_length) {
  const double s = points_per_length(unit_system);
  long long npc = 1;
  for (int k = 1; k < g.nsub; ++k) npc += layer_point_count(g.layers[k], unit_system);
  npc += nearest_integer(s * (wall_length - g.layers[g.nsub].ztop));
  return static_cast<int>(std::clamp<long long>(npc, 1, g.n_points));
}

// Stops the run when the point list would exceed the pressure table. The
// count is the writer's: the surface point and layer_point_count of every
// layer, the loop bound of the writer's layer loop, each at least 0 and at
// most INT_MAX, summed without overflow over at most kMaxPressureLayers
// layers; so a list that passes holds exactly what the writer writes.
void check_point_capacity(const AnalysisState& state, OutputUnit& report) {
  const PressureGenerator& g = state.generator;
  long long points = 1;
  for (int k = 1; k <= g.nsub; ++k) {
    points += layer_point_count(g.layers[k], state.control.unit_system);
  }
  if (points > kMaxPressurePoints) {
    stop_with_message(report, "     ERROR -- " + capacity_message(static_cast<int>(std::min<long long>(points, 1 << 30)),
                                                                 kMaxPressurePoints,
                                                                 "NUMBER OF EARTH PRESSURE POINTS"));
  }
}

}  // namespace

int layer_point_count(const PressureLayer& layer, int unit_system) {
  // A layer of no thickness, or of a negative or NaN one, has no points;
  // a huge one counts INT_MAX, which no table holds.
  return std::max(0, nearest_count(points_per_length(unit_system) * layer.thk));
}

void BULK(AnalysisState& state, OutputUnit& report, OutputUnit& file) {
  check_point_capacity(state, report);
  PressureGenerator& g = state.generator;
  const int option = state.control.earth_pressure_option;
  const int units = state.control.unit_system;
  const double delta = 1.0 / points_per_length(units);
  const bool apparent = option == 3 || option == 5;

  surface_point(state, g.points.at(1));
  int p = 1;
  g.pe = 1;
  ExcavationWater ew;
  LayerLine above;
  double col2_prev = 0, e_prev = 0;
  for (int k = 1; k <= g.nsub; ++k) {
    const LayerLine line = layer_line(g, k, above);
    const PressureLayer& l = g.layers[k];
    const int n = layer_point_count(l, units);
    for (int j = 1; j <= n; ++j) {
      ++p;
      PressureColumns& c = g.points.at(p);
      const double e = compute_point(state, k, line, j * l.thk / n, p, ew, c);
      if (k < g.excavation_layer) {
        g.p_resultant += 0.5 * (col2_prev + c[2]) * delta;
        g.p2_resultant += 0.5 * (e_prev + e) * delta;
        col2_prev = c[2];
        e_prev = e;
        g.pe = p;
      }
    }
    if (k < g.excavation_layer) above = line;
  }
  g.n_points = p;
  g.npc = record_count(g, units, state.control.ni * state.control.h);

  write_point_count(file, g.npc);
  g.n_records = 0;
  g.unreadable_record = 0;
  write_point_record(g, file, state.pressure, g.points[1]);
  if (apparent) {
    write_apparent_diagram(state, report, file);
  } else {
    for (int i = 2; i <= g.n_points; ++i) write_point_record(g, file, state.pressure, g.points[i]);
  }
}

}  // namespace korvel
