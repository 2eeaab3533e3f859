// A whole run of the three-stage stiff clay example inside one process:
// generated earth pressure and generated p-y curves in every stage, the
// long-term stage included, from reading the input to the last report line,
// on memory units (the generated files kept in memory).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "engine/clock.h"
#include "engine/run.h"
#include "engine/state.h"
#include "engine/units.h"

namespace {

std::string example_input() {
  std::ifstream file(KORVEL_SOURCE_DIR "/examples/stiff_clay_stages/stiff_clay_stages.dat");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void BM_StiffClayStages(benchmark::State& bench) {
  const std::string input = example_input();
  auto state = std::make_unique<korvel::AnalysisState>();
  const korvel::FixedClock clock({2020, 3, 7, 9, 5, 31});
  for (auto _ : bench) {
    korvel::Units io;
    io.clock = &clock;
    io.input.set_text(input);
    const korvel::RunStatus status = korvel::run_problems(*state, io);
    if (status != korvel::RunStatus::completed) bench.SkipWithError("the run did not complete");
    benchmark::DoNotOptimize(io.report.text().size());
  }
  bench.counters["problems"] = state->frame.problem_number;
}
BENCHMARK(BM_StiffClayStages)->Unit(benchmark::kMillisecond);

}  // namespace
