// State builders for the p-y generator: a problem in SI or English units
// with a wall, a depth of excavation and a soil profile filled directly, as
// the wall, water, surcharge and soil records would fill them.
#pragma once

#include <string>
#include <vector>

#include "engine/state.h"

namespace korvel::testing {

// The values of one soil layer, the same at its top and bottom unless set.
struct LayerSpec {
  int type = 1;
  double bottom = 0;              // depth of the layer bottom below the wall top
  SoilValues top;
  SoilValues bottom_values;
};

// A problem: unit system, NI increments of h, free height H, widths WA and
// WP, backfill water table DWB, static loading (loading = 1) and the
// unit labels of the system. The soil profile is marked read.
void set_soil_problem(AnalysisState& state, int unit_system, int ni, double h,
                      double free_height, double wa, double wp, double dwb);

// Appends a soil layer; its thickness follows from the previous bottom.
void add_soil_layer(AnalysisState& state, const LayerSpec& layer);

// Soil values with a unit weight, strength, friction angle (degrees), E50
// and k.
SoilValues soil_values(double unit_weight, double strength, double phi, double e50, double k);

// The generated p-y curve file as written, read with a plain stream: the
// count, then curves without held curves (depth, count, 34 points).
struct GeneratedCurve {
  double depth = 0;
  int count = 0;
  std::vector<int> number;
  std::vector<double> p, y;  // 34 points: excavation half, then backfill half
};
struct GeneratedFile {
  int n = 0;
  std::vector<GeneratedCurve> curves;
};
GeneratedFile parse_generated_file(const std::string& text);

}  // namespace korvel::testing
