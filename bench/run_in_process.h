// The whole-run loop the benchmarks share: the problems of an input text
// run inside the process on memory units with a fixed clock, each pass on
// the same analysis state, as repeated calls would run them.
#pragma once

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/run.h"
#include "engine/state.h"
#include "engine/units.h"

namespace korvel::bench {

// Runs `input` once per benchmark pass and returns the state of the last
// pass, for the counters.
inline std::unique_ptr<AnalysisState> run_repeatedly(benchmark::State& bench,
                                                     const std::string& input) {
  auto state = std::make_unique<AnalysisState>();
  const FixedClock clock({2020, 3, 7, 9, 5, 31});
  for (auto _ : bench) {
    Units io;
    io.clock = &clock;
    io.input.set_text(input);
    const RunStatus status = run_problems(*state, io);
    if (status != RunStatus::completed) bench.SkipWithError("the run did not complete");
    benchmark::DoNotOptimize(io.report.text().size());
  }
  return state;
}

}  // namespace korvel::bench
