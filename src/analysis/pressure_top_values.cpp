#include "analysis/pressure_top_values.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/run_stop.h"
#include "engine/warnings.h"

namespace korvel {

namespace {

// Two values that differ by at most this fraction of the larger are taken
// as one value typed twice: what is left is rounding, not a trend.
constexpr double kSameValue = 1.0E-3;

bool differ(double top, double bottom) {
  return std::fabs(top - bottom) > kSameValue * std::max(std::fabs(top), std::fabs(bottom));
}

// A value the earth pressure takes from the layer's top set.
struct TopValue {
  std::string_view name;
  double SoilValues::*value;
};

constexpr TopValue kSoilValues[] = {
    {"UNIT WEIGHT", &SoilValues::unit_weight},
    {"STRENGTH", &SoilValues::strength},
    {"FRICTION ANGLE", &SoilValues::friction_angle},
};
constexpr TopValue kOptionalCoefficient = {"OPTIONAL EARTH COEFFICIENT", &SoilValues::sixth};
constexpr TopValue kSubgradeModulus = {"K", &SoilValues::k};

// Adds "NAME <top> AT ITS TOP AND <bottom> AT ITS BOTTOM" to `text` when the
// two differ; counts it in `n`.
void add_if_different(const SoilLayer& layer, const TopValue& v, std::string& text, int& n) {
  const double top = layer.top.*v.value;
  const double bottom = layer.bottom.*v.value;
  if (!differ(top, bottom)) return;
  text += n++ > 0 ? ", " : " HAS ";
  text += std::string(v.name) + " " + message_real(top) + " AT ITS TOP AND " +
          message_real(bottom) + " AT ITS BOTTOM";
}

}  // namespace

void warn_values_taken_at_layer_top(const AnalysisState& state, Units& io) {
  const Control& c = state.control;
  if (c.earth_pressure_option < 2) return;
  const SoilProfile& soil = state.soil;
  const double tip = c.ni * c.h;
  double top = 0;  // of the layer, below the top of the wall: in or m
  for (int j = 1; j <= soil.n_layers && top < tip; ++j) {
    const SoilLayer& layer = soil.layers[j];
    std::string text = "SOIL LAYER " + std::to_string(j);
    int n = 0;
    for (const TopValue& v : kSoilValues) add_if_different(layer, v, text, n);
    // Rock and weak rock hold other values in the sixth place.
    if (layer.type < kSoilRock) add_if_different(layer, kOptionalCoefficient, text, n);
    // The pressure curves of option 4 stand above the excavation.
    if (c.earth_pressure_option == 4 && top < c.excavation_depth) {
      add_if_different(layer, kSubgradeModulus, text, n);
    }
    top += layer.thickness;
    if (n == 0) continue;
    // Weak rock measures the depth of its curves from the top of its own
    // layer: split into thinner layers it would start again as a rock
    // surface at each, so the warning does not suggest that.
    const std::string_view advice =
        layer.type == kSoilWeakRock ? "" : " (THINNER LAYERS FOLLOW A CHANGE WITH DEPTH)";
    warn_at_line(io, layer.line,
                 text + "; THE EARTH PRESSURE TAKES THE TOP " + (n == 1 ? "VALUE" : "VALUES") +
                     " THROUGHOUT THE LAYER" + std::string(advice));
  }
}

}  // namespace korvel
