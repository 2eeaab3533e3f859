// Weak rock (soil type code 7): Reese's (1997) weak-rock curve for every
// curve of a p-y layer, both halves:
//   alpha_r = 1 - RQD/150;
//   at xr below the top of the rock, xr <= 3b: Kir = 100 + 400 xr/(3b),
//   pur = alpha_r qa (b + 1.4 xr); deeper: Kir = 500, pur = 5.2 alpha_r qa b;
//   Mir = Kir Eir, yrm = krm b, yA = (0.5 pur / (yrm^0.25 Mir))^(4/3);
//   p = Mir y below yA, else min(0.5 pur (y/yrm)^0.25, pur), so p = pur
//   from 16 yrm on.
// Where Reese writes the compressive strength qur of the rock, the engine
// puts the mean strength qa from the layer top to the curve depth; xr is
// counted from the p-y layer top with the half's working depth, so behind
// the wall (working depth x + H) the rock lies deeper by H. Weak rock takes
// no equivalent depth and leaves its layer's resistance sum at zero.
#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

// The deflections of points 1 to 16 as multiples of yrm (the first point is
// not at zero); the last point lies where the curve reaches pur.
constexpr std::array<double, kHalfCurvePoints - 1> kDeflectionMultiples = {
    0.0005, 0.001, 0.003, 0.006, 0.009, 0.02, 0.04, 0.06, 0.08,
    0.1,    0.25,  0.5,   0.75,  1,     4,    8};
constexpr double kUltimateMultiple = 16;  // 0.5 pur (y/yrm)^0.25 = pur at 16 yrm

constexpr double kZeroStrength = 1e-10;  // a strength below it counts as none
constexpr double kBelowTop = 1e-8;       // offset of xr and of the strength under a layer top

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct WeakRockProperties {
  double b = 0;    // width for soil resistance: in or m
  double qu = 0;   // uniaxial compressive strength at x: lb/in^2 or kN/m^2
  double qa = 0;   // mean strength from the layer top: lb/in^2 or kN/m^2
  double rqd = 0;  // rock quality designation: percent
  double eir = 0;  // initial rock mass modulus (the layer's k): lb/in^2 or kN/m^2
  double krm = 0;  // strain factor (E50 at x)
  double g = 0;    // average effective unit weight: lb/in^3 or kN/m^3 (reported only)
};

// The quantities of one half of a curve.
struct WeakRockHalf {
  double pur = 0;  // ultimate resistance: lb/in or kN/m
  double mir = 0;  // initial modulus Kir Eir: lb/in^2 or kN/m^2
  double yrm = 0;  // krm b: in or m
  double ya = 0;   // end of the initial straight line: in or m
};

// No strength at a curve after the first of its layer: the console
// message, then the run stops without a code.
[[noreturn]] void stop_for_zero_strength(Units& io) {
  if (io.console != nullptr) {
    OutputUnit text;
    put<R"L(/, 7X, "--------------------WARNING----------------------", /,
            7X, "THE COHESIVE STRENGTH IS 0 FOR ROCK ACCORING TO THE INPUT", /,
            7X, "DATA. PLEASE ENTER THE CORRECT VALUE AND RUN IT AGAIN.")L">(text);
    text.end_pending_line();
    *io.console << text.text();
  }
  stop_with_code(0, "WEAK ROCK WITH A STRENGTH OF ZERO OR LESS: EVERY P-Y CURVE OF A WEAK ROCK "
                    "LAYER BELOW ITS TOP NEEDS A UNIAXIAL COMPRESSIVE STRENGTH GREATER THAN ZERO");
}

// The mean strength qa: in p-y layer 1 the mean of the layer's strength
// profile from its top to x; in lower layers the mean of the strength just
// below the layer top and qu.
double mean_strength(const AnalysisState& state, Units& io, const CurveAt& at, double qu) {
  if (at.layer == 1) return average_strength(state, io, at.x, at.layer);
  const double top = state.py.layers[at.layer].top;
  return 0.5 * (strength_at(state, io, top + kBelowTop) + qu);
}

WeakRockProperties look_up_properties(const AnalysisState& state, Units& io, const CurveAt& at) {
  WeakRockProperties pr;
  pr.b = state.soil.wp;
  pr.qu = strength_at(state, io, at.x);
  pr.rqd = rqd_at(state, at.x);
  pr.krm = e50_at(state, at.x);
  pr.g = average_unit_weight(state, at.x);
  if (!at.first_of_layer && pr.qu < kZeroStrength) stop_for_zero_strength(io);
  pr.eir = state.py.layers[at.layer].k;
  // Without a modulus the curve is zero; without a strain factor every
  // point lies at y = 0.
  require_positive(state, io, at, "WEAK ROCK", "K", pr.eir, "ROCK MASS MODULUS K");
  require_positive(state, io, at, "WEAK ROCK", "E50", pr.krm, "STRAIN FACTOR E50");
  pr.qa = mean_strength(state, io, at, pr.qu);
  return pr;
}

