// The frictional resistance that sand and silt share: Reese, Cox and
// Koop's wedge and flow resistance of a soil with a friction angle, the
// passive coefficient of a continuous wall, the deflection scale and the
// deflection pattern of the four-piece curve (initial line, parabola,
// straight line, plateau), the resistance sum of a layer, and the checks of
// the inputs these formulas cannot take.
//
// Lengths in in or m, unit weights in lb/in^3 or kN/m^3, resistances per
// unit length of wall in lb/in or kN/m, angles in radians.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/layout.h"
#include "engine/state.h"
#include "engine/units.h"
#include "soil/curve_output.h"

namespace korvel {

// The angles and earth pressure coefficients of a friction angle phi:
//   alpha = phi/2, beta = pi/4 + phi/2, K0 = 0.4,
//   Ka = tan^2(pi/4 - phi/2), Kp = tan^2(pi/4 + phi/2),
// with the value of pi the model takes (sand: 3.1416, silt: full).
struct WedgeAngles {
  double phi = 0, alpha = 0, beta = 0, k0 = 0.4, ka = 0, kp = 0;
};
WedgeAngles wedge_angles(double phi, double pi);

// Wedge resistance of a soil at depth z for a width b:
//   pst = g z [K0 z tan(phi) sin(beta) / (tan(beta - phi) cos(alpha))
//              + (tan(beta) / tan(beta - phi)) (b + z tan(beta) tan(alpha))
//              + K0 z tan(beta) (tan(phi) sin(beta) - tan(alpha))
//              - Ka' b],
// Ka' the active coefficient of the last term (Ka for sand, Kas for silt).
// With a sloping ground in front (theta > 0, radians: the ground falls away
// from the wall):
//   D2 = 1 / (1 + tan(theta) tan(beta)),
//   E = 4 (1 - D2)^3 - 3 (1 - D2)^2 + 1,
//   pst = g z [(tan(beta) / tan(beta - phi)) (b D2 + z tan(beta) tan(alpha) D2^2)
//              - Ka' b + E (first term + third term)];
// when 1 + tan(theta) tan(beta) <= 1e-10 the wedge has no finite form and
// the flow resistance stands in for it.
double wedge_resistance(const WedgeAngles& w, double g, double z, double b, double ka_last,
                        double theta);
// Flow resistance: psd = g b z [Ka (tan^8(beta) - 1) + K0 tan(phi) tan^4(beta)].
double flow_resistance(const WedgeAngles& w, double g, double z, double b);

// Passive coefficient of a continuous wall with wall friction delta and a
// ground slope theta in front (0 behind):
//   Kpc = cos^2(phi) / (cos(delta) (1 - sqrt(r))^2),
//   r = sin(phi + delta) sin(phi - theta) / (cos(delta) cos(theta)).
// Defined for 0 <= r < 1; otherwise (a slope steeper than phi, or a friction
// angle near 60 degrees and more) the model stops the run with a message.
struct PassiveCoefficient {
  bool defined = false;
  double kpc = 0;
};
PassiveCoefficient continuous_wall_coefficient(double phi, double delta, double theta);

// The deflection scale of the four-piece curve: ym = b/60, yu = 3b/80, with
// one foot in place of b for a continuous wall.
struct DeflectionScale {
  double ym = 0;  // in or m
  double yu = 0;  // in or m
};
DeflectionScale deflection_scale(const AnalysisState& state);

// The 17 deflections of the four-piece curve: 0, ys/2, ys, nine tenths from
// ys to ym, ym, (yu + 2ym)/3, (2yu + ym)/3, yu, 1.2 yu. Each point is
// computed from its own index.
using HalfDeflections = std::array<double, kHalfCurvePoints>;
HalfDeflections four_piece_deflections(double ys, double ym, double yu);

// The ultimate resistance of the previous curve of the layer (excavation
// half), which the resistance sum carries from curve to curve.
struct ResistanceSumStep {
  double pu_previous = 0;
};
// Adds the layer's resistance over the step to this curve:
// (pu_previous + pu)/2 (x - previous x) at every curve but the first, and
// (bottom of the layer - x) pu at its last curve.
void add_to_resistance_sum(AnalysisState& state, const CurveAt& at, double pu,
                           ResistanceSumStep& step);

// The curves of p-y layer i of a model, "P-Y LAYER i (MODEL)", and the
// start of a report message about them: "     ERROR -- P-Y LAYER i (MODEL)".
std::string layer_name(const CurveAt& at, std::string_view model);
std::string layer_error(const CurveAt& at, std::string_view model);
// The slope of the excavation ground on the excavation half, in radians:
// its size, as ground falling away from the wall in front of it (the
// sloping ground of Reese and Van Impe's wedge, with the wall moving down
// the slope), whichever sign it was given with; 0 behind the wall.
double excavation_slope_of_half(const AnalysisState& state, CurveSide side);
// A slope steeper than the friction angle cannot stand in the soil, and the
// sloping wedge then loses its resistance (it turns negative): stops the run
// with a message that names the wall and water record's input line, the
// p-y layer and the depth of the curve. theta and phi in radians.
void check_slope_against_friction(const AnalysisState& state, Units& io, const CurveAt& at,
                                  std::string_view model, double phi, double theta);

// Stops the run with a report message when a continuous wall has no passive
// coefficient.
void check_passive_coefficient(const AnalysisState& state, Units& io, const CurveAt& at,
                               std::string_view model, const PassiveCoefficient& kpc,
                               double phi, double theta);

// Writes the 17 points of one half, multiplied by the p- and y-multipliers
// at D: the report row (layout Row: y, p), after the 17th the multiplier
// line, and the file row (layout File: point number, p, y).
template <LayoutText Row, LayoutText File, typename Resistance>
void write_half_points(Units& io, const CurveAt& at, const HalfDeflections& y,
                       Resistance resistance_at) {
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double yn = y[static_cast<std::size_t>(n - 1)];
    const double p = resistance_at(yn) * at.pm;
    const double ym = yn * at.ym;
    put<Row>(io.report, ym, p);
    if (n == kHalfCurvePoints) write_multiplier_line(io.report, at);
    put<File>(io.generated_py, n, p, ym);
  }
}

}  // namespace korvel
