/*
 * Turns a Ground description into an analysis state for the earth pressure generator and runs the
 * generator on in-memory units. pressure_state fills the state first; run_generator then returns
 * the report and the generated file, parsed into a record count and rows of twelve numbers.
 */
#include "support/pressure_harness.h"

#include <sstream>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "engine/units.h"
#include "pressure/pressure_layers.h"
#include "support/run_harness.h"

namespace korvel::testing {

std::unique_ptr<AnalysisState> pressure_state(const Ground& ground) {
  auto state = new_state();
  Control& c = state->control;
  c.unit_system = ground.units;
  c.earth_pressure_option = ground.option;
  c.ni = ground.ni;
  c.h = ground.h_increment;
  c.excavation_depth = ground.free_height;
  c.wall_width = ground.wa;
  set_unit_labels(state->labels, ground.units);
  SoilProfile& s = state->soil;
  s.read = true;
  s.free_height = ground.free_height;
  s.wa = ground.wa;
  s.wp = ground.wp;
  s.width = ground.wa;
  s.dwb = ground.dwb;
  s.dwe = ground.dwe;
  s.active_factor = ground.m;
  s.drained = ground.drained;
  s.backfill_slope = ground.slope;
  s.uniform_pressure = ground.q;
  s.n_surcharges = static_cast<int>(ground.surcharges.size());
  // 1-based arrays: vector element i - 1 fills slot i.
  for (int i = 1; i <= s.n_surcharges; ++i) s.surcharges[i] = ground.surcharges[static_cast<std::size_t>(i - 1)];
  s.n_layers = static_cast<int>(ground.layers.size());
  double above = 0;
  for (int j = 1; j <= s.n_layers; ++j) {
    const GroundLayer& l = ground.layers[static_cast<std::size_t>(j - 1)];
    SoilLayer& layer = s.layers[j];
    layer.type = l.type;
    // Ground gives bottom depths and the profile wants thicknesses: bottoms 3 and 8 give
    // thicknesses 3 and 5.
    layer.thickness = l.bottom - above;
    layer.top = {l.gamma, l.c, l.phi, 0.0, 0.0, l.optional};
    // The bottom values copy the top, so each layer is uniform.
    layer.bottom = layer.top;
    above = l.bottom;
  }
  return state;
}

GeneratorRun run_generator(AnalysisState& state) {
  Units io;
  OutputUnit file;
  GeneratorRun run;
  try {
    generate_earth_pressure(state, io, file);
  } catch (const RunStop&) {
    // Only RunStop is caught; what the report and file received before it is still returned.
    run.stopped = true;
  }
  file.close();
  run.report = io.report.text() + io.report.line();
  run.file = file.text();
  std::istringstream in(run.file);
  in >> run.count;
  std::array<double, 13> record{};
  while (in >> record[1]) {
    for (int i = 2; i <= 12; ++i) in >> record[static_cast<std::size_t>(i)];
    run.records.push_back(record);
  }
  return run;
}

}  // namespace korvel::testing
