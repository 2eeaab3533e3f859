// The limit-equilibrium check of the embedment. Lengths and depths are in
// in (English) or m (SI) inside this file, loads on the wall per unit length
// of depth in lb/in or kN/m (a pressure times the width it acts on).
#include "analysis/embedment_check.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/depths.h"

namespace korvel {

namespace {

// Intervals of Simpson's rule over each piece between two cut points
// (layer tops, water tables, the excavation), where the loads are smooth.
constexpr int kSimpsonIntervals = 64;
// How far inside its piece, as a fraction of the piece, the load at an end
// of the piece is taken.
constexpr double kEndInside = 1.0E-9;
// Trial embedments of the scan for the required embedment, before the
// bisection that refines the first one found.
constexpr int kScanSteps = 100;
// Simpson intervals of each piece of one slice of the scan.
constexpr int kSliceIntervals = 8;
constexpr int kBisections = 60;
// The scan reaches this many times the larger of the free height and the
// wall's embedment.
constexpr double kSearchReach = 5.0;

// The pressure table's value in `column` at depth z, linear between its
// points and held beyond its first and last.
double table_value(const PressureTable& t, double z, int column) {
  if (t.m < 1) return 0;
  if (z <= t.depth[1]) return t.columns[1][column];
  if (z >= t.depth[t.m]) return t.columns[t.m][column];
  int lo = 1, hi = t.m;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    (t.depth[mid] <= z ? lo : hi) = mid;
  }
  const double span = t.depth[hi] - t.depth[lo];
  if (span <= 0) return t.columns[hi][column];
  const double f = (z - t.depth[lo]) / span;
  return t.columns[lo][column] + f * (t.columns[hi][column] - t.columns[lo][column]);
}

// The pressure layer that holds depth z: the last whose top is not below
// it (the last layer goes on below the profile).
const PressureLayer& layer_at(const PressureGenerator& g, double z) {
  int k = 1;
  while (k < g.nsub && g.layers[k + 1].ztop <= z) ++k;
  return g.layers[k];
}

// Total vertical stress of the soil between depths a and b (a <= b),
// the last layer going on below the profile: lb/in^2 or kN/m^2.
double soil_weight(const PressureGenerator& g, double a, double b) {
  double sum = 0;
  for (int k = 1; k <= g.nsub; ++k) {
    const double top = g.layers[k].ztop;
    const double bottom = k == g.nsub ? b : top + g.layers[k].thk;
    const double from = std::max(a, top), to = std::min(b, bottom);
    if (to > from) sum += g.layers[k].gam * (to - from);
  }
  return sum;
}

// Driving load at depth z: above the excavation the generated pressure the
// analysis applies (active, surcharge and net water); below it Rankine
// active pressure on the effective overburden of the backfill side, which
// goes on growing with depth (no tension), with the table's surcharge and
// net water at that depth.
double driving_load(const AnalysisState& state, double z) {
  const PressureGenerator& g = state.generator;
  const PressureTable& t = state.pressure;
  if (z <= g.h) return table_value(t, z, 12);
  const PressureLayer& l = layer_at(g, z);
  const double sigma = g.q + soil_weight(g, 0, z) - g.gamma_w * std::max(0.0, z - g.dwb);
  const double active = std::max(0.0, l.m * (l.ka * sigma - 2 * l.c * l.sqrt_ka));
  return active * state.soil.wp + table_value(t, z, 8) + table_value(t, z, 10);
}

// True when depth z lies in a rock or weak rock layer of the soil profile
// (the last layer going on below it), whose strength value is a uniaxial
// compressive strength: twice the cohesion.
bool in_rock(const SoilProfile& soil, double z) {
  double bottom = 0;
  for (int k = 1; k <= soil.n_layers; ++k) {
    bottom += soil.layers[k].thickness;
    if (z < bottom || k == soil.n_layers) return soil.layers[k].type >= kSoilRock;
  }
  return false;
}

// Rankine passive load at depth z in front of the wall (below the
// excavation surface, level, with the excavation-side water table):
// Kp times the effective overburden from the excavation surface, plus
// 2c times the square root of Kp.
double passive_load(const AnalysisState& state, double z) {
  const PressureGenerator& g = state.generator;
  const PressureLayer& l = layer_at(g, z);
  const double sigma = soil_weight(g, g.h, z) - g.gamma_w * std::max(0.0, z - std::max(g.h, g.dwe));
  const double c = in_rock(state.soil, z) ? 0.5 * l.c : l.c;
  return (l.kp * std::max(0.0, sigma) + 2 * c * l.sqrt_kp) * state.soil.wp;
}

using Load = double (*)(const AnalysisState&, double);

// The point moments are taken about and on which side of it the lever is
// positive: +1 below it (a support), -1 above it (the rotation point).
struct Pivot {
  double depth = 0;
  double side = 1;
};

// The resultant of a load over a range of depth and its first moment about
// depth 0, from which its moment about any pivot follows: the load above
// the excavation is integrated once for all trial depths.
struct LoadIntegral {
  double force = 0;         // integral of load(z)
  double first_moment = 0;  // integral of load(z) times z

