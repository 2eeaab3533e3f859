// Stiff clay with free water (soil type code 2): the ultimate resistance of
// Reese, Cox and Koop (wedge (2 ca + g x) b + 2.83 ca x, flow 11 c b), and
// their static curve of four segments or cyclic curve of three, both
// softening after the peak and bounded by the initial line k x y, for every
// curve of a p-y layer, both halves.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <string_view>

#include "engine/layout.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/soil_models.h"
#include "soil/stiff_clay.h"

namespace korvel {

namespace {

using stiff_clay::Properties;

constexpr std::string_view kModelName = "STIFF CLAY WITH FREE WATER";

// The static coefficient As and the cyclic coefficient Ac at x/b = 0, 1,
// 2, ...: linear between the points, flat beyond the last.
constexpr std::array<double, 6> kStaticCoefficient = {0.223, 0.46, 0.55, 0.59, 0.60, 0.60};
constexpr std::array<double, 4> kCyclicCoefficient = {0.20, 0.29, 0.30, 0.30};

// The 17 deflections are counted in steps of the curve: 0.5 A y50 static,
// 0.05 yp cyclic. Points 2 to 13 are one step apart, points 14 to 16 eight
// steps, and point 17 lies at 400 steps (200 A y50, 20 yp). The segment ends
// lie at 12 steps (6 A y50, 0.6 yp) and 36 steps (18 A y50, 1.8 yp), and the
// first static one at 2 steps (A y50). Counting in steps keeps these
// deflections exact, so a point that lands on a segment end is compared
// exactly and takes the segment that ends there.
constexpr int kLastUnitStepPoint = 13;
constexpr double kLongStep = 8;
constexpr double kLastPointSteps = 400;
constexpr double kFirstStaticEnd = 2;
constexpr double kPeakEnd = 12;
constexpr double kSofteningEnd = 36;

// The quantities of one half of a curve.
struct Half {
  double xw = 0;   // working depth: x in front of the wall, x + H behind: in or m
  double as = 0;   // static coefficient at xw/b
  double ac = 0;   // cyclic coefficient at xw/b
  double pc = 0;   // ultimate resistance: lb/in or kN/m
  double y50 = 0;  // E50 b (E50 times one foot for a continuous wall): in or m
};

// What one curve of a layer hands to the next: the strength integral over
// the curve depths for the running mean ca (p-y layers 2 and below), and pc
// of the excavation half for the resistance sum.
struct LayerWalk {
  double first_x = 0;             // depth of the layer's first curve: in or m
  double previous_c = 0;          // strength at the previous curve: lb/in^2 or kN/m^2
  double strength_integral = 0;   // trapezoidal integral of c from first_x: lb/in or kN/m
  double previous_pc = 0;         // pc of the previous excavation half: lb/in or kN/m
};

// A coefficient table at xw/b (its points at 0, 1, 2, ...).
double coefficient_at(std::span<const double> table, double ratio) {
  const double last = static_cast<double>(table.size() - 1);
  if (!(ratio < last)) return table.back();
  if (ratio <= 0) return table.front();
  const auto i = static_cast<std::size_t>(ratio);
  return table[i] + (ratio - static_cast<double>(i)) * (table[i + 1] - table[i]);
}

bool is_static(const AnalysisState& state) { return state.soil.loading == 1; }

// The average strength ca of the excavation half. P-y layer 1: the mean
// strength of the layer from its top to x. Layers 2 and below: c at the
// layer's first curve, then the running mean over the layer's curves,
//   ca = sum of (c_previous + c)/2 (x - x_previous) / (x - x_first).
double average_strength_at(const AnalysisState& state, Units& io, const CurveAt& at, double c,
                           LayerWalk& walk) {
  if (at.layer == 1) return average_strength(state, io, at.x, 1);
  if (at.first_of_layer) {
    walk.first_x = at.x;
    walk.strength_integral = 0;
    walk.previous_c = c;
    return c;
  }
  walk.strength_integral += 0.5 * (walk.previous_c + c) * (at.x - at.previous_x);
  walk.previous_c = c;
  return walk.strength_integral / (at.x - walk.first_x);
}

// Ultimate resistance:
//   pc = min(pct, 11 c b), pct = ((2 ca + g xw) b + 2.83 ca xw) s;
//   continuous wall: (2c + g x) b s in front, (2c + sigma) b behind.
// This model uses the working depth itself, never an equivalent depth.
double ultimate_resistance(const AnalysisState& state, Units& io, const CurveAt& at,
                           CurveSide side, const Properties& pr, double xw) {
  if (is_continuous_wall(state)) {
    return stiff_clay::continuous_wall_resistance(state, io, at, side, pr);
  }
  const double pct = ((2 * pr.ca + pr.g * xw) * pr.b + 2.83 * pr.ca * xw) *
                     stiff_clay::slope_factor(state, side);
  return std::min(pct, 11 * pr.c * pr.b);
}

Half half_quantities(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                     const Properties& pr) {
  Half h;
  h.xw = working_depth(state, at, side);
  h.as = coefficient_at(kStaticCoefficient, h.xw / pr.b);
  h.ac = coefficient_at(kCyclicCoefficient, h.xw / pr.b);
  h.pc = ultimate_resistance(state, io, at, side, pr, h.xw);
  h.y50 = pr.e50 * stiff_clay::deflection_width(state, pr);
  return h;
}

// Adds the resistance over the step from the previous curve to the layer's
// resistance sum, the mean of the two ultimate resistances times the
// residual factor R: static 1.225 sqrt(As) - 0.75 As - 0.411, cyclic
// 0.936 Ac - 0.418 As.
void add_to_resistance_sum(AnalysisState& state, const CurveAt& at, const Half& h,
                           LayerWalk& walk) {
  if (!at.first_of_layer) {
    const double r = is_static(state) ? 1.225 * std::sqrt(h.as) - 0.75 * h.as - 0.411
                                      : 0.936 * h.ac - 0.418 * h.as;
    state.py.layers[at.layer].resistance_sum +=
        0.5 * (walk.previous_pc + h.pc) * r * (at.x - at.previous_x);
  }
  walk.previous_pc = h.pc;
}

// The step of the deflection count: 0.5 A y50 static, 0.05 yp cyclic with
// yp = 4.1 As y50.
double deflection_step(const AnalysisState& state, const Half& h) {
  return is_static(state) ? 0.5 * h.as * h.y50 : 0.05 * 4.1 * h.as * h.y50;
}

// The deflection of point n in steps, from that of point n - 1: the running
// count times the y-multiplier, plus the step of point n; point 17 outright.
// With a y-multiplier above about 1.39 point 16 lies beyond point 17; both
// are then past the last segment end and carry the same residual p.
double next_steps(int n, double steps, double ym) {
  if (n == 1) return 0;
  if (n == kHalfCurvePoints) return kLastPointSteps;
  return steps * ym + (n <= kLastUnitStepPoint ? 1 : kLongStep);
}

// Static curve at y (t steps of 0.5 A y50), A = As:
//   y <= A y50:    p = 0.5 pc sqrt(y/y50)
//   y <= 6 A y50:  p = pc (0.5 sqrt(y/y50) - 0.055 (y/(A y50) - 1)^1.25)
//   y <= 18 A y50: p = 0.5 pc sqrt(6A) - 0.411 pc - 0.0625 (pc/y50)(y - 6 A y50)
//   beyond:        p = 0.5 pc sqrt(6A) - 0.75 A pc - 0.411 pc
// The last segment continues the third one at 18 A y50; the published form
// pc (1.225 sqrt(A) - 0.75 A - 0.411) rounds 0.5 sqrt(6) = 1.22474 to 1.225
// (the residual factor of the resistance sum keeps 1.225).
double static_resistance(const Half& h, double t, double y) {
  const double a = h.as;
  const double pc = h.pc;
  if (t <= kFirstStaticEnd) return 0.5 * pc * std::sqrt(y / h.y50);
  if (t <= kPeakEnd) {
    return pc * (0.5 * std::sqrt(y / h.y50) - 0.055 * std::pow(y / (a * h.y50) - 1, 1.25));
  }
  const double softened = 0.5 * pc * std::sqrt(6 * a) - 0.411 * pc;
  if (t <= kSofteningEnd) return softened - 0.0625 * (pc / h.y50) * (y - 6 * a * h.y50);
  return softened - 0.75 * a * pc;
}

// Cyclic curve at y (t steps of 0.05 yp), yp = 4.1 As y50:
//   y <= 0.6 yp:  p = Ac pc (1 - |(y - 0.45 yp)/(0.45 yp)|^2.5)
//   y <= 1.8 yp:  p = 0.936 Ac pc - 0.085 pc (y - 0.6 yp)/y50
//   beyond:       p = 0.936 Ac pc - 0.102 pc yp/y50
double cyclic_resistance(const Half& h, double t, double y) {
  const double pc = h.pc;
  const double yp = 4.1 * h.as * h.y50;
  if (t <= kPeakEnd) {
    return h.ac * pc * (1 - std::pow(std::fabs((y - 0.45 * yp) / (0.45 * yp)), 2.5));
  }
  const double peak = 0.936 * h.ac * pc;
  if (t <= kSofteningEnd) return peak - 0.085 * pc * (y - 0.6 * yp) / h.y50;
  return peak - 0.102 * pc * yp / h.y50;
}

void write_half_header(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                       const Properties& pr) {
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, /, 9X, "DEPTH BELOW GS", 6X, "DIAM", 8X, "C", 9X, "CAVG", 4X, "GAMMA AVG", 6X,
          "E50", /, 15X, A2, 13X, A2, 5X, 2(A3, A1, 2A2, A1, 2X), A3, A1, 2A2, A1, /, 9X,
          F10.2, 5X, F10.3, 3(1X, 1P, E10.2), 1P, E12.4)L">(
      io.report, u.short_depth, u.short_length, stress.force, stress.slash, stress.length,
      stress.power, stress.exponent, stress.force, stress.slash, stress.length, stress.power,
      stress.exponent, weight.force, weight.slash, weight.length, weight.power, weight.exponent,
      shown_depth(state, working_depth(state, at, side)), pr.b, pr.c, pr.ca, pr.g, pr.e50);
}

