/*
 * Turns the soil profile into the generator's pressure layers, fills in their stresses and earth
 * pressure coefficients, and then hands the generator to the resultant and diagram code.
 * generate_earth_pressure fixes the order: build the layers, fold in the surcharges and echo the
 * input, run two stop checks, then overburden, its report, the return to total stress of some
 * layers, coefficients, resultants and the diagram. Every step works on the PressureGenerator in
 * the analysis state and reads what the earlier steps left there.
 */
#include "pressure/pressure_layers.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/depths.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "engine/warnings.h"
#include "pressure/generator_echo.h"
#include "pressure/layer_pressures.h"
#include "pressure/pressure_diagram.h"

namespace korvel {

namespace {

constexpr double kDegreesPerRadian = 57.2958;
constexpr double kLeastOptionalCoefficient = 1.0E-7;

// Clears what the previous generation left: the layers, their markers and
// the diagram counts (the point list is rewritten point by point).
void start_generation(PressureGenerator& g) {
  // Resetting matters because PA4, Z3, PW1 and the water row marker are set only in some later
  // branches and would otherwise keep values from an earlier run.
  g.layers.fill(PressureLayer{});
  g.nsub = 0;
  g.overflow = false;
  g.excavation_layer = 0;
  g.water_table_layer = 0;
  g.n_points = 0;
  g.npc = 0;
  g.n_records = 0;
  g.unreadable_record = 0;
  g.pe = 0;
  g.p_resultant = 0;
  g.p2_resultant = 0;
  g.water_section = false;
  g.net_resultant = 0;
}

// The generator's copy of the wall, water and single-surcharge values.
void copy_generator_input(const SoilProfile& soil, int unit_system, PressureGenerator& g) {
  g.h = soil.free_height;
  g.dwb = soil.dwb;
  g.dwe = soil.dwe;
  g.q = soil.uniform_pressure;
  g.gamma_w = water_unit_weight(unit_system);
  // Taken from the soil input here; the water resultants later set it to 1 when the water table
  // layer lies above the excavation layer.
  g.drained_flag = soil.drained;
  g.x = soil.single_distance;
  g.point_load = soil.point_load;
  g.line_load = soil.line_load;
  g.strip_load = soil.strip_load;
  g.strip_width = soil.strip_width;
}

// Pressure layer k with the properties of soil layer j, its top at ztop.
void start_layer(PressureLayer& layer, const SoilProfile& soil, int j, double ztop) {
  // Properties come from the top of soil layer j, so all parts of a split soil layer share them.
  const SoilLayer& s = soil.layers[j];
  layer.ztop = ztop;
  layer.c = s.top.strength;
  layer.phi = s.top.friction_angle;
  layer.gam = s.top.unit_weight;
  layer.drained = s.type >= 4;                     // sand, silt, rock, weak rock
  layer.optk = s.type >= 6 ? 0.0 : s.top.sixth;    // rock has no optional coefficient
  layer.m = soil.active_factor;
}

// The split depths: H and DWB in ascending order, one when they are within
// the tolerance, none at the surface.
int split_depths(double h, double dwb, std::array<double, 2>& split) {
  // Example: H = 240 and DWB = 120 give {120, 240}; DWB = 0 gives {240} alone; a DWB within the
  // tolerance of H gives a single depth.
  int n = 0;
  const double lo = std::min(h, dwb);
  const double hi = std::max(h, dwb);
  if (!same_depth(lo, 0.0)) split[n++] = lo;
  if (!(std::fabs(hi - lo) < kDepthTolerance) && !same_depth(hi, 0.0)) split[n++] = hi;
  return n;
}

}  // namespace


void build_pressure_layers(const SoilProfile& soil, int unit_system, PressureGenerator& g) {
  start_generation(g);
  copy_generator_input(soil, unit_system, g);
  std::array<double, 2> split{};
  const int n_split = split_depths(g.h, g.dwb, split);
  int passed = 0;
  int k = 1;
  double z0 = 0;
  // The walk ends at the last soil layer, as at a layer of no thickness.
  for (int j = 1; j <= soil.n_layers && soil.layers[j].thickness > 0; ++j) {
    if (k > kMaxPressureLayers) {
      g.overflow = true;
      break;
    }
    start_layer(g.layers.at(k), soil, j, z0);
    const double zb = z0 + soil.layers[j].thickness;
    // Consumes the split depths that fall inside this soil layer. Example: a soil layer from 0 to
    // 300 with splits {120, 240} yields pressure layers 0–120, 120–240 and 240–300.
    while (passed < n_split) {
      const double depth = split[static_cast<std::size_t>(passed)];
      if (same_depth(zb, depth)) {
        // A split on the layer bottom adds no layer, because the next soil layer starts there
        // anyway.
        split[static_cast<std::size_t>(passed++)] = zb;
      } else if (zb > depth) {
        g.layers.at(k).thk = depth - g.layers[k].ztop;
        // This only leaves the split loop; the check below sets the overflow flag and ends the
        // walk.
        if (++k > kMaxPressureLayers) break;
        start_layer(g.layers.at(k), soil, j, depth);
        ++passed;
      } else {
        break;
      }
    }
    if (k > kMaxPressureLayers) {
      g.overflow = true;
      break;
    }
    g.layers.at(k).thk = zb - g.layers[k].ztop;
    ++k;
    z0 = zb;
  }
  g.nsub = std::min(k - 1, kMaxPressureLayers);
  for (int i = 1; i <= g.nsub; ++i) {
    // Each marker takes the first layer whose top matches. A profile ending at or above H leaves
    // the excavation layer at 0, and a DWB below the profile leaves the water table layer at 0.
    if (g.excavation_layer == 0 && same_depth(g.layers[i].ztop, g.h)) g.excavation_layer = i;
    if (g.water_table_layer == 0 && same_depth(g.layers[i].ztop, g.dwb)) g.water_table_layer = i;
  }
}

void compute_effective_overburden(PressureGenerator& g) {
  for (int k = 1; k <= g.nsub; ++k) {
    PressureLayer& layer = g.layers[k];
    layer.submerged = same_depth(layer.ztop, g.dwb) || layer.ztop > g.dwb;
    // Each top first gets total stress: q plus gam × THK of every layer above. Example: q = 0 and
    // layers 120 thick with gam 0.07 give 8.4 at the second top.
    layer.sigv = k == 1 ? g.q : g.layers[k - 1].sigv + g.layers[k - 1].thk * g.layers[k - 1].gam;
  }
  // From the top down the totals are built first; the water term then
  // makes each value effective.
  for (int k = 1; k <= g.nsub; ++k) {
    PressureLayer& layer = g.layers[k];
    // Example: with DWB = 120, the layer topped at 240 loses 120 × gamma_w. A layer topped at the
    // water table loses nothing but is still marked submerged.
    if (layer.submerged) layer.sigv -= (layer.ztop - g.dwb) * g.gamma_w;
  }
}

void keep_total_stress_of_optional_layers(PressureGenerator& g) {
  for (int k = 1; k <= g.nsub; ++k) {
    PressureLayer& layer = g.layers[k];
    // Restores exactly the water term removed above. Because this runs after the overburden
    // report, that report shows effective values for these layers.
    if (layer.optk > kLeastOptionalCoefficient && !layer.drained && layer.submerged) {
      layer.sigv += (layer.ztop - g.dwb) * g.gamma_w;
    }
  }
}

void compute_coefficients(PressureGenerator& g, double backfill_slope, int option) {
  const double beta = std::fabs(backfill_slope) / kDegreesPerRadian;
  for (int k = 1; k <= g.nsub; ++k) {
    PressureLayer& layer = g.layers[k];
    const double phi = layer.phi / kDegreesPerRadian;
    // Example: phi = 30 gives t ≈ 0.577, Ka ≈ 0.333, Kp = 3.0 and K0 = 0.5.
    const double t = std::tan((45.0 - layer.phi / 2) / kDegreesPerRadian);
    layer.ka = t * t;
    layer.sqrt_ka = t;
    // The sloped formula applies only while phi exceeds beta, which keeps the root real; otherwise
    // the level value stays.
    if (beta > 0 && phi > beta) {
      // Rankine's coefficient for a sloping backfill.
      const double cb = std::cos(beta);
      const double root = std::sqrt(cb * cb - std::cos(phi) * std::cos(phi));
      layer.ka = cb * (cb - root) / (cb + root);
      layer.sqrt_ka = std::sqrt(layer.ka);
    }
    layer.slope_warning = beta > 0 && phi <= beta && layer.ztop < g.h;
    const double tp = std::tan((45.0 + layer.phi / 2) / kDegreesPerRadian);
    layer.kp = tp * tp;
    layer.sqrt_kp = tp;
    layer.k0 = 1 - std::sin(phi);
    // The Rankine value is kept for the report. A zero square root then removes the cohesion term
    // 2 c sqrt(Ka) from the later pressures.
    layer.ka_rankine = layer.ka;
    if (layer.optk > kLeastOptionalCoefficient) {
      layer.ka = layer.optk;
      layer.sqrt_ka = 0;
    } else if (option == 5) {
      layer.ka = layer.optk;
    }
  }
}

namespace {

void write_overburden(const AnalysisState& state, OutputUnit& report) {
  const UnitLabels& u = state.labels;
  const PressureGenerator& g = state.generator;
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*            EFFECTIVE OVERBURDEN STRESS         *", /,
          6X, "**************************************************", /, /,
          6X, "          DEPTH                     STRESS       ")L">(report);
  put<R"L(16X, A3, 22X, A4, A1, A2, A2, A1)L">(report, u.short_depth, u.force, kSlash,
                                               u.short_length, kPower, kTwo);
  const double per_depth_unit = inches_per_depth_unit(state.control);
  for (int k = 1; k <= g.nsub; ++k) {
    // The stress printed here is the effective value, because the return to total stress has not
    // run yet.
    put<R"L(12X, 1P, E10.3, 17X, 1P, E10.3)L">(report, g.layers[k].ztop / per_depth_unit,
                                                g.layers[k].sigv);
  }
}

void write_slope_warning(OutputUnit& unit) {
  put<R"L(/, /, "**** WARNING ******", /,
          "THE BACKFILL SLOPE ANGLE SHOULD BE LESS THAN THE 'INTERNAL FRICTION ANGLE OF SAND.")L">(
      unit);
}

