// One beam-column solve at the largest model: NI = 409 stations of 0.05 m
// with a tapered EI, soil-like springs increasing with depth below a
// 6 m excavation, a lateral load and torque near the top, a tie back spring,
// axial load, and a deflection and a slope specified at the bottom.
#include <benchmark/benchmark.h>

#include <memory>

#include "analysis/beam_solver.h"

namespace {

constexpr int kNi = 409;

std::unique_ptr<korvel::AnalysisState> make_state() {
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::Control& c = state->control;
  c.unit_system = 2;
  c.ni = kNi;
  c.h = 0.05;
  c.max_deflection = 1.0;
  c.tolerance = 1.0e-6;
  korvel::StationModel& st = state->stations;
  korvel::Solution& sol = state->solution;
  st.code.fill(1);
  for (int s = 0; s <= kNi; ++s) {
    const double depth = s * c.h;
    st.ei[s] = 5.0e4 * (1.0 + 0.5 * s / kNi);
    st.p[s] = -20.0;
    sol.s_work[s] = depth > 6.0 ? 2.0e3 * (depth - 6.0) : 0.0;
    sol.q_work[s] = depth < 6.0 ? 0.6 * depth * c.h : 0.0;
  }
  sol.q_work[0] += 15.0;
  st.t[40] = 8.0;
  sol.s_work[40] += 4.0e4;  // tie back
  c.n_specified = 2;
  st.specified[1] = korvel::SpecifiedPoint{1, kNi - 10, 0.0, 0.0};
  st.specified[2] = korvel::SpecifiedPoint{2, kNi, 0.0, 0.0};
  st.code[kNi - 10] = 2;
  st.code[kNi - 1] = 3;
  st.code[kNi + 1] = 5;
  return state;
}

void BM_Solve(benchmark::State& bench) {
  auto state = make_state();
  korvel::OutputUnit report;
  korvel::take_equation_parts(*state);  // as the iteration does once EI is set
  for (auto _ : bench) {
    const korvel::SolveMeasures m = korvel::solve(*state, report);
    benchmark::DoNotOptimize(m);
    benchmark::DoNotOptimize(state->solution.w[0]);
  }
  // Stations -1..NI+1 take part in the forward and backward passes.
  const double stations = kNi + 3;
  bench.counters["per_station"] = benchmark::Counter(
      stations, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Solve)->Unit(benchmark::kMicrosecond);

}  // namespace
