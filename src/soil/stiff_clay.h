// What the two stiff clay models (with and without free water) share: the
// properties of a curve looked up on its excavation half, the slope factor
// of the excavation half, the resistance of a continuous wall and the width
// of the deflection scale.
#pragma once

#include <cmath>

#include "engine/state.h"
#include "engine/units.h"
#include "soil/curve_output.h"
#include "soil/property_lookups.h"

namespace korvel::stiff_clay {

// The properties of one curve, looked up at x on the excavation half and
// used on both halves.
struct Properties {
  double b = 0;    // width for soil resistance: in or m
  double c = 0;    // undrained shear strength at x: lb/in^2 or kN/m^2
  double ca = 0;   // average undrained shear strength: lb/in^2 or kN/m^2
  double g = 0;    // average effective unit weight: lb/in^3 or kN/m^3
  double e50 = 0;  // strain at half the maximum stress
};

inline constexpr double kDegreesPerRadian = 57.2958;

// The slope factor of the excavation half: s = 1/(1 + tan|beta|) when the
// excavation ground slopes either way (|beta| > 1e-20), else 1. The backfill
// half is never reduced.
inline double slope_factor(const AnalysisState& state, CurveSide side) {
  const double beta = std::fabs(state.soil.excavation_slope / kDegreesPerRadian);
  if (side != CurveSide::excavation || !(beta > 1e-20)) return 1;
  return 1 / (1 + std::tan(beta));
}

// Ultimate resistance of a continuous wall (lb/in or kN/m): (2c + g x) b s
// in front of the wall, (2c + sigma) b behind it, sigma the overburden behind
// the wall at D (which stops the run below the soil profile).
inline double continuous_wall_resistance(const AnalysisState& state, Units& io,
                                         const CurveAt& at, CurveSide side,
                                         const Properties& pr) {
  if (side == CurveSide::excavation) {
    return (2 * pr.c + pr.g * at.x) * pr.b * slope_factor(state, side);
  }
  return (2 * pr.c + overburden_at_backfill(state, io, at.d)) * pr.b;
}

// The width the deflection scale y50 is taken over: b, or one foot for a
// continuous wall.
inline double deflection_width(const AnalysisState& state, const Properties& pr) {
  return is_continuous_wall(state) ? one_foot(state.control) : pr.b;
}

}  // namespace korvel::stiff_clay
