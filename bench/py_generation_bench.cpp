// Generating the p-y curves of a ten-layer soft clay profile (50 curves,
// each with its excavation and backfill half, with the soil echo and the
// curve tables on the report) and reading them back into the curve table,
// inside one process on memory units; and the same for the longest wall
// with five curves per layer and with a curve at every station.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/state.h"
#include "engine/unit_labels.h"
#include "engine/units.h"
#include "analysis/generated_curves.h"

namespace {

// SI: H = 5 m, ten 2 m soft clay layers below it, the strength growing with
// depth, the wall tip at 40 m so that no layer is cut short.
void ten_layer_profile(korvel::AnalysisState& state) {
  korvel::Control& c = state.control;
  c.unit_system = 2;
  c.ni = 40;
  c.h = 1.0;
  c.py_option = 2;
  korvel::set_unit_labels(state.labels, korvel::kSiUnits);
  korvel::SoilProfile& soil = state.soil;
  soil.read = true;
  soil.free_height = 5;
  soil.wa = 2;
  soil.wp = 0.6;
  soil.dwb = 9;
  soil.loading = 1;
  soil.n_layers = 11;
  for (int l = 1; l <= 11; ++l) {
    korvel::SoilLayer& layer = soil.layers[l];
    layer.type = 1;
    layer.thickness = l == 1 ? 5 : 2;
    layer.top = {18, 10.0 + 4 * l, 0, 0.01, 0, 0};
    layer.bottom = {18, 12.0 + 4 * l, 0, 0.01, 0, 0};
  }
}

void BM_GenerateAndReadBackTenLayers(benchmark::State& bench) {
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::Units io;
  for (auto _ : bench) {
    ten_layer_profile(*state);
    io.report.open_in_memory();
    io.plot.open_in_memory();
    korvel::read_back_generated_curves(*state, io);
    benchmark::DoNotOptimize(state->curves.curves[50].p[1]);
  }
  if (state->curves.n != 50) bench.SkipWithError("expected 50 curves in the curve table");
  bench.counters["curves"] = state->curves.n;
}
BENCHMARK(BM_GenerateAndReadBackTenLayers)->Unit(benchmark::kMicrosecond);

// The profile above on the longest wall: NI = 409, h = 0.1 m (tip at
// 40.9 m), H = 5 m, the last layer carried down to 45 m and cut at the
// depth limit (41.1 m): stations 50 to 411 below the excavation, with the
// curve spacing of the benchmark's argument (0: five curves per layer).
void BM_GenerateAndReadBackLongestWall(benchmark::State& bench) {
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::Units io;
  const int spacing = static_cast<int>(bench.range(0));
  for (auto _ : bench) {
    ten_layer_profile(*state);
    state->control.ni = korvel::kMaxIncrements;
    state->control.h = 0.1;
    state->control.curve_spacing = spacing;
    state->soil.layers[11].thickness = 45 - 23;
    io.report.open_in_memory();
    io.plot.open_in_memory();
    korvel::read_back_generated_curves(*state, io);
    benchmark::DoNotOptimize(state->curves.curves[1].p[1]);
  }
  // Every station 50..411 and a second curve at each of the nine inner
  // layer boundaries; five curves for each of the ten layers by default.
  const int expected = spacing == 1 ? 362 + 9 : 50;
  if (state->curves.n != expected) bench.SkipWithError("unexpected curve count");
  bench.counters["curves"] = state->curves.n;
}
BENCHMARK(BM_GenerateAndReadBackLongestWall)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
