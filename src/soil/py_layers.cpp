#include "soil/py_layers.h"

#include <string>

#include "engine/depths.h"
#include "engine/run_stop.h"
#include "engine/input_counts.h"
#include "soil/curve_depths.h"
#include "soil/property_lookups.h"

namespace korvel {

namespace {

// Pi as the friction angles are turned into radians with.
constexpr double kPi = 3.1416;

// A soil layer whose bottom lies below H makes a p-y layer. The bottom is
// the sum of the thicknesses above, so a bottom read at H can land a
// rounding error below it: within the depth tolerance it is H, as it is for
// the pressure layers.
bool reaches_below_excavation(double bottom, double h) {
  return bottom > h && !same_depth(bottom, h);
}

// Soil layers whose bottom lies below H, each of which makes a p-y layer.
int layers_below_excavation(const SoilProfile& soil, double h) {
  int count = 0;
  double bottom = 0;
  for (int l = 1; l <= soil.n_layers; ++l) {
    bottom += soil.layers[l].thickness;
    if (reaches_below_excavation(bottom, h)) ++count;
  }
  return count;
}

void add_weight_point(PyGeneration& py, double depth, double weight) {
  py.weight.at(++py.n_weight) = {depth, weight};
}

// The weight points of a p-y layer at its top and bottom: the total unit
// weight, less the water's below the backfill water table. A water table
// strictly inside the layer moves the bottom point up to it, at the total
// unit weight.
void add_weight_points(PyGeneration& py, const SoilProfile& soil, const PyLayer& layer,
                       double gamma, double h, double water) {
  const bool top_below_water = soil.dwb <= h + layer.top;
  add_weight_point(py, layer.top, top_below_water ? gamma - water : gamma);
  if (h + layer.top < soil.dwb && soil.dwb < h + layer.bottom) {
    add_weight_point(py, soil.dwb - h, gamma);
  } else {
    add_weight_point(py, layer.bottom, soil.dwb < h + layer.bottom ? gamma - water : gamma);
  }
}

StrengthPoint strength_point(double depth, const SoilValues& v, double k) {
  return {depth, v.strength, v.friction_angle, v.e50, k, v.sixth};
}

// The values of the top set and the bottom set of a layer, linearly
// interpolated at `fraction` of the way down.
SoilValues interpolated_values(const SoilValues& top, const SoilValues& bottom, double fraction) {
  auto at = [fraction](double a, double b) { return a + fraction * (b - a); };
  SoilValues v;
  v.strength = at(top.strength, bottom.strength);
  v.friction_angle = at(top.friction_angle, bottom.friction_angle);
  v.e50 = at(top.e50, bottom.e50);
  v.sixth = at(top.sixth, bottom.sixth);
  return v;
}

// The strength points of a p-y layer; the bottom point at the depth limit
// when the layer reaches below it. Returns true for a layer so truncated.
bool add_strength_points(PyGeneration& py, const SoilLayer& soil_layer, const PyLayer& layer) {
  py.strength.at(++py.n_strength) = strength_point(layer.top, soil_layer.top, layer.k);
  const double limit = py.depth_limit;
  if (limit < layer.bottom + 1e-8) {
    const double thickness = layer.bottom - layer.top;
    const double fraction = thickness != 0 ? (limit - layer.top) / thickness : 0;
    const SoilValues v = interpolated_values(soil_layer.top, soil_layer.bottom, fraction);
    py.strength.at(++py.n_strength) = strength_point(limit, v, layer.k);
    return true;
  }
  py.strength.at(++py.n_strength) = strength_point(layer.bottom, soil_layer.bottom, layer.k);
  return false;
}

// A water table that split the last p-y layer leaves the weight table
// ending above the strength table: two points at the effective weight carry
// it down to the last strength depth.
void extend_weight_table(PyGeneration& py, double water) {
  if (py.n_weight < 1 || py.n_strength < 1) return;
  const WeightPoint last = py.weight[py.n_weight];
  const double strength_end = py.strength[py.n_strength].depth;
  if (!(last.depth < strength_end)) return;
  add_weight_point(py, last.depth, last.weight - water);
  add_weight_point(py, strength_end, last.weight - water);
}

}  // namespace

double curve_end_offset(const Control& c) { return is_si(c) ? 0.01 : 0.1; }

void build_py_layers(AnalysisState& state, Units& io) {
  const SoilProfile& soil = state.soil;
  const Control& c = state.control;
  PyGeneration& py = state.py;
  const double h = c.excavation_depth;
  const double water = water_unit_weight(c);
  reject_above_capacity(io.report, soil.n_layers, kMaxSoilLayers, "NUMBER OF SOIL LAYERS");
  reject_above_capacity(io.report, layers_below_excavation(soil, h), kMaxPyLayers,
                        "NUMBER OF SOIL LAYERS BELOW THE DEPTH OF EXCAVATION");

  py.n_layers = 0;
  py.n_weight = 0;
  py.n_strength = 0;
  py.n_curves = 0;
  py.end_offset = curve_end_offset(c);
  py.depth_limit = c.ni * c.h + 2 * c.h - h;

  bool truncated = false;
  double soil_bottom = 0;
  double py_bottom = 0;
  PyLayer scratch;  // a layer below the last p-y layer: weight points only
  for (int l = 1; l <= soil.n_layers; ++l) {
    const SoilLayer& soil_layer = soil.layers[l];
    soil_bottom += soil_layer.thickness;
    if (!reaches_below_excavation(soil_bottom, h)) continue;
    PyLayer& layer = truncated ? scratch : py.layers.at(++py.n_layers);
    layer = PyLayer{};
    layer.top = py_bottom;
    layer.bottom = soil_bottom - h;
    layer.type = soil_layer.type;
    layer.k = soil_layer.top.k;
    py_bottom = layer.bottom;
    add_weight_points(py, soil, layer, soil_layer.top.unit_weight, h, water);
    if (!truncated) truncated = add_strength_points(py, soil_layer, layer);
  }
  for (int j = 1; j <= py.n_strength; ++j) py.strength[j].friction *= kPi / 180;
  extend_weight_table(py, water);
  place_curves(state, io);
}

}  // namespace korvel
