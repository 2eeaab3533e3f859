// Stiff clay without free water (soil type code 3): the ultimate resistance
// of Welch and Reese (3 ca b + 0.5 ca z + g b z, capped at 9 c b) and their
// fourth-root curve, whose deflections grow with the number of load cycles,
// for every curve of a p-y layer, both halves.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/soil_models.h"
#include "soil/stiff_clay.h"

namespace korvel {

namespace {

using stiff_clay::Properties;

constexpr std::string_view kModelName = "STIFF CLAY WITHOUT FREE WATER";

// Deflections of points 2 to 15 as fractions of yc = 16 y50; point 1 is at
// 0, point 16 at (yc + yL)/2 and point 17 at yL.
constexpr std::array<double, 14> kDeflectionFractions = {
    0.00001, 0.00005, 0.0001, 0.0005, 0.001, 0.005, 0.01,
    0.025,   0.05,    0.075,  0.1,    0.25,  0.5,   1.0};

// The quantities of one half of a curve.
struct Half {
  double z = 0;    // depth in the formulas: in or m
  double pu = 0;   // ultimate resistance: lb/in or kN/m
  double y50 = 0;  // 2.5 E50 b (2.5 E50 times one foot for a continuous wall): in or m
};

bool is_static(const AnalysisState& state) { return state.soil.loading == 1; }

// The number of load cycles N: 1 under static loading.
double cycles(const AnalysisState& state) { return is_static(state) ? 1 : state.soil.cycles; }

// Cyclic loading needs at least one cycle: below one the deflections of the
// curve shrink below the static ones, and from N = 10^(-1/0.6) on the
// deflection scale (1 + 0.6 log10 N) y50 is no longer positive. Stops the
// run with a message naming the p-y layer and the number read.
void check_cycles(const AnalysisState& state, Units& io, const CurveAt& at) {
  if (is_static(state) || state.soil.cycles >= 1) return;
  stop_with_message(io.report, "     ERROR -- P-Y LAYER " + std::to_string(at.layer) + " (" +
                                   std::string(kModelName) + ") UNDER CYCLIC LOADING HAS " +
                                   message_real(state.soil.cycles) +
                                   " CYCLES: A CYCLIC CURVE NEEDS AT LEAST ONE CYCLE");
}

// Ultimate resistance:
//   pu = min(pus, 9 c b), pus = (3 ca b + 0.5 ca z + g b z) s (the cap is
//   not reduced by s);
//   continuous wall: (2c + g x) b s in front, (2c + sigma) b behind.
double ultimate_resistance(const AnalysisState& state, Units& io, const CurveAt& at,
                           CurveSide side, const Properties& pr, double z) {
  if (is_continuous_wall(state)) {
    return stiff_clay::continuous_wall_resistance(state, io, at, side, pr);
  }
  const double pus = (3 * pr.ca * pr.b + 0.5 * pr.ca * z + pr.g * pr.b * z) *
                     stiff_clay::slope_factor(state, side);
  return std::min(pus, 9 * pr.c * pr.b);
}

Half half_quantities(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                     const Properties& pr) {
  Half h;
  h.z = formula_depth(state, at, side);
  h.pu = ultimate_resistance(state, io, at, side, pr, h.z);
  h.y50 = 2.5 * pr.e50 * stiff_clay::deflection_width(state, pr);
  return h;
}

// Adds the mean of this and the previous curve's excavation pu over the
// step between them to the layer's resistance sum.
void add_to_resistance_sum(AnalysisState& state, const CurveAt& at, const Half& h,
                           double& previous_pu) {
  if (!at.first_of_layer) {
    state.py.layers[at.layer].resistance_sum += 0.5 * (previous_pu + h.pu) * (at.x - at.previous_x);
  }
  previous_pu = h.pu;
}

// The deflection of point n (1..17): 0, then fractions of yc = 16 y50, then
// (yc + yL)/2 and yL, yL = 1.25 y50 (16 + 9.6 log10 N).
double deflection(const AnalysisState& state, const Half& h, int n) {
  const double yc = 16 * h.y50;
  const double yl = 1.25 * h.y50 * (16 + 9.6 * std::log10(cycles(state)));
  if (n == 1) return 0;
  if (n == kHalfCurvePoints) return yl;
  if (n == kHalfCurvePoints - 1) return 0.5 * (yc + yl);
  return yc * kDeflectionFractions[static_cast<std::size_t>(n - 2)];
}

// The curve at y:
//   static: p = 0.5 pu (y/y50)^0.25 up to 16 y50, pu beyond;
//   cyclic: p = 0.5 pu (y/((1 + 0.6 log10 N) y50))^0.25, at most pu.
double resistance_at(const AnalysisState& state, const Half& h, double y) {
  if (is_static(state)) {
    return y <= 16 * h.y50 ? 0.5 * h.pu * std::pow(y / h.y50, 0.25) : h.pu;
  }
  const double scale = (1 + 0.6 * std::log10(cycles(state))) * h.y50;
  return std::min(0.5 * h.pu * std::pow(y / scale, 0.25), h.pu);
}

void write_half_header(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                       const Properties& pr) {
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, /, 10X, "DEPTH BELOW GS", 5X, "DIAM", 8X, "C", 7X, "CAVG", 4X, "GAMMA AVG", 5X,
          "E50", /, 16X, A2, 12X, A2, 5X, 3(A3, A1, A2, A2, A1, 1X), /, 10X, F10.2, 5X, F10.3,
          1P, 3E10.2, 1P, E12.4, /, 38X, "Y", 19X, "P", /, 38X, A2, 15X, A3, A1, A2)L">(
      io.report, u.short_depth, u.short_length, stress.force, stress.slash, stress.length,
      stress.power, stress.exponent, stress.force, stress.slash, stress.length, stress.power,
      stress.exponent, weight.force, weight.slash, weight.length, weight.power, weight.exponent,
      shown_depth(state, working_depth(state, at, side)), pr.b, pr.c, pr.ca, pr.g, pr.e50,
      u.short_length, u.short_force, kSlash, u.short_length);
}

