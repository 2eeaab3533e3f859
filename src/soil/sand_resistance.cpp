/*
 * Holds the formulas that sand and silt share: wedge_angles builds the angles that
 * wedge_resistance and flow_resistance take, and continuous_wall_coefficient replaces both for a
 * continuous wall. The deflection scale and four_piece_deflections give the 17 deflections of one
 * half. add_to_resistance_sum keeps a running integral of pu down a layer, so it must be called
 * for every curve of the layer in depth order with one ResistanceSumStep. Each check ends the run
 * through stop_with_message when its input has no usable result.
 */
#include "soil/sand_resistance.h"

#include <cmath>
#include <string>

#include "engine/run_stop.h"
#include "soil/property_lookups.h"

namespace korvel {

namespace {

// The excavation slope is converted to radians with this factor, and messages convert radians back
// to degrees with it.
constexpr double kDegreesPerRadian = 57.2958;

// The first and third terms of the wedge resistance, in brackets: the
// wedge's side friction.
double wedge_side_terms(const WedgeAngles& w, double z) {
  const double tan_phi = std::tan(w.phi);
  const double tan_beta = std::tan(w.beta);
  const double first = w.k0 * z * tan_phi * std::sin(w.beta) /
                       (std::tan(w.beta - w.phi) * std::cos(w.alpha));
  const double third = w.k0 * z * tan_beta * (tan_phi * std::sin(w.beta) - std::tan(w.alpha));
  return first + third;
}

}  // namespace

// beta and the coefficients use the pi the caller passes, so sand (3.1416) and silt get slightly
// different angles; k0 keeps its default of 0.4.
WedgeAngles wedge_angles(double phi, double pi) {
  WedgeAngles w;
  w.phi = phi;
  w.alpha = phi / 2;
  w.beta = pi / 4 + phi / 2;
  w.ka = std::pow(std::tan(pi / 4 - phi / 2), 2);
  w.kp = std::pow(std::tan(pi / 4 + phi / 2), 2);
  return w;
}

double wedge_resistance(const WedgeAngles& w, double g, double z, double b, double ka_last,
                        double theta) {
  const double tan_beta = std::tan(w.beta);
  const double front = tan_beta / std::tan(w.beta - w.phi);
  const double lever = z * tan_beta * std::tan(w.alpha);
  // The exact comparison works for sand because slope_of_half turns slopes of 1e-15 or less into
  // exactly 0.
  if (theta == 0) return g * z * (wedge_side_terms(w, z) + front * (b + lever) - ka_last * b);
  const double denominator = 1 + std::tan(theta) * tan_beta;
  if (denominator <= 1e-10) return flow_resistance(w, g, z, b);
  const double d2 = 1 / denominator;
  // With D2 = 1 (no slope), E = 1 and the sloped formula becomes the level one; with D2 = 0.5, E =
  // 0.5 - 0.75 + 1 = 0.75.
  const double e = 4 * std::pow(1 - d2, 3) - 3 * std::pow(1 - d2, 2) + 1;
  return g * z * (front * (b * d2 + lever * d2 * d2) - ka_last * b + e * wedge_side_terms(w, z));
}

double flow_resistance(const WedgeAngles& w, double g, double z, double b) {
  const double tan_beta = std::tan(w.beta);
  return g * b * z * (w.ka * (std::pow(tan_beta, 8) - 1) + w.k0 * std::tan(w.phi) * std::pow(tan_beta, 4));
}

PassiveCoefficient continuous_wall_coefficient(double phi, double delta, double theta) {
  const double r = std::sin(phi + delta) * std::sin(phi - theta) / (std::cos(delta) * std::cos(theta));
  // The negated test also rejects a NaN r, returning defined = false with kpc = 0.
  if (!(r >= 0 && r < 1)) return {};
  const double root = 1 - std::sqrt(r);
  return {true, std::pow(std::cos(phi), 2) / (std::cos(delta) * root * root)};
}

DeflectionScale deflection_scale(const AnalysisState& state) {
  const double width =
      is_continuous_wall(state) ? one_foot(state.control) : state.soil.wp;
  // For b = 12 in this gives ym = 0.2 in and yu = 0.45 in.
  return {width / 60, 3 * width / 80};
}

HalfDeflections four_piece_deflections(double ys, double ym, double yu) {
  HalfDeflections y{};
  y[0] = 0;
  y[1] = 0.5 * ys;
  y[2] = ys;
  // Indices 3 to 11 hold the nine tenths; for ys = 0.02 and ym = 0.2, y[3] = 0.038.
  for (int j = 1; j <= 9; ++j) y[static_cast<std::size_t>(2 + j)] = ys + (j / 10.0) * (ym - ys);
  y[12] = ym;
  y[13] = (yu + 2 * ym) / 3;
  y[14] = (2 * yu + ym) / 3;
  y[15] = yu;
  y[16] = 1.2 * yu;
  return y;
}

void add_to_resistance_sum(AnalysisState& state, const CurveAt& at, double pu,
                           ResistanceSumStep& step) {
  const PyLayer& layer = state.py.layers[at.layer];
  double& sum = state.py.layers[at.layer].resistance_sum;
  // Trapezoid over the step: pu_previous 100, pu 140 and a step of 10 add 1200. The first curve is
  // skipped because pu_previous still holds the value from before this layer.
  if (!at.first_of_layer) sum += (step.pu_previous + pu) / 2 * (at.x - at.previous_x);
  // Below the last curve pu is held constant down to the layer bottom, so a layer with a single
  // curve gets only this term.
  if (at.curve == layer.last_curve) sum += (layer.bottom - at.x) * pu;
  step.pu_previous = pu;
}

double excavation_slope_of_half(const AnalysisState& state, CurveSide side) {
  if (side != CurveSide::excavation) return 0;
  return std::fabs(state.soil.excavation_slope / kDegreesPerRadian);
}

void check_slope_against_friction(const AnalysisState& state, Units& io, const CurveAt& at,
                                  std::string_view model, double phi, double theta) {
  // A slope equal to phi passes, and so does a NaN comparison.
  if (!(theta > phi)) return;
  stop_with_message(io.report, "     ERROR -- INPUT LINE " +
                                   std::to_string(state.soil.wall_record_line) +
                                   ": THE SLOPE OF THE EXCAVATION GROUND, " +
                                   message_real(theta * kDegreesPerRadian) +
                                   " DEGREES, IS STEEPER THAN THE FRICTION ANGLE, " +
                                   message_real(phi * kDegreesPerRadian) +
                                   " DEGREES, OF " + layer_name(at, model) +
                                   " AT X = " + message_real(shown_depth(state, at.d)));
}

std::string layer_name(const CurveAt& at, std::string_view model) {
  std::string words = "P-Y LAYER " + std::to_string(at.layer) + " (";
  words += model;
  words += ")";
  return words;
}

std::string layer_error(const CurveAt& at, std::string_view model) {
  return "     ERROR -- " + layer_name(at, model);
}

void check_passive_coefficient(const AnalysisState& state, Units& io, const CurveAt& at,
                               std::string_view model, const PassiveCoefficient& kpc,
                               double phi, double theta) {
  if (kpc.defined) return;
  stop_with_message(io.report,
                    layer_error(at, model) + " AT X = " +
                        message_real(shown_depth(state, at.d)) + ": FRICTION ANGLE " +
                        message_real(phi * kDegreesPerRadian) + " AND EXCAVATION SLOPE " +
                        message_real(theta * kDegreesPerRadian) +
                        " DEGREES GIVE NO PASSIVE COEFFICIENT FOR A CONTINUOUS WALL");
}

}  // namespace korvel
