// The soil properties the soil models read at the depth of a curve: values
// of the strength and weight tables of the p-y layers, the overburden behind
// the wall, the sand and silt coefficients, the equivalent depth of a layer
// top, and the p- and y-multipliers for closely spaced wall elements.
//
// Depths x are below the excavation surface (the depths of the p-y layer
// tables), depths D below the top of the wall. Lengths in in or m, strengths
// in lb/in^2 or kN/m^2, unit weights in lb/in^3 or kN/m^3.
#pragma once

#include "engine/state.h"
#include "engine/unit_labels.h"
#include "engine/units.h"

namespace korvel {

// A wall whose width ratio WA/b is below this is continuous for the models
// (and for the pressure curves above the excavation).
inline constexpr double kContinuousWallRatio = 1.1;
bool is_continuous_wall(const AnalysisState& state);

// Strength at x. Interpolates between table points; at a layer boundary the
// lower layer's value (unless it is below 1e-20). Deeper than the last point:
// the console warning twice, then the run stops with stop code 1.
double strength_at(const AnalysisState& state, Units& io, double x);
// Friction angle (radians) at x; at a layer boundary the mean of the two
// values when both are set. Deeper than the last point: the console warning
// twice, then the run stops (stop code 0).
double friction_angle_at(const AnalysisState& state, Units& io, double x);
// E50 and rock quality designation at x, with the friction angle's rule at a
// boundary. Deeper than the last point: the last value (every model looks up
// the strength at the same depth first, which stops the run there).
double e50_at(const AnalysisState& state, double x);
double rqd_at(const AnalysisState& state, double x);

// Mean strength of p-y layer `layer` between its top and x: the mean of the
// linear profile. Beyond the last strength point the report warning, and the
// layer's profile extended.
double average_strength(const AnalysisState& state, Units& io, double x, int layer);

// Mean effective unit weight between the excavation surface and x.
// Beyond the weight table the run stops with stop code 4.
double average_unit_weight(const AnalysisState& state, double x);

// Vertical stress behind the wall at D: q plus the total unit weights of the
// soil layers above D, sand below the water table submerged. Below the soil
// profile: the report warning, then the run stops with stop code 4.
double overburden_at_backfill(const AnalysisState& state, Units& io, double d);

// The coefficients A and B of sand and silt at a depth, from the static or
// the cyclic table as the loading is, on the grid of depth / width (the width
// b, or one foot for a continuous wall).
enum class SandCoefficient { a, b };
double sand_coefficient(const AnalysisState& state, SandCoefficient which, double depth);

// What the equivalent depth of a layer top needs from the first curve of
// the layer: width b, strength c, average strength ca, average effective unit
// weight g, friction angle phi (radians; sand and silt) and the curve depth x.
struct LayerTopProperties {
  double b = 0, c = 0, ca = 0, g = 0, phi = 0, x = 0;
};

// The depth at which the layer's own ultimate resistance, integrated from 0,
// equals the resistance sums of the layers above (formula by the soil type
// code of p-y layer `layer` >= 2). Stores it as the layer's equivalent depth
// and returns it.
double equivalent_depth(AnalysisState& state, int layer, const LayerTopProperties& at);

// The factor on p at D: the automatic factor for closely spaced elements,
// the factor table, or their product as the combine flag says.
double p_multiplier(const AnalysisState& state, double d);
// The factor on y at D, from the factor table (1 without one).
double y_multiplier(const AnalysisState& state, double d);

}  // namespace korvel
