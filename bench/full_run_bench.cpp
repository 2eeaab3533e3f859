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
#include <sstream>
#include <string>

#include "run_in_process.h"

namespace {

std::string large_problem(int max_iterations, double tolerance) {
  std::ostringstream in;
  in << "Large wall for timing\n"
     << "1 0 1 1 0 0 1 200 1 0 0 0\n"
     << "409 6.0 1.0E6 " << tolerance << " 60.0 12.0 2454.0 " << max_iterations << " 0 0\n"
     << "0.0 204.5 1\n"                                     // wall section
     << "0 0 0 0\nSteel pipe\n24 23 0 0 0 0 0 0\n"          // elastic cross section
     << "0 0 0 1000.0 0 0 0 0 29.0E6 0 0 0\n0 0 0 0 0\nNONE\n"
     << "0 0\n"                                             // no moment-curvature levels
     << "1\n1 0 0 12000.0 0.0 0.0\n"                        // load at the top
     << "0\n";                                              // no restraints
  for (int i = 1; i <= 200; ++i) {
    const int station = 2 * i + 8;
    const double pu = 5.0 * station;  // ultimate resistance grows with depth: lb/in
    in << station << " 9 1.0 1.0\n";
    // (y, p/pu): the peak at 0.1 in, a twentieth of it from 0.15 in on.
    constexpr double kShape[9][2] = {{-4.0, 0.05}, {-1.0, 0.05}, {-0.15, 0.05},
                                     {-0.1, 1.0},  {0.0, 0.0},   {0.1, -1.0},
                                     {0.15, -0.05}, {1.0, -0.05}, {4.0, -0.05}};
    for (const auto& point : kShape) in << point[0] << " " << pu * point[1] << "\n";
  }
  in << "0\n";
  return in.str();
}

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
