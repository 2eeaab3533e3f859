// A whole run of the three-stage stiff clay example inside one process:
// generated earth pressure and generated p-y curves in every stage, the
// long-term stage included, from reading the input to the last report line,
// on memory units (the generated files kept in memory).
#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "run_in_process.h"

namespace {

std::string example_input() {
  std::ifstream file(KORVEL_SOURCE_DIR "/examples/stiff_clay_stages/stiff_clay_stages.dat");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

void BM_StiffClayStages(benchmark::State& bench) {
  const std::string input = example_input();
  const auto state = korvel::bench::run_repeatedly(bench, input);
  bench.counters["problems"] = state->frame.problem_number;
}
BENCHMARK(BM_StiffClayStages)->Unit(benchmark::kMillisecond);

}  // namespace
