// The earth pressure of a 20 m wall in SI units from 10 soil layers and 5
// surcharges, in process on memory units: the generator (pressure layers,
// overburden, coefficients, resultants, the 401-point diagram), writing and
// reading back the generated earth pressure file, and the station loads.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/generated_pressure.h"
#include "engine/state.h"
#include "engine/unit_labels.h"
#include "engine/units.h"

namespace {

std::unique_ptr<korvel::AnalysisState> twenty_metre_wall() {
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::Control& c = state->control;
  c.unit_system = 2;
  c.earth_pressure_option = 2;
  c.ni = 80;
  c.h = 0.25;
  c.excavation_depth = 8.0;
  c.wall_width = 1.0;
  korvel::set_unit_labels(state->labels, korvel::kSiUnits);
  korvel::SoilProfile& s = state->soil;
  s.read = true;
  s.free_height = 8.0;
  s.wa = s.wp = 1.0;
  s.dwb = 3.0;
  s.dwe = 9.0;
  s.active_factor = 1.0;
  s.uniform_pressure = 10.0;
  s.n_surcharges = 5;
  s.surcharges[1] = {1, 100.0, 1.0, 0.0, 0.0, 1.0};
  s.surcharges[2] = {2, 20.0, 4.0, 0.0, 0.0, 1.0};
  s.surcharges[3] = {3, 20.0, 3.0, 2.0, 0.0, 1.0};
  s.surcharges[4] = {1, 50.0, 6.0, 0.0, 0.5, 1.0};
  s.surcharges[5] = {3, 15.0, 8.0, 4.0, 0.0, 0.8};
  s.n_layers = 10;
  for (int j = 1; j <= 10; ++j) {
    korvel::SoilLayer& l = s.layers[j];
    const bool sand = j % 2 == 1;
    l.type = sand ? 4 : 1;
    l.thickness = 2.0;
    l.top = {sand ? 19.0 : 18.0, sand ? 0.0 : 30.0, sand ? 32.0 : 0.0, 0.0, 0.0, 0.0};
    l.bottom = l.top;
  }
  return state;
}

void BM_GeneratedEarthPressure20m(benchmark::State& bench) {
  auto state = twenty_metre_wall();
  for (auto _ : bench) {
    korvel::Units io;
    state->soil.width = state->soil.wa;
    korvel::load_generated_pressure(*state, io);
    benchmark::DoNotOptimize(state->stations.q[40]);
  }
  bench.counters["points"] = state->pressure.m;
}
BENCHMARK(BM_GeneratedEarthPressure20m)->Unit(benchmark::kMicrosecond);

}  // namespace