// The 17 points of one half, bounded by the initial line k xw y and
// multiplied, to the report and the file; the multiplier line under cyclic
// loading only.
void write_half_points(const AnalysisState& state, Units& io, const CurveAt& at, const Half& h) {
  const double k = state.py.layers[at.layer].k;
  const double step = deflection_step(state, h);
  double t = 0;
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    t = next_steps(n, t, at.ym);
    const double y = t * step;
    const double shape = is_static(state) ? static_resistance(h, t, y) : cyclic_resistance(h, t, y);
    const double p = std::min(shape, k * h.xw * y) * at.pm;
    const double ym = y * at.ym;
    put<R"L(21X, 2F20.3)L">(io.report, ym, p);
    if (n == kHalfCurvePoints && !is_static(state)) write_multiplier_line(io.report, at);
    put<R"L(I5, 1X, 1P, E10.3, 1X, 1P, E10.3)L">(io.generated_py, n, p, ym);
  }
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at, LayerWalk& walk) {
  Properties pr;
  pr.b = state.soil.wp;
  pr.c = strength_at(state, io, at.x);
  pr.ca = average_strength_at(state, io, at, pr.c, walk);
  pr.g = average_unit_weight(state, at.x);
  pr.e50 = e50_at(state, at.x);
  // A curve needs a deflection scale: with E50 = 0 every deflection is 0 and
  // the curve 0/0.
  require_positive(state, io, at, kModelName, "E50", pr.e50, "E50");
  // Every p is bounded by k xw y: without a positive k the curve is zero.
  require_positive(state, io, at, kModelName, "K", state.py.layers[at.layer].k,
                   "MODULUS OF SUBGRADE REACTION K");
  // The backfill half reuses the excavation half's ca, as it reuses c, g and
  // E50: the running mean is a walk down the layer's curves in front of the
  // wall and has no counterpart behind it.
  for (CurveSide side : kCurveSides) {
    const Half h = half_quantities(state, io, at, side, pr);
    if (side == CurveSide::excavation) add_to_resistance_sum(state, at, h, walk);
    write_side_heading(io.report, side);
    write_half_header(state, io, at, side, pr);
    if (side == CurveSide::excavation) write_curve_first_record(io.generated_py, at.d);
    write_half_points(state, io, at, h);
  }
}

}  // namespace

void generate_stiff_clay_with_free_water(AnalysisState& state, Units& io, int layer) {
  LayerWalk walk;
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at, walk); });
}

}  // namespace korvel
