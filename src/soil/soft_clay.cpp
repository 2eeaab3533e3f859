// Soft clay (soil type code 1, and any code outside 1 to 7): Matlock's
// ultimate resistance and cube-root curve, with its static and cyclic
// branches, for every curve of a p-y layer, both halves.
#include <array>
#include <cmath>

#include "engine/layout.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

// The deflections of the 17 points as fractions of 8*y50.
constexpr std::array<double, kHalfCurvePoints> kDeflectionFractions = {
    0, 0.00025, 0.0025, 0.0075, 0.02, 0.04, 0.06, 0.10, 0.15,
    0.225, 0.30, 0.40, 0.50, 0.65, 0.80, 1.0, 1.2};
// The last point of a cyclic curve above the transition depth, as a
// fraction of 8*y50: 15 y50, where its falling branch reaches pd.
constexpr double kCyclicEndFraction = 15.0 / 8.0;

constexpr double kSmallestDeflection = 1e-14;  // in or m
constexpr double kCyclicFactor = 0.72;
constexpr double kDegreesPerRadian = 57.2958;

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct SoftClayProperties {
  double b = 0;    // width for soil resistance: in or m
  double c = 0;    // undrained shear strength: lb/in^2 or kN/m^2
  double g = 0;    // average effective unit weight: lb/in^3 or kN/m^3
  double e50 = 0;  // strain at half the maximum stress
};

// The quantities of one half of a curve.
struct SoftClayHalf {
  double z = 0;    // depth in the formulas: in or m
  double pu = 0;   // ultimate resistance: lb/in or kN/m
  double y50 = 0;  // deflection at half the ultimate resistance: in or m
  double xr = 0;   // transition depth of the cyclic curve: in or m
};

// The slope factor of the excavation half: 1/(1 + tan|beta|) when the
// excavation ground slopes up (beta > 0), else 1.
double slope_factor(const AnalysisState& state, CurveSide side) {
  const double beta = state.soil.excavation_slope / kDegreesPerRadian;
  if (side != CurveSide::excavation || !(beta > 0) || std::fabs(beta) <= 1e-20) return 1;
  return 1 / (1 + std::tan(std::fabs(beta)));
}

// Ultimate resistance:
//   pu = Np c b, Np = (3 + 0.5 z/b + g z/c) s, capped at 9cb (s not applied
//   to the cap);
//   continuous wall: (g x + 2c) b s in front, (sigma + 2c) b behind, sigma
//   the overburden behind the wall at x + H.
double ultimate_resistance(const AnalysisState& state, Units& io, const CurveAt& at,
                           CurveSide side, const SoftClayProperties& pr, double z) {
  const double s = slope_factor(state, side);
  if (is_continuous_wall(state)) {
    if (side == CurveSide::excavation) return (pr.g * at.x + 2 * pr.c) * pr.b * s;
    const double sigma = overburden_at_backfill(state, io, working_depth(state, at, side));
    return (sigma + 2 * pr.c) * pr.b;
  }
  const double np = pr.c > 0 ? (3 + 0.5 * z / pr.b + pr.g * z / pr.c) * s : 0;
  return np <= 9 ? np * pr.c * pr.b : 9 * pr.c * pr.b;
}

SoftClayHalf half_quantities(const AnalysisState& state, Units& io, const CurveAt& at,
                             CurveSide side, const SoftClayProperties& pr) {
  SoftClayHalf h;
  h.z = formula_depth(state, at, side);
  h.pu = ultimate_resistance(state, io, at, side, pr, h.z);
  const double scale = is_continuous_wall(state) ? one_foot(state.control) : pr.b;
  h.y50 = 2.5 * pr.e50 * scale;
  const double denominator = pr.g * pr.b + 0.5 * pr.c;
  h.xr = denominator > 0 ? 6 * pr.c * pr.b / denominator : 0;
  if (h.xr < 1e-6) h.xr = pr.b;
  return h;
}

// Adds the ultimate resistance over the step from the previous curve to the
// layer's resistance sum: pu dz static; 0.72 pu dz cyclic, plus 0.72 pu
// (z/xr) dz above xr.
void add_to_resistance_sum(AnalysisState& state, const CurveAt& at, const SoftClayHalf& h) {
  if (at.first_of_layer) return;
  const double dz = at.x - at.previous_x;
  double& sum = state.py.layers[at.layer].resistance_sum;
  if (state.soil.loading == 1) {
    sum += h.pu * dz;
    return;
  }
  sum += kCyclicFactor * h.pu * dz;
  if (h.z < h.xr) sum += kCyclicFactor * h.pu * (h.z / h.xr) * dz;
}

// The secant modulus of the curve at the smallest deflection:
// k0 = (0.5 pu / y50) (y50 / 1e-14)^(2/3).
double smallest_deflection_modulus(const SoftClayHalf& h) {
  return 0.5 * h.pu / h.y50 * std::pow(h.y50 / kSmallestDeflection, 2.0 / 3.0);
}