void write_coefficients(const PressureGenerator& g, Units& io) {
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "* ACTIVE AND PASSIVE EARTH PRESSURE COEFFICIENT  *", /,
          6X, "**************************************************", /, /,
          6X, "  LAYER         ACTIVE EARTH     PASSIVE EARTH(*)", "  OPTIONAL EARTH(**)", /,
          6X, "   NO.          COEFFICIENT       COEFFICIENT    ", "   COEFFICIENT  ")L">(
      io.report);
  for (int k = 1; k <= g.nsub; ++k) {
    const PressureLayer& layer = g.layers[k];
    if (layer.slope_warning) {
      write_slope_warning(io.iteration);
      write_slope_warning(io.report);
      count_warning(io, "LAYER " + std::to_string(k) +
                            ": THE BACKFILL SLOPE ANGLE IS NOT LESS THAN THE FRICTION ANGLE");
    }
    // The active column shows the Rankine value even where an optional coefficient replaced Ka.
    put<R"L(10X, I2, 9X, 1P, E10.3, 8X, 1P, E10.3, 8X, 1P, E10.3)L">(
        io.report, k, layer.ka_rankine, layer.kp, layer.optk);
  }
  put<R"L(/, 6X, "NOTES:", /, 6X, "(*)  PASSIVE EARTH COEFFICIENT IS PRINTED ONLY FOR ", "REFERENCE, ", /,
          6X, "     IT IS NOT USED FOR ANALYSIS", /,
          6X, "(**) OPTIONAL EARTH COEFFICIENT IS USED TO ESTIMATE", " ACTIVE PRESSURE ", /,
          6X, "     IF IT IS DIFFERENT THAN ZERO")L">(io.report);
}

}  // namespace

