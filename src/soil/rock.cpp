// Rock (soil type code 6): the strong-rock curve for every curve of a p-y
// layer, both halves. With su half the uniaxial compressive strength:
//   an elastic branch of slope Es = 2000 su up to y1 = 0.0004 b,
//   a yielding branch of slope 100 su from p1 = Es y1 up to p = b su at the
//   failure deflection y2 = y1 + (b su - p1)/(100 su) (= 0.0024 b),
//   and beyond y2, the rock having failed in brittle fracture, the residual
//   resistance 0.5 g b z of the broken rock at the working depth z.
// The 17 points lie one step of y2/15 apart, the running deflection taken
// times the y-multiplier after each point (0, 1, ..., 16 steps with a
// multiplier of 1). Rock takes no equivalent depth and leaves its layer's
// resistance sum at zero.
#include "engine/layout.h"
#include "engine/unit_labels.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

constexpr double kElasticModulusFactor = 2000;  // Es = 2000 su
constexpr double kElasticLimitFactor = 0.0004;  // y1 = 0.0004 b
constexpr double kYieldSlopeFactor = 100;       // slope of the yielding branch: 100 su
constexpr int kStepsToFailure = 15;             // y2 = 15 steps: the 16th point

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct RockProperties {
  double b = 0;   // width for soil resistance: in or m
  double su = 0;  // half the uniaxial compressive strength: lb/in^2 or kN/m^2
  double g = 0;   // average effective unit weight: lb/in^3 or kN/m^3
};

// The shape of the curve, the same on both halves.
struct RockCurve {
  double es = 0;    // elastic modulus 2000 su: lb/in^2 or kN/m^2
  double y1 = 0;    // end of the elastic branch: in or m
  double p1 = 0;    // resistance at y1: lb/in or kN/m
  double y2 = 0;    // failure deflection: in or m
  double step = 0;  // y2/15: in or m
};

RockCurve rock_curve(const RockProperties& pr) {
  RockCurve c;
  c.es = kElasticModulusFactor * pr.su;
  c.y1 = kElasticLimitFactor * pr.b;
  c.p1 = c.es * c.y1;
  c.y2 = c.y1 + (pr.b * pr.su - c.p1) / (kYieldSlopeFactor * pr.su);
  c.step = c.y2 / kStepsToFailure;
  return c;
}

// The resistance `steps` steps along the curve (y = steps * y2/15), before
// the y-multiplier: Es y pm on the elastic branch, (100 su (y - y1) + p1) pm
// on the yielding branch, and from y2 on the residual 0.5 g b z without the
// p-multiplier. Whether a point has reached y2 is decided on its count of
// steps, which is a whole number with a y-multiplier of 1, so the 16th point
// (15 steps, y = y2) always carries the residual.
double resistance_at(const RockProperties& pr, const RockCurve& c, double steps, double z,
                     double pm) {
  if (steps >= kStepsToFailure) return 0.5 * pr.g * pr.b * z;
  const double y = steps * c.step;
  if (y < c.y1) return c.es * y * pm;
  return (kYieldSlopeFactor * pr.su * (y - c.y1) + c.p1) * pm;
}

// The header of one half, in the layout `Codes` of its side: the working
// depth in internal length units (not converted to feet), b and su.
template <LayoutText Codes>
void write_header_as(const AnalysisState& state, Units& io, double depth,
                     const RockProperties& pr) {
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  put<Codes>(io.report, u.short_length, u.short_length, stress.force, stress.slash, stress.length,
             stress.power, stress.exponent, depth, pr.b, pr.su, u.short_length, u.short_force,
             kSlash, u.short_length);
}

void write_half_header(const AnalysisState& state, Units& io, CurveSide side, double depth,
                       const RockProperties& pr) {
  if (side == CurveSide::excavation) {
    write_header_as<R"L(/, /, 17X, "DEPTH-EXCAVATION SIDE", 5X, "DIAM", 8X, "C", 7X, /,
                        30X, A2, 12X, A2, 5X, A3, A1, A2, A2, A1, 1X, /,
                        24X, F10.2, 5X, F10.3, 1P, E10.1, /, 38X, "Y", 19X, "P", /,
                        38X, A2, 15X, A3, A1, A2)L">(state, io, depth, pr);
  } else {
    write_header_as<R"L(/, /, 17X, "DEPTH-BACKFILL SIDE  ", 5X, "DIAM", 8X, "C", 7X, /,
                        30X, A2, 12X, A2, 5X, A3, A1, A2, A2, A1, 1X, /,
                        24X, F10.2, 5X, F10.3, 1P, E10.1, /, 38X, "Y", 19X, "P", /,
                        38X, A2, 15X, A3, A1, A2)L">(state, io, depth, pr);
  }
}

// The 17 points of one half, to the report and the file: y' = y ym, p'
// as resistance_at gives it. The running deflection, counted in steps, is
// taken times the y-multiplier after each point before the next step is
// added. No multiplier line.
void write_half_points(Units& io, const CurveAt& at, const RockProperties& pr,
                       const RockCurve& c, double z) {
  double steps = 0;
  for (int n = 1; n <= kHalfCurvePoints; ++n) {
    const double y = steps * c.step * at.ym;
    const double p = resistance_at(pr, c, steps, z, at.pm);
    put<R"L(1X, 20X, 2D20.3)L">(io.report, y, p);
    put<R"L(I5, 1X, 1P, 2E10.3)L">(io.generated_py, n, p, y);
    steps = steps * at.ym + 1;
  }
}

void generate_curve(AnalysisState& state, Units& io, const CurveAt& at) {
  write_curve_first_record(io.generated_py, at.d);
  const double strength = strength_at(state, io, at.x);
  // With su = 0 the failure deflection (b su - p1)/(100 su) is undefined.
  require_positive(state, io, at, "ROCK", "STRENGTH", strength, "STRENGTH");
  RockProperties pr;
  pr.b = state.soil.wp;
  pr.su = 0.5 * strength;
  pr.g = average_unit_weight(state, at.x);
  const RockCurve c = rock_curve(pr);
  for (CurveSide side : kCurveSides) {
    const double z = working_depth(state, at, side);
    write_half_header(state, io, side, z, pr);
    write_half_points(io, at, pr, c, z);
  }
}

}  // namespace

void generate_rock(AnalysisState& state, Units& io, int layer) {
  for_each_curve(state, layer, [&](const CurveAt& at) { generate_curve(state, io, at); });
}

}  // namespace korvel
