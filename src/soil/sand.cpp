// Sand (soil type code 4): Reese, Cox and Koop's ultimate resistance (the
// smaller of the wedge and the flow resistance, times the coefficient A)
// and their four-piece curve (initial line k z y, parabola C y^(1/n),
// straight line from pm = B ps at ym to pu at yu, plateau) for every curve
// of a p-y layer, both halves, static or cyclic by the A and B tables.
//
// Departures from the published method that the engine keeps: pi is taken
// as 3.1416 in the angles; A and B are read at the working depth, not at
// the depth of the formulas; a continuous wall takes a Coulomb-type passive
// coefficient with wall friction phi/2 instead of the wedge; after the
// initial line is found to meet pu late (yu < yk) the curve keeps m, n and C
// of the unmoved points.
#include <algorithm>
#include <cmath>

#include "engine/layout.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/sand_resistance.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

constexpr double kPi = 3.1416;                 // the value of pi in the sand angles
constexpr double kSmallestSlope = 1e-15;       // radians; below: level ground
constexpr std::string_view kModel = "SAND";

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct SandProperties {
  double b = 0;    // width for soil resistance: in or m
  double g = 0;    // average effective unit weight: lb/in^3 or kN/m^3
  double phi = 0;  // friction angle: radians
  double k = 0;    // modulus of subgrade reaction of the layer: lb/in^3 or kN/m^3
};

// The resistances of one half (per unit length: lb/in or kN/m).
struct SandHalf {
  double xw = 0;    // working depth: in or m
  double z = 0;     // depth in the formulas: in or m
  double pst = 0;   // wedge resistance (not used for a continuous wall)
  double psd = 0;   // flow resistance (not used for a continuous wall)
  double ps = 0;    // resistance of the soil
  double a = 0;     // coefficient A at xw
  double b = 0;     // coefficient B at xw
  double pu = 0;    // A ps
  double pm = 0;    // B ps
};

// The four-piece curve of one half.
struct SandCurve {
  double kz = 0;     // slope of the initial line: lb/in^2 or kN/m^2
  double pu = 0, pm = 0;
  double ym = 0, yu = 0;
  double yk = 0;     // where the initial line meets the parabola
  double m = 0;      // slope of the straight line
  double n = 0;      // exponent of the parabola
  double c = 0;      // factor of the parabola
  bool flat = false; // no resistance: p = 0 at every point
};

// The size of the slope of the excavation ground in radians, on the
// excavation half; 0 behind the wall and for level ground.
double slope_of_half(const AnalysisState& state, CurveSide side) {
  const double theta = excavation_slope_of_half(state, side);
  return theta <= kSmallestSlope ? 0 : theta;
}

SandHalf half_resistance(const AnalysisState& state, Units& io, const CurveAt& at,
                         CurveSide side, const SandProperties& pr) {
  SandHalf h;
  h.xw = working_depth(state, at, side);
  h.z = formula_depth(state, at, side);
  const double theta = slope_of_half(state, side);
  if (is_continuous_wall(state)) {
    const PassiveCoefficient kpc = continuous_wall_coefficient(pr.phi, pr.phi / 2, theta);
    check_passive_coefficient(state, io, at, kModel, kpc, pr.phi, theta);
    h.ps = side == CurveSide::excavation
               ? pr.g * at.x * pr.b * kpc.kpc
               : overburden_at_backfill(state, io, at.d) * pr.b * kpc.kpc;
  } else {
    const WedgeAngles w = wedge_angles(pr.phi, kPi);
    h.pst = wedge_resistance(w, pr.g, h.z, pr.b, w.ka, theta);
    h.psd = flow_resistance(w, pr.g, h.z, pr.b);
    h.ps = std::min(h.pst, h.psd);
  }
  h.a = sand_coefficient(state, SandCoefficient::a, h.xw);
  h.b = sand_coefficient(state, SandCoefficient::b, h.xw);
  // A negative ps (the rounding residue of a friction angle of 0) counts as 0.
  const double ps = std::max(h.ps, 0.0);
  h.pu = h.a * ps;
  h.pm = h.b * ps;
  return h;
}

// The pieces of the curve:
//   m = (pu - pm)/(yu - ym), n = pm/(ym m), C = pm/ym^(1/n),
//   yk = (C/(k z))^(n/(n - 1));
// when yu < yk: ym = (ym/yu) pu/(k z), yu = pu/(k z), yk = ym/10.
// A half without resistance (ps <= 0: a friction angle of 0 leaves only a
// rounding residue; or z <= 0) is flat at zero with the points of
// ys = ym/10.
SandCurve curve_pieces(const AnalysisState& state, const SandProperties& pr,
                       const SandHalf& h) {
  const DeflectionScale scale = deflection_scale(state);
  SandCurve c;
  c.kz = pr.k * h.z;
  c.pu = h.pu;
  c.pm = h.pm;
  c.ym = scale.ym;
  c.yu = scale.yu;
  if (!(h.ps > 0) || !(h.z > 0)) {
    c.flat = true;
    c.yk = scale.ym;  // ys = ym/10
    return c;
  }
  c.m = (c.pu - c.pm) / (c.yu - c.ym);
  c.n = c.pm / (c.ym * c.m);
  c.c = c.pm / std::pow(c.ym, 1 / c.n);
  c.yk = std::pow(c.c / c.kz, c.n / (c.n - 1));
  if (c.yu < c.yk) {
    c.ym = c.ym / c.yu * c.pu / c.kz;
    c.yu = c.pu / c.kz;
    c.yk = c.ym / 10;
  }
  return c;
}