void generate_earth_pressure(AnalysisState& state, Units& io, OutputUnit& file) {
  PressureGenerator& g = state.generator;
  build_pressure_layers(state.soil, state.control.unit_system, g);
  // Must follow the build, which copies the single-surcharge record that this call may override.
  take_last_listed_surcharge(state.soil, g);
  echo_generator_input(state, io.report);
  // The stop checks come after the echo, so the input is already on the report when the run stops.
  if (g.excavation_layer < 1) {
    stop_with_code(1,
                   "NO SOIL BELOW THE EXCAVATION FOR THE EARTH PRESSURE: THE SOIL PROFILE ENDS "
                   "ABOVE THE FREE HEIGHT OF THE WALL, OR A LAYER OF ZERO THICKNESS CUTS IT SHORT");
  }
  if (g.overflow) {
    stop_with_code(2, "MORE THAN " + std::to_string(kMaxPressureLayers) +
                          " PRESSURE LAYERS: THE SOIL LAYERS, SPLIT AT THE FREE HEIGHT AND AT "
                          "THE BACKFILL WATER TABLE, NEED MORE THAN THE EARTH PRESSURE GENERATOR "
                          "HOLDS");
  }
  compute_effective_overburden(g);
  write_overburden(state, io.report);
  // Must follow write_overburden and precede the coefficients and resultants, which use the
  // restored totals.
  keep_total_stress_of_optional_layers(g);
  compute_coefficients(g, state.soil.backfill_slope, state.control.earth_pressure_option);
  write_coefficients(g, io);
  compute_layer_resultants(g);
  write_layer_resultants(state, io);
  BULK(state, io.report, file);
}

}  // namespace korvel
