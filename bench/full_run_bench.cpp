// A full run of a large problem inside one process: NI = 409, 200 chained
// nonlinear p-y curves and 100 iterations, from reading the input to the
// last report line, on memory units. The curves are brittle: the resistance
// falls to a twentieth of its peak just past the peak deflection, and the
// load at the top takes the upper stations past it, so the tangent
// iteration never settles (with the deflection limit out of reach) and the
// run always makes its 100 iterations, ending with the not-closed message
// instead of the result tables.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "large_problem.h"
#include "run_in_process.h"

namespace {

using korvel::bench::large_problem;

void run_repeatedly(benchmark::State& bench, const std::string& input) {
  bench.counters["iterations"] = korvel::bench::run_repeatedly(bench, input)->results.iterations;
}
// 100 iterations.
void BM_FullRunLargeProblem(benchmark::State& bench) {
  run_repeatedly(bench, large_problem(100, 1.0e-6));
}
BENCHMARK(BM_FullRunLargeProblem)->Unit(benchmark::kMillisecond);

// The same problem with a single solve: reading, echo and results alone,
// to show what the iterations add.
void BM_FullRunSingleSolve(benchmark::State& bench) {
  run_repeatedly(bench, large_problem(0, 1.0e-4));
}
BENCHMARK(BM_FullRunSingleSolve)->Unit(benchmark::kMillisecond);

}  // namespace