// The resistance at deflection y: k z y up to yk (below ym); the parabola
// C y^(1/n) from yk to ym; the straight line pm + m (y - ym) from ym to yu;
// pu from yu on; never above the initial line k z y.
double resistance_at(const SandCurve& c, double y) {
  if (c.flat) return 0;
  double p = 0;
  if (y <= c.yk && y < c.ym) {
    p = c.kz * y;
  } else if (y >= c.yu) {
    p = c.pu;
  } else if (y >= c.ym) {
    p = c.pm + c.m * (y - c.ym);
  } else {
    p = c.c * std::pow(y, 1 / c.n);
  }
  return std::min(p, c.kz * y);
}

void write_half_header(const AnalysisState& state, Units& io, const SandProperties& pr,
                       const SandHalf& h) {
  const UnitLabels& u = state.labels;
  const UnitFields weight = unit_weight_fields(u);
  const double depth = shown_depth(state, h.xw);
  const double phi = pr.phi * 180 / kPi;
  if (is_continuous_wall(state)) {
    put<R"L(/, /, 11X, "DEPTH BELOW GS", 2X, "DIAM", 3X, "PHI", 2X, "GAMMA AVG", 4X, "A", 5X, "B", 5X, "PC ", /, 17X, A2, 9X, A2, 9X, A3, A1, A2, A2, A1, /, 10X, F10.2, 4X, 2F7.2, 1P, E9.2, 2X, 0P, F5.2, 1X, F5.2, 1P, E9.2, /, /, 38X, "Y", 19X, "P", /, 38X, A2, 15X, A3, A1, A2)L">(
        io.report, u.short_depth, u.short_length, weight.force, weight.slash, weight.length,
        weight.power, weight.exponent, depth, pr.b, phi, pr.g, h.a, h.b, h.ps, u.short_length,
        u.short_force, kSlash, u.short_length);
    return;
  }
  put<R"L(/, /, 11X, "DEPTH BELOW GS", 2X, "DIAM", 3X, "PHI", 2X, "GAMMA AVG", 4X, "A", 5X, "B", 5X, "PCT", 7X, "PCD", /, 17X, A2, 9X, A2, 9X, A3, A1, A2, A2, A1, /, 10X, F10.2, 4X, 2F7.2, 1P, E9.2, 2X, 0P, F5.2, 1X, F5.2, 1P, 2E9.2, /, /, 38X, "Y", 19X, "P", /, 38X, A2, 15X, A3, A1, A2)L">(
      io.report, u.short_depth, u.short_length, weight.force, weight.slash, weight.length,
      weight.power, weight.exponent, depth, pr.b, phi, pr.g, h.a, h.b, h.pst, h.psd,
      u.short_length, u.short_force, kSlash, u.short_length);
}

// The 17 points of one half: ys = yk when yk <= ym/5, else ym/10.
void write_points(Units& io, const CurveAt& at, const SandCurve& c) {
  const double ys = c.yk <= c.ym / 5 ? c.yk : c.ym / 10;
  write_half_points<R"L(21X, 2F20.3)L", R"L(I5, 1X, 1P, E10.3, 1X, 1P, E10.3)L">(
      io, at, four_piece_deflections(ys, c.ym, c.yu),
      [&c](double y) { return resistance_at(c, y); });
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at, ResistanceSumStep& sum) {
  SandProperties pr;
  pr.b = state.soil.wp;
  pr.g = average_unit_weight(state, at.x);
  pr.phi = friction_angle_at(state, io, at.x);
  pr.k = state.py.layers[at.layer].k;
  require_positive(state, io, at, kModel, "K", pr.k, "MODULUS OF SUBGRADE REACTION K");
  check_slope_against_friction(state, io, at, kModel, pr.phi,
                               excavation_slope_of_half(state, CurveSide::excavation));
  if (at.layer >= 2 && at.first_of_layer) {
    equivalent_depth(state, at.layer, {pr.b, 0, 0, pr.g, pr.phi, at.x});
  }
  for (CurveSide side : kCurveSides) {
    const SandHalf h = half_resistance(state, io, at, side, pr);
    if (side == CurveSide::excavation) add_to_resistance_sum(state, at, h.pu, sum);
    write_side_heading(io.report, side);
    write_half_header(state, io, pr, h);
    if (side == CurveSide::excavation) write_curve_first_record(io.generated_py, at.d);
    write_points(io, at, curve_pieces(state, pr, h));
  }
}

}  // namespace

void generate_sand(AnalysisState& state, Units& io, int layer) {
  ResistanceSumStep sum;
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at, sum); });
}

}  // namespace korvel
