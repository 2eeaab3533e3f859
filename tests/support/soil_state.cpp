/*
 * Fills an analysis state for p-y generator tests: set_soil_problem sets control values and resets
 * the profile, add_soil_layer appends layers by bottom depth, and parse_generated_file reads the
 * output back.
 */
#include "support/soil_state.h"

#include <sstream>

#include "engine/unit_labels.h"

namespace korvel::testing {

void set_soil_problem(AnalysisState& state, int unit_system, int ni, double h,
                      double free_height, double wa, double wp, double dwb) {
  Control& c = state.control;
  c.unit_system = unit_system;
  c.ni = ni;
  c.h = h;
  c.py_option = 2;
  c.excavation_depth = free_height;
  set_unit_labels(state.labels, unit_system);
  SoilProfile& soil = state.soil;
  // Resets the whole profile to its defaults, so nothing of an earlier problem remains.
  soil = SoilProfile{};
  soil.read = true;
  soil.free_height = free_height;
  soil.wa = wa;
  soil.wp = wp;
  soil.width = wa;
  soil.dwb = dwb;
  soil.dwe = dwb;
  soil.loading = 1;
}

void add_soil_layer(AnalysisState& state, const LayerSpec& layer) {
  SoilProfile& soil = state.soil;
  double previous_bottom = 0;
  // The previous bottom is the sum of the existing thicknesses: after a layer down to 3, a bottom
  // of 8 gives thickness 5.
  for (int l = 1; l <= soil.n_layers; ++l) previous_bottom += soil.layers[l].thickness;
  SoilLayer& l = soil.layers[++soil.n_layers];
  l.type = layer.type;
  l.thickness = layer.bottom - previous_bottom;
  l.top = layer.top;
  l.bottom = layer.bottom_values;
}

SoilValues soil_values(double unit_weight, double strength, double phi, double e50, double k) {
  SoilValues v;
  v.unit_weight = unit_weight;
  v.strength = strength;
  v.friction_angle = phi;
  v.e50 = e50;
  v.k = k;
  return v;
}

GeneratedFile parse_generated_file(const std::string& text) {
  std::istringstream in(text);
  GeneratedFile file;
  in >> file.n;
  GeneratedCurve curve;
  while (in >> curve.depth >> curve.count) {
    curve.number.assign(34, 0);
    curve.p.assign(34, 0);
    curve.y.assign(34, 0);
    // Each curve reads exactly 34 triples whatever its count says; parsing stops at the first
    // depth and count that fail to read.
    for (int j = 0; j < 34; ++j) in >> curve.number[j] >> curve.p[j] >> curve.y[j];
    file.curves.push_back(curve);
  }
  return file;
}

}  // namespace korvel::testing