// Whether the curve of a half falls beyond 3 y50: cyclic loading above
// the transition depth.
bool falls_after_peak(const AnalysisState& state, const SoftClayHalf& h) {
  return state.soil.loading != 1 && h.z < h.xr;
}

// Matlock's curve at deflection y:
//   p = 0.5 pu (y/y50)^(1/3) up to 8 y50 (static) or 3 y50 (cyclic);
//   static beyond 8 y50: pu;
//   cyclic beyond 3 y50: above xr from 0.72 pu linearly to pd = 0.72 pu z/xr
//   at 15 y50, then pd; at or below xr: 0.72 pu.
double resistance_at(const AnalysisState& state, const SoftClayHalf& h, double y) {
  if (y < kSmallestDeflection) return y == 0 ? 0 : y * smallest_deflection_modulus(h);
  const double cube_root = 0.5 * h.pu * std::cbrt(y / h.y50);
  if (y <= 3 * h.y50) return cube_root;
  if (state.soil.loading == 1) return y <= 8 * h.y50 ? cube_root : h.pu;
  const double residual = kCyclicFactor * h.pu;
  if (!falls_after_peak(state, h)) return residual;
  const double pd = residual * h.z / h.xr;
  if (y > 15 * h.y50) return pd;
  return residual + (y - 3 * h.y50) * (pd - residual) / (12 * h.y50);
}

void write_half_header(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                       const SoftClayProperties& pr) {
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, 9X, "DEPTH BELOW GS", 7X, "DIAM", 8X, "C", 7X, "GAMMA AVG", 6X, "E50", /,
          15X, A2, 13X, A2, 5X, A3, A1, A2, A2, A1, 2X, A3, A1, A2, A2, A1)L">(
      io.report, u.short_depth, u.short_length, stress.force, stress.slash, stress.length,
      stress.power, stress.exponent, weight.force, weight.slash, weight.length, weight.power,
      weight.exponent);
  put<R"L(8X, F10.2, 6X, F10.3, 1X, 1P, E11.4, 1X, 1P, E11.4, 1X, 1P, E12.4)L">(
      io.report, shown_depth(state, working_depth(state, at, side)), pr.b, pr.c, pr.g, pr.e50);
  put<R"L(/, 37X, "Y,", A2, 13X, "P,", A3, A1, A2)L">(io.report, u.short_length, u.short_force,
                                                        kSlash, u.short_length);
}

// The deflection of point n (1..17): a fraction of 8 y50. Every curve ends
// on its final value, held beyond the last point: pu from 8 y50 (static),
// 0.72 pu from 3 y50 (cyclic at or below xr), and pd from 15 y50 (cyclic
// above xr), where the last point then lies instead of at 9.6 y50; points
// 12 to 16 lie on the straight falling branch that ends there.
double point_deflection(const AnalysisState& state, const SoftClayHalf& h, int n) {
  const bool last = n == kHalfCurvePoints;
  const double fraction = last && falls_after_peak(state, h)
                              ? kCyclicEndFraction
                              : kDeflectionFractions[static_cast<std::size_t>(n - 1)];
  return fraction * 8 * h.y50;
}

// The 17 points of one half, multiplied, to the report and the file.
void write_half_points(const AnalysisState& state, Units& io, const CurveAt& at,
                       const SoftClayHalf& h) {
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double y = point_deflection(state, h, n);
    const double p = resistance_at(state, h, y) * at.pm;
    const double ym = y * at.ym;
    put<R"L(1X, 20X, 2F20.3)L">(io.report, ym, p);
    if (n == kHalfCurvePoints) write_multiplier_line(io.report, at);
    put<R"L(I5, 2(1X, 1P, E10.3))L">(io.generated_py, n, p, ym);
    if (ym < kSmallestDeflection && n >= 2) {
      write_small_deflection_warning(io, smallest_deflection_modulus(h));
    }
  }
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at) {
  write_curve_first_record(io.generated_py, at.d);
  SoftClayProperties pr;
  pr.b = state.soil.wp;
  pr.c = strength_at(state, io, at.x);
  pr.g = average_unit_weight(state, at.x);
  pr.e50 = e50_at(state, at.x);
  // A curve needs a deflection scale.
  require_positive(state, io, at, "SOFT CLAY", "E50", pr.e50, "E50");
  if (at.layer >= 2 && at.first_of_layer) {
    equivalent_depth(state, at.layer, {pr.b, pr.c, 0, pr.g, 0, at.x});
  }
  for (CurveSide side : kCurveSides) {
    const SoftClayHalf h = half_quantities(state, io, at, side, pr);
    if (side == CurveSide::excavation) add_to_resistance_sum(state, at, h);
    write_side_heading(io.report, side);
    write_half_header(state, io, at, side, pr);
    write_half_points(state, io, at, h);
  }
}

}  // namespace

void generate_soft_clay(AnalysisState& state, Units& io, int layer) {
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at); });
}

}  // namespace korvel
