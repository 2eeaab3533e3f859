// The layout writer on a full results table: 410 station rows of one integer
// and eight reals written into a memory unit.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>

#include "engine/layout.h"

namespace {

constexpr int kRows = 410;

struct Row {
  int station;
  std::array<double, 8> values;
};

// Deflection-like values spanning several magnitudes and both signs.
std::array<Row, kRows> make_rows() {
  std::array<Row, kRows> rows{};
  for (int s = 0; s < kRows; ++s) {
    rows[s].station = s;
    for (int j = 0; j < 8; ++j) {
      rows[s].values[j] = std::sin(0.03 * s + j) * std::pow(10.0, j - 3) * (j % 3 == 0 ? -1 : 1);
    }
  }
  return rows;
}

void BM_ResultsTable(benchmark::State& state) {
  static const std::array<Row, kRows> rows = make_rows();
  for (auto _ : state) {
    korvel::OutputUnit unit;
    for (const Row& r : rows) {
      const auto& v = r.values;
      korvel::put<R"L(2X, I4, 2X, 1P, E10.3, 1P, 7E12.3)L">(unit, r.station, v[0], v[1], v[2],
                                                             v[3], v[4], v[5], v[6], v[7]);
    }
    benchmark::DoNotOptimize(unit.text().data());
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_ResultsTable)->Unit(benchmark::kMicrosecond);

}  // namespace