  LoadIntegral operator+(const LoadIntegral& o) const {
    return {force + o.force, first_moment + o.first_moment};
  }
  double about(Pivot pivot) const { return pivot.side * (first_moment - pivot.depth * force); }
};

// Simpson's rule of load(z) and load(z) times z over a..b. The loads at the
// two ends are taken just inside the piece: where a piece ends at the
// excavation or a layer boundary the load jumps, and the piece has the
// value on its own side.
LoadIntegral simpson_integral(const AnalysisState& state, Load load, double a, double b,
                              int intervals) {
  const double h = (b - a) / intervals;
  const double inside = kEndInside * (b - a);
  LoadIntegral sum;
  for (int i = 0; i <= intervals; ++i) {
    const double z = a + i * h;
    const bool end = i == 0 || i == intervals;
    const double at = i == 0 ? a + inside : (i == intervals ? b - inside : z);
    const double weighted = (end ? 1.0 : (i % 2 == 1 ? 4.0 : 2.0)) * load(state, at);
    sum.force += weighted;
    sum.first_moment += weighted * z;
  }
  return {sum.force * h / 3, sum.first_moment * h / 3};
}

// The integral of load(z) over a..b, piece by piece between the depths
// where the loads change their form, each piece in `intervals` intervals.
LoadIntegral integral(const AnalysisState& state, Load load, double a, double b,
                      int intervals = kSimpsonIntervals) {
  const PressureGenerator& g = state.generator;
  std::array<double, kMaxPressureLayers + 4> cuts{};
  std::size_t n = 0;
  cuts[n++] = a;
  cuts[n++] = b;
  for (double z : {g.h, g.dwb, g.dwe}) {
    if (z > a && z < b) cuts[n++] = z;
  }
  for (int k = 2; k <= g.nsub; ++k) {
    if (g.layers[k].ztop > a && g.layers[k].ztop < b) cuts[n++] = g.layers[k].ztop;
  }
  std::sort(cuts.begin(), cuts.begin() + static_cast<std::ptrdiff_t>(n));
  LoadIntegral sum;
  for (std::size_t i = 1; i < n; ++i) {
    if (cuts[i] > cuts[i - 1]) {
      sum = sum + simpson_integral(state, load, cuts[i - 1], cuts[i], intervals);
    }
  }
  return sum;
}

// The model of one method: where moments are taken for a trial depth t of
// the model's bottom below the excavation, and the embedment that depth
// stands for; with the driving load above the excavation, the same for
// every trial depth.
struct Model {
  bool cantilever = true;
  double support = 0;         // free earth support: depth of the support
  LoadIntegral driving_above;  // the driving load from the top to the excavation

  Pivot pivot(double bottom) const { return cantilever ? Pivot{bottom, -1} : Pivot{support, 1}; }
  double embedment(double t) const { return cantilever ? kCantileverExtension * t : t; }
  double depth_for(double embedment) const {
    return cantilever ? embedment / kCantileverExtension : embedment;
  }
};

struct Moments {
  double passive = 0;  // of the passive load, unfactored
  double driving = 0;  // of the driving load
};

Moments moments_at(const AnalysisState& state, const Model& model, double t) {
  const double h = state.generator.h;
  const Pivot pivot = model.pivot(h + t);
  return {integral(state, passive_load, h, h + t).about(pivot),
          (model.driving_above + integral(state, driving_load, h, h + t)).about(pivot)};
}

// The passive and driving loads below the excavation, integrated down to a
// trial depth: the search for the required depth gathers them slice by
// slice as it goes down.
struct Below {
  LoadIntegral passive;
  LoadIntegral driving;

