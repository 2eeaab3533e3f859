#include "pressure/layer_pressures.h"

#include <ostream>

#include "engine/depths.h"
#include "engine/layout.h"
#include "engine/unit_labels.h"
#include "engine/warnings.h"
#include "pressure/surcharges.h"

namespace korvel {

namespace {

constexpr double kLeastNetResultant = 1.0E-5;

// The active resultants of layer k (above the excavation layer):
//   F    = M Ka SIGV THK + surcharge resultant over the layer
//   PA2' = 0.5 Ka M THK^2 gamma',   PA3' = -2 M THK c sqrt(Ka)
// When F + PA3' < 0 the top is in tension and only the triangle below the
// depth of zero pressure remains: PA4 = 0.5 M pb L over its length L.
void active_resultants(PressureGenerator& g, int k) {
  PressureLayer& layer = g.layers[k];
  const PressureLayer& next = g.layers[k + 1];
  const double gamma = layer.drained && layer.submerged ? layer.gam - g.gamma_w : layer.gam;
  const double thk = layer.thk;
  const double f = layer.m * layer.ka * layer.sigv * thk +
                   single_surcharge_resultant(g, layer.ztop, thk);
  const double pa2 = 0.5 * layer.ka * layer.m * thk * thk * gamma;
  const double pa3 = -2 * layer.m * thk * layer.c * layer.sqrt_ka;
  layer.z1 = layer.ztop + thk / 2;
  layer.z2 = layer.ztop + 2 * thk / 3;
  if (f + pa3 >= 0) {
    layer.pa1 = f;
    layer.pa2 = pa2;
    layer.pa3 = pa3;
    return;
  }
  const double pb = layer.ka * next.sigv - 2 * layer.c * layer.sqrt_ka;
  const double rise = layer.ka * (next.sigv - layer.sigv);
  // No rise of stress over the layer leaves no part in compression.
  const double length = rise != 0 ? thk * pb / rise : 0.0;
  layer.pa4 = pb > 0 ? 0.5 * layer.m * pb * length : 0.0;
  layer.z3 = next.ztop - length / 3;
  layer.pa1 = layer.pa2 = layer.pa3 = 0;
}

// Water resultants of the drained layers from the water table layer down
// to the excavation: PW1 = -(s - DWB) gamma_w M THK, PW2 = -0.5 gamma_w M THK^2.
void water_resultants(PressureGenerator& g) {
  const int w = g.water_table_layer;
  g.water_section = w >= 1 && w < g.excavation_layer;
  if (!g.water_section) return;
  double s = g.layers[w].ztop;
  for (int k = w; k < g.excavation_layer; ++k) {
    PressureLayer& layer = g.layers[k];
    g.drained_flag = 1;
    // The running depth starts at the water table itself, to the tolerance.
    if (layer.drained && s >= g.dwb - kDepthTolerance) {
      layer.pw1 = -(s - g.dwb) * g.gamma_w * layer.m * layer.thk;
      layer.pw2 = -0.5 * g.gamma_w * layer.m * layer.thk * layer.thk;
      layer.water_row = true;
    }
    s += layer.thk;
  }
}

}  // namespace

void compute_layer_resultants(PressureGenerator& g) {
  for (int k = 1; k < g.excavation_layer; ++k) active_resultants(g, k);
  water_resultants(g);
  g.net_resultant = 0;
  for (int k = 1; k < g.excavation_layer; ++k) {
    const PressureLayer& l = g.layers[k];
    g.net_resultant += l.pa1 + l.pa2 + l.pa3 + l.pa4 - l.pw1 - l.pw2;
  }
}

void write_layer_resultants(const AnalysisState& state, Units& io) {
  const UnitLabels& u = state.labels;
  const PressureGenerator& g = state.generator;
  const double scale = inches_per_depth_unit(state.control);
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*      ACTIVE EARTH PRESSURE OF EACH LAYER       *", /,
          6X, "**************************************************", /, /,
          6X, " LAYER     PA1     Z1        PA2     Z2        PA3     Z3", "        PA4")L">(
      io.report);
  put<R"L(6X, "  NO", 4X, A4, A1, A2, 1X, 3X, A3, 4X, A4, A1, A2, 1X, 3X, A3, 4X, A4, A1, A2, 1X,
          3X, A3, 4X, A4, A1, A2)L">(io.report, u.force, kSlash, u.short_length, u.short_depth,
                                     u.force, kSlash, u.short_length, u.short_depth, u.force,
                                     kSlash, u.short_length, u.short_depth, u.force, kSlash,
                                     u.short_length);
  for (int k = 1; k < g.excavation_layer; ++k) {
    const PressureLayer& l = g.layers[k];
    put<R"L(6X, I4, 3(1X, F10.2, 1X, F6.2), 1X, F10.2)L">(io.report, k, l.pa1, l.z1 / scale, l.pa2,
                                                         l.z2 / scale, l.pa3, l.z3 / scale, l.pa4);
  }
  if (g.water_section) {
    put<R"L(/, /, 6X, "**************************************************", /,
            6X, "*      ACTIVE WATER PRESSURE OF EACH LAYER       *", /,
            6X, "**************************************************", /, /,
            6X, " LAYER    PW1     Z1       PW2      Z2                ", /,
            6X, "  NO", 4X, A4, A1, A2, 1X, 1X, A3, 5X, A4, A1, A2, 1X, 2X, A3, /)L">(
        io.report, u.force, kSlash, u.short_length, u.short_depth, u.force, kSlash,
        u.short_length, u.short_depth);
    for (int k = g.water_table_layer; k < g.excavation_layer; ++k) {
      const PressureLayer& l = g.layers[k];
      if (!l.water_row) continue;
      put<R"L(6X, I2, 2(1X, F10.2, 1X, F6.2))L">(io.report, k, -l.pw1, l.z1 / scale, -l.pw2,
                                                 l.z2 / scale);
    }
  }
  if (g.net_resultant < kLeastNetResultant) {
    put<R"L(/, /, 5X, "Net active pressure is negative.", /)L">(io.report);
    if (io.console != nullptr) *io.console << "\n\n     Net active pressure is negative.\n\n";
    count_warning(io, "NET ACTIVE PRESSURE IS NEGATIVE");
  }
}

}  // namespace korvel