WeakRockHalf half_quantities(const AnalysisState& state, const CurveAt& at, CurveSide side,
                             const WeakRockProperties& pr) {
  const double alpha = 1 - pr.rqd / 150;
  const double xr = working_depth(state, at, side) + kBelowTop - state.py.layers[at.layer].top;
  WeakRockHalf h;
  double kir = 500;
  if (xr <= 3 * pr.b) {
    kir = 100 + 400 * xr / (3 * pr.b);
    h.pur = alpha * pr.qa * (pr.b + 1.4 * xr);
  } else {
    h.pur = 5.2 * alpha * pr.qa * pr.b;
  }
  h.mir = kir * pr.eir;
  h.yrm = pr.krm * pr.b;
  h.ya = std::pow(0.5 * h.pur / (std::pow(h.yrm, 0.25) * h.mir), 4.0 / 3.0);
  return h;
}

// The curve at deflection y: the straight line Mir y up to yA, then
// 0.5 pur (y/yrm)^0.25, at most pur.
double resistance_at(const WeakRockHalf& h, double y) {
  const double p = y < h.ya ? h.mir * y : 0.5 * h.pur * std::pow(y / h.yrm, 0.25);
  return std::min(p, h.pur);
}

// The deflection of point n (1..17). The last point lies where the curve
// reaches pur, which it holds beyond: 16 yrm on the fourth-root branch, or,
// when the straight line Mir y is so soft that it reaches the branch only
// beyond 16 yrm (yA > 16 yrm), where the line itself reaches pur.
double point_deflection(const WeakRockHalf& h, int n) {
  if (n < kHalfCurvePoints) return kDeflectionMultiples[static_cast<std::size_t>(n - 1)] * h.yrm;
  return std::max(kUltimateMultiple * h.yrm, h.pur / h.mir);
}

void write_half_header(const AnalysisState& state, Units& io, const CurveAt& at, CurveSide side,
                       const WeakRockProperties& pr) {
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, /, 14X, "DEPTH", 5X, "DIAM", 7X, "Qu", 7X, " Eu ", 3X, "GAMMA AVG", 6X, "E50", /,
          16X, A2, 7X, A2, 4X, 3(A3, A1, A2, A2, A1, 1X), /,
          10X, F10.2, F10.3, 1P, 3E10.2, 1P, E12.3, /, 37X, "Y", 19X, "P", /,
          37X, A2, 16X, A3, A1, A2)L">(
      io.report, u.short_depth, u.short_length, stress.force, stress.slash, stress.length,
      stress.power, stress.exponent, stress.force, stress.slash, stress.length, stress.power,
      stress.exponent, weight.force, weight.slash, weight.length, weight.power, weight.exponent,
      shown_depth(state, working_depth(state, at, side)), pr.b, pr.qu, pr.eir, pr.g, pr.krm,
      u.short_length, u.short_force, kSlash, u.short_length);
}

// The 17 points of one half, multiplied, to the report and the file. No
// multiplier line.
void write_half_points(Units& io, const CurveAt& at, const WeakRockHalf& h) {
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double y = point_deflection(h, n);
    const double p = resistance_at(h, y) * at.pm;
    const double ym = y * at.ym;
    put<R"L(21X, 2E20.3)L">(io.report, ym, p);
    put<R"L(I5, 2(2X, E10.3))L">(io.generated_py, n, p, ym);
  }
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at) {
  write_curve_first_record(io.generated_py, at.d);
  const WeakRockProperties pr = look_up_properties(state, io, at);
  for (CurveSide side : kCurveSides) {
    // A continuous wall's backfill half asks for the overburden at D, which
    // stops the run when D lies below the soil profile; the curve itself
    // does not use it.
    if (side == CurveSide::backfill && is_continuous_wall(state)) {
      overburden_at_backfill(state, io, working_depth(state, at, side));
    }
    const WeakRockHalf h = half_quantities(state, at, side, pr);
    write_side_heading(io.report, side);
    write_half_header(state, io, at, side, pr);
    write_half_points(io, at, h);
  }
}

}  // namespace

void generate_weak_rock(AnalysisState& state, Units& io, int layer) {
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at); });
}

}  // namespace korvel