  Below operator+(const Below& o) const { return {passive + o.passive, driving + o.driving}; }
};

// The loads of the slice from a to b below the excavation. A slice is thin
// beside the whole depth, so fewer intervals give the accuracy of the whole.
Below slice(const AnalysisState& state, double a, double b) {
  const double h = state.generator.h;
  return {integral(state, passive_load, h + a, h + b, kSliceIntervals),
          integral(state, driving_load, h + a, h + b, kSliceIntervals)};
}

// Passive moment divided by the factor, less the driving moment, at the
// trial depth t with the loads below the excavation down to it: zero at
// the depth the factor requires.
double margin(const AnalysisState& state, const Model& model, const Below& below, double t,
              double factor) {
  const Pivot pivot = model.pivot(state.generator.h + t);
  return below.passive.about(pivot) / factor - (model.driving_above + below.driving).about(pivot);
}

// The first model depth up to `reach` where the margin turns from negative
// to not negative, refined by bisection; a negative value when there is none.
double required_depth(const AnalysisState& state, const Model& model, double factor, double reach) {
  const double step = reach / kScanSteps;
  double lo = 0;
  Below above_lo;  // the loads from the excavation down to lo
  for (int i = 1; i <= kScanSteps; ++i) {
    const double hi = i * step;
    const Below down_to_hi = above_lo + slice(state, lo, hi);
    if (margin(state, model, down_to_hi, hi, factor) < 0) {
      lo = hi;
      above_lo = down_to_hi;
      continue;
    }
    double a = lo, b = hi;
    for (int j = 0; j < kBisections; ++j) {
      const double mid = 0.5 * (a + b);
      const bool short_of = margin(state, model, above_lo + slice(state, lo, mid), mid, factor) < 0;
      (short_of ? a : b) = mid;
    }
    return b;
  }
  return -1;
}

// How many support levels hold the wall laterally, and the station of the
// first: tie backs, restraint records with a lateral stiffness, and
// stations of a specified deflection. Two records at one station are one
// level.
struct Supports {
  int levels = 0;
  int station = 0;

  void add(int s) {
    if (levels == 0) {
      levels = 1;
      station = s;
    } else if (s != station) {
      levels = 2;
    }
  }
};

Supports support_levels(const AnalysisState& state) {
  const StationModel& st = state.stations;
  Supports sup;
  for (int i = 1; i <= state.control.n_tie_backs; ++i) sup.add(st.tie_backs[i].station);
  for (int i = 1; i <= st.n_restraints; ++i) {
    const Restraint& r = st.restraints[i];
    if (r.s == 0) continue;
    for (int s = r.from; s <= r.to && sup.levels < 2; ++s) sup.add(s);
  }
  for (int s = 0; s <= state.control.ni; ++s) {
    const int code = st.code[s];
    if (code == kDeflectionSpecified || code == kDeflectionAndSlopeSpecified) sup.add(s);
  }
  return sup;
}

// Why the check does not apply to the problem; empty when it does.
std::string reason_not_applying(const AnalysisState& state, const Supports& sup) {
  const PressureGenerator& g = state.generator;
  if (state.control.earth_pressure_option < 2 || state.control.n_wall_sections < 1) {
    return "no generated earth pressure";
  }
  if (state.stations.n_load_records > 0) return "stiffness-and-load records on the wall";
  if (sup.levels > 1) return "several support levels";
  if (g.nsub < 1 || g.h <= kDepthTolerance) return "no excavation";
  if (state.control.ni * state.control.h - g.h <= kDepthTolerance) {
    return "the wall does not reach below the excavation";
  }
  if (sup.levels == 1 && sup.station * state.control.h >= g.h - kDepthTolerance) {
    return "the support is not above the excavation";
  }
  return {};
}

}  // namespace

EmbedmentCheck check_embedment(const AnalysisState& state, double passive_factor) {
  EmbedmentCheck check;
  check.unit_system = state.control.unit_system;
  check.passive_factor = passive_factor;
  const Supports sup = support_levels(state);
  check.reason = reason_not_applying(state, sup);
  if (!check.reason.empty()) {
    check.method = EmbedmentMethod::does_not_apply;
    return check;
  }
  const double shown = check.unit_system == 1 ? 1.0 / 12.0 : 1.0;  // in to ft
  const double h = state.generator.h;
  const double embedment = state.control.ni * state.control.h - h;
  Model model;
  model.cantilever = sup.levels == 0;
  model.support = sup.station * state.control.h;
  model.driving_above = integral(state, driving_load, 0, h);
  const Moments m = moments_at(state, model, model.depth_for(embedment));
  if (!(m.driving > 0)) {
    check.method = EmbedmentMethod::does_not_apply;
    check.reason = "no driving moment";
    return check;
  }
  check.method =
      model.cantilever ? EmbedmentMethod::cantilever : EmbedmentMethod::free_earth_support;
  check.embedment = embedment * shown;
  check.support_depth = model.cantilever ? 0 : model.support * shown;
  check.factor_of_safety = m.passive / m.driving;
  const double reach = kSearchReach * std::max(h, embedment);
  const double t = required_depth(state, model, passive_factor, model.depth_for(reach));
  check.search_limit = reach * shown;
  check.required_found = t >= 0;
  if (check.required_found) check.required_embedment = model.embedment(t) * shown;
  return check;
}

}  // namespace korvel
