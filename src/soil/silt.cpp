// Silt (soil type code 5), a soil with cohesion and friction: the sand
// wedge and flow resistance ps of Reese, Cox and Koop with a cohesive
// resistance pc of Matlock's form added, for every curve of a p-y layer,
// both halves. The curve rises along the initial line k z y and a parabola
// to pm = 1.5 ps + pc at ym, runs straight to pu = A ps at yu (falling when
// the cohesion is strong) and stays at pu; a soft initial line gives a
// curve of two or three straight pieces instead (forms 2 and 3).
//
// Departures from the published sand method that the engine keeps: the
// active coefficient of the wedge's last term corrects for a sloping
// excavation ground on both halves; A and B are read at the depth of the
// formulas; a continuous wall takes a Coulomb-type passive coefficient with
// a wall friction of 10 degrees.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/sand_resistance.h"
#include "soil/soil_models.h"
#include "soil/unscaled_fixed_layout.h"

namespace korvel {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kWallFriction = 10 * kPi / 180;  // continuous wall: cos = 0.9848076840296858
constexpr std::string_view kModel = "SILT";

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct SiltProperties {
  double b = 0;      // width for soil resistance: in or m
  double g = 0;      // average effective unit weight: lb/in^3 or kN/m^3
  double phi = 0;    // friction angle: radians
  double c = 0;      // strength (cohesion): lb/in^2 or kN/m^2
  double k = 0;      // modulus of subgrade reaction of the layer: lb/in^3 or kN/m^3
  double theta = 0;  // size of the slope of the excavation ground: radians
  double kas = 0;    // active coefficient corrected for the slope
};

// The resistances of one half (per unit length: lb/in or kN/m).
struct SiltHalf {
  double xw = 0;  // working depth: in or m
  double z = 0;   // depth in the formulas: in or m
  double ps = 0;  // frictional resistance
  double pc = 0;  // cohesive resistance
  double a = 0;   // coefficient A at z
  double b = 0;   // coefficient B at z (shown only)
  double pu = 0;  // A ps
  double pm = 0;  // 1.5 ps + pc
};

// The three curve forms.
enum class SiltForm { four_piece, line_meets_line, line_to_plateau };

// The curve of one half.
struct SiltCurve {
  SiltForm form = SiltForm::four_piece;
  double ks = 0;     // slope of the initial line k z: lb/in^2 or kN/m^2
  double pu = 0, pm = 0;
  double ym = 0, yu = 0;
  double m = 0;      // slope of the straight line
  double n = 0;      // exponent of the parabola
  double c = 0;      // factor of the parabola
  double yk = 0;     // form 1: where the initial line meets the parabola
  double yx = 0;     // form 2: where the initial line meets the straight line
  double yp = 0;     // form 3: where the initial line reaches pu
  bool flat = false; // no resistance: p = 0 at every point
};

// The active coefficient for a ground sloping at theta (0 <= theta <= phi,
// which the caller has checked):
//   Kas = cos(theta) (cos(theta) - r) / (cos(theta) + r),
//   r = sqrt(cos^2(theta) - cos^2(phi)); Ka itself for level ground.
double sloped_active_coefficient(double phi, double theta) {
  if (!(theta > 1e-10)) return wedge_angles(phi, kPi).ka;
  const double radicand = std::pow(std::cos(theta), 2) - std::pow(std::cos(phi), 2);
  const double r = std::sqrt(std::max(radicand, 0.0));
  return std::cos(theta) * (std::cos(theta) - r) / (std::cos(theta) + r);
}

// Cohesion below zero has no meaning in the bearing factor.
void check_strength(const AnalysisState& state, Units& io, const CurveAt& at, double c) {
  if (c >= 0) return;
  stop_with_message(io.report, layer_error(at, kModel) + " HAS STRENGTH " + message_real(c) +
                                   " AT X = " + message_real(shown_depth(state, at.d)) +
                                   ": A SILT CURVE NEEDS A STRENGTH OF 0 OR MORE");
}

// The depths of the curve depths are below the surface; a depth in the
// formulas at or above it has no curve form.
void check_formula_depth(const AnalysisState& state, Units& io, const CurveAt& at, double z) {
  if (z > 0) return;
  stop_with_message(io.report, layer_error(at, kModel) + " AT X = " +
                                   message_real(shown_depth(state, at.d)) +
                                   ": ITS DEPTH IN THE FORMULAS, " + message_real(z) +
                                   ", IS NOT BELOW THE GROUND SURFACE");
}

// The slope factor of the cohesive resistance on the excavation half:
// 1/(1 + tan(theta)) on sloping ground, else 1.
double cohesive_slope_factor(const SiltProperties& pr, CurveSide side) {
  if (side != CurveSide::excavation || !(pr.theta > 1e-20)) return 1;
  return 1 / (1 + std::tan(pr.theta));
}

// The frictional resistance: the smaller of the wedge (Kas in its last
// term; the sloping form on the excavation half on sloping ground)
// and the flow resistance; for a continuous wall b x g Kpc in front and
// b sigma Kpc behind. Also the cohesive resistance:
//   Np = (3 + g z/c + 0.5 z/b) s, pc = Np c b up to 9cb; a silt without
//   cohesion (c = 0, the limit of 9cb) has pc = 0;
//   continuous wall: pc = 2 c b sqrt(Kpc) s.
SiltHalf half_resistance(const AnalysisState& state, Units& io, const CurveAt& at,
                         CurveSide side, const SiltProperties& pr) {
  SiltHalf h;
  h.xw = working_depth(state, at, side);
  h.z = formula_depth(state, at, side);
  check_formula_depth(state, io, at, h.z);
  const double s = cohesive_slope_factor(pr, side);
  if (is_continuous_wall(state)) {
    const double theta = side == CurveSide::excavation ? pr.theta : 0;
    const PassiveCoefficient kpc = continuous_wall_coefficient(pr.phi, kWallFriction, theta);
    check_passive_coefficient(state, io, at, kModel, kpc, pr.phi, theta);
    h.ps = side == CurveSide::excavation
               ? pr.b * at.x * pr.g * kpc.kpc
               : pr.b * overburden_at_backfill(state, io, at.d) * kpc.kpc;
    h.pc = 2 * pr.c * pr.b * std::sqrt(kpc.kpc) * s;
  } else {
    const WedgeAngles w = wedge_angles(pr.phi, kPi);
    const double form_slope = side == CurveSide::excavation && pr.theta > 1e-14 ? pr.theta : 0;
    const double pst = wedge_resistance(w, pr.g, h.z, pr.b, pr.kas, form_slope);
    h.ps = std::min(pst, flow_resistance(w, pr.g, h.z, pr.b));
    if (pr.c > 0) {
      const double np = (3 + pr.g * h.z / pr.c + 0.5 * h.z / pr.b) * s;
      h.pc = np >= 9 ? 9 * pr.c * pr.b : np * pr.c * pr.b;
    }
  }
  h.a = sand_coefficient(state, SandCoefficient::a, h.z);
  h.b = sand_coefficient(state, SandCoefficient::b, h.z);
  // A negative ps (the rounding residue of a friction angle of 0) counts as 0.
  const double ps = std::max(h.ps, 0.0);
  h.pu = h.a * ps;
  h.pm = 1.5 * ps + h.pc;
  return h;
}

// The curve form and its pieces:
//   m = (pu - pm)/(yu - ym), n = pm/(|m| ym), C = pm/ym^(1/n),
//   yk = (C/ks)^(n/(n - 1));
//   form 1 when 0 <= yk < ym; else with yx = (pm - ym m)/(ks - m) form 2
//   when ym <= yx < yu; else with yp = pu/ks form 3 when yp >= yu, form 1
//   otherwise. Form 1 moves its points when yu < yk: ym = (ym/yu) pu/ks,
//   yu = pu/ks, yk = ym/10.
// A half without resistance (pm <= 0) is flat at zero with the points of
// form 1 and ys = ym/10.
SiltCurve curve_form(const AnalysisState& state, const SiltProperties& pr, const SiltHalf& h) {
  const DeflectionScale scale = deflection_scale(state);
  SiltCurve c;
  c.ks = pr.k * h.z;
  c.pu = h.pu;
  c.pm = h.pm;
  c.ym = scale.ym;
  c.yu = scale.yu;
  if (!(c.pm > 0)) {
    c.flat = true;
    c.yk = c.ym;  // ys = ym/10
    return c;
  }
  c.m = (c.pu - c.pm) / (c.yu - c.ym);
  c.n = c.pm / (std::fabs(c.m) * c.ym);
  c.c = c.pm / std::pow(c.ym, 1 / c.n);
  c.yk = std::pow(c.c / c.ks, c.n / (c.n - 1));
  if (c.yk >= 0 && c.yk < c.ym) return c;
  c.yx = (c.pm - c.ym * c.m) / (c.ks - c.m);
  if (c.ym <= c.yx && c.yx < c.yu) {
    c.form = SiltForm::line_meets_line;
    return c;
  }
  c.yp = c.pu / c.ks;
  if (c.yp >= c.yu) {
    c.form = SiltForm::line_to_plateau;
    return c;
  }
  if (c.yu < c.yk) {
    c.ym = c.ym / c.yu * c.pu / c.ks;
    c.yu = c.pu / c.ks;
    c.yk = c.ym / 10;
  }
  return c;
}

// The 17 deflections of a form, each computed from its index.
HalfDeflections form_deflections(const SiltCurve& c) {
  HalfDeflections y{};
  switch (c.form) {
    case SiltForm::four_piece: {
      const double ys = c.yk <= c.ym / 5 ? c.yk : c.ym / 10;
      return four_piece_deflections(ys, c.ym, c.yu);
    }
    case SiltForm::line_meets_line: {
      // 0, eighths of yx (without 6/8) up to 7/8, yx twice, sixths from yx
      // to yu, yu, 1.1 yu, 1.2 yu.
      constexpr double kEighths[] = {0.125, 0.25, 0.375, 0.5, 0.625, 0.875};
      for (std::size_t j = 0; j < 6; ++j) y[1 + j] = kEighths[j] * c.yx;
      y[7] = c.yx;
      y[8] = c.yx;
      for (int j = 1; j <= 5; ++j) y[static_cast<std::size_t>(8 + j)] = c.yx + (j / 6.0) * (c.yu - c.yx);
      y[14] = c.yu;
      y[15] = 1.1 * c.yu;
      y[16] = 1.2 * c.yu;
      return y;
    }
    case SiltForm::line_to_plateau: {
      // Twelfths of yp up to yp, then 1.05 to 1.20 yp.
      for (int j = 1; j <= 11; ++j) y[static_cast<std::size_t>(j)] = c.yp * j / 12;
      y[12] = c.yp;
      constexpr double kBeyond[] = {1.05, 1.10, 1.15, 1.20};
      for (std::size_t j = 0; j < 4; ++j) y[13 + j] = kBeyond[j] * c.yp;
      return y;
    }
  }
  return y;
}

// The resistance at deflection y, never above the initial line ks y:
//   form 1: ks y up to yk, C y^(1/n) up to ym, pm + m (y - ym) up to yu, pu;
//   form 2: ks y up to yx, ks yx + m (y - yx) up to yu, pu;
//   form 3: ks y up to yp, pu.
double resistance_at(const SiltCurve& c, double y) {
  if (c.flat) return 0;
  double p = c.pu;
  switch (c.form) {
    case SiltForm::four_piece:
      if (y <= c.yk) {
        p = c.ks * y;
      } else if (y <= c.ym) {
        p = c.c * std::pow(y, 1 / c.n);
      } else if (y <= c.yu) {
        p = c.pm + c.m * (y - c.ym);
      }
      break;
    case SiltForm::line_meets_line:
      if (y <= c.yx) {
        p = c.ks * y;
      } else if (y <= c.yu) {
        p = c.ks * c.yx + c.m * (y - c.yx);
      }
      break;
    case SiltForm::line_to_plateau:
      if (y <= c.yp) p = c.ks * y;
      break;
  }
  return std::min(p, c.ks * y);
}

// The table heading of one half. A and B are printed unscaled after the
// 1P of the unit weight.
void write_half_header(const AnalysisState& state, Units& io, const SiltProperties& pr,
                       const SiltHalf& h) {
  const UnitLabels& u = state.labels;
  const UnitFields weight = unit_weight_fields(u);
  put<fixed_fields_unscaled<R"L(/, /, 5X, "DEPTH", 6X, "DIAM", 6X, "PHI", 2X, "GAMMA AVG", 8X, "A", 9X, "B", 5X, "Puc", 7X, "Pu)L" "\xED" R"L(", /, 7X, A2, 8X, A2, 12X, A3, A1, A2, A2, A1, /, 2F10.2, F10.1, 1P, E10.3, 2F10.2, 1P, 2E10.3, /, /, 37X, "Y", 19X, "P", /, 37X, A2, 16X, A3, A1, A2)L">()>(
      io.report, u.short_depth, u.short_length, weight.force, weight.slash, weight.length,
      weight.power, weight.exponent, shown_depth(state, h.xw), pr.b, pr.phi * 180 / kPi, pr.g,
      h.a, h.b, h.pc, h.ps, u.short_length, u.short_force, kSlash, u.short_length);
}

// The 17 points of one half, in the deflections of its form.
void write_points(Units& io, const CurveAt& at, const SiltCurve& c) {
  write_half_points<R"L(21X, 2E20.3)L", R"L(I5, 2(2X, E10.3))L">(
      io, at, form_deflections(c), [&c](double y) { return resistance_at(c, y); });
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at, ResistanceSumStep& sum) {
  SiltProperties pr;
  pr.b = state.soil.wp;
  pr.g = average_unit_weight(state, at.x);
  pr.phi = friction_angle_at(state, io, at.x);
  pr.c = strength_at(state, io, at.x);
  pr.k = state.py.layers[at.layer].k;
  check_strength(state, io, at, pr.c);
  require_positive(state, io, at, kModel, "K", pr.k, "MODULUS OF SUBGRADE REACTION K");
  pr.theta = excavation_slope_of_half(state, CurveSide::excavation);
  check_slope_against_friction(state, io, at, kModel, pr.phi, pr.theta);
  pr.kas = sloped_active_coefficient(pr.phi, pr.theta);
  if (at.layer >= 2 && at.first_of_layer) {
    equivalent_depth(state, at.layer, {pr.b, pr.c, 0, pr.g, pr.phi, at.x});
  }
  for (CurveSide side : kCurveSides) {
    const SiltHalf h = half_resistance(state, io, at, side, pr);
    if (side == CurveSide::excavation) {
      add_to_resistance_sum(state, at, h.pu, sum);
      write_curve_first_record(io.generated_py, at.d);
    }
    write_side_heading(io.report, side);
    write_half_header(state, io, pr, h);
    write_points(io, at, curve_form(state, pr, h));
  }
}

}  // namespace

void generate_silt(AnalysisState& state, Units& io, int layer) {
  ResistanceSumStep sum;
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at, sum); });
}

}  // namespace korvel