// The 17 points of one half, multiplied, to the report and the file.
void write_half_points(const AnalysisState& state, Units& io, const CurveAt& at, const Half& h) {
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double y = deflection(state, h, n);
    const double p = resistance_at(state, h, y) * at.pm;
    const double ym = y * at.ym;
    put<R"L(1X, 20X, 2F20.5)L">(io.report, ym, p);
    if (n == kHalfCurvePoints) write_multiplier_line(io.report, at);
    put<R"L(I5, 1X, 1P, E10.3, 1X, 1P, E10.3)L">(io.generated_py, n, p, ym);
  }
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at, double& previous_pu) {
  Properties pr;
  pr.b = state.soil.wp;
  pr.c = strength_at(state, io, at.x);
  pr.ca = average_strength(state, io, at.x, at.layer);
  pr.e50 = e50_at(state, at.x);
  pr.g = average_unit_weight(state, at.x);
  // A curve needs a deflection scale: with E50 = 0 every deflection is 0 and
  // the curve 0/0.
  require_positive(state, io, at, kModelName, "E50", pr.e50, "E50");
  check_cycles(state, io, at);
  if (at.layer >= 2 && at.first_of_layer) {
    // The layer's top takes the soil type 3 equivalent depth, with ca = c.
    equivalent_depth(state, at.layer, {pr.b, pr.c, pr.c, pr.g, 0, at.x});
  }
  for (CurveSide side : kCurveSides) {
    const Half h = half_quantities(state, io, at, side, pr);
    if (side == CurveSide::excavation) {
      add_to_resistance_sum(state, at, h, previous_pu);
      write_curve_first_record(io.generated_py, at.d);
    }
    write_side_heading(io.report, side);
    write_half_header(state, io, at, side, pr);
    write_half_points(state, io, at, h);
  }
}

}  // namespace

void generate_stiff_clay_without_free_water(AnalysisState& state, Units& io, int layer) {
  double previous_pu = 0;
  for_each_curve(state, layer,
                 [&](const CurveAt& at) { generate_curve(state, io, at, previous_pu); });
}

}  // namespace korvel
