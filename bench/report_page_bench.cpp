// The results page and the CSV tables of the largest problem the engine
// takes (NI = 409: the three-stage stiff clay example on 409 increments),
// against the engine run that produces their input. The two benchmarks
// together give the ratio: page and tables over engine run.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/run.h"
#include "engine/state.h"
#include "engine/units.h"
#include "results_page.h"

namespace {

namespace fs = std::filesystem;

// The example with its 48 increments of 0.25 m turned into 409 increments
// over the same 12 m wall.
std::string largest_input() {
  std::ifstream file(KORVEL_SOURCE_DIR "/examples/stiff_clay_stages/stiff_clay_stages.dat");
  std::ostringstream text;
  text << file.rdbuf();
  std::string input = text.str();
  const std::string from = "\n48 0.25 ", to = "\n409 0.0293398533 ";
  for (std::size_t at = input.find(from); at != std::string::npos; at = input.find(from, at)) {
    input.replace(at, from.size(), to);
  }
  return input;
}

// One engine run on memory units; returns the units with the report and the
// plot data.
bool run_engine(korvel::AnalysisState& state, korvel::Units& io, const std::string& input) {
  static const korvel::FixedClock clock({2020, 3, 7, 9, 5, 31});
  io.clock = &clock;
  io.input.set_text(input);
  return korvel::run_problems(state, io) == korvel::RunStatus::completed;
}

void BM_EngineRunLargest(benchmark::State& bench) {
  const std::string input = largest_input();
  auto state = std::make_unique<korvel::AnalysisState>();
  for (auto _ : bench) {
    korvel::Units io;
    if (!run_engine(*state, io, input)) bench.SkipWithError("the run did not complete");
    benchmark::DoNotOptimize(io.plot.text().size());
  }
}
BENCHMARK(BM_EngineRunLargest)->Unit(benchmark::kMillisecond);

void BM_PageAndTablesLargest(benchmark::State& bench) {
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::Units io;
  if (!run_engine(*state, io, largest_input())) {
    bench.SkipWithError("the run did not complete");
    return;
  }
  std::string pattern = (fs::temp_directory_path() / "korvel-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  std::ofstream(dir / "largest.plt") << io.plot.text();
  std::ofstream(dir / "largest.out") << io.report.text();
  std::ofstream(dir / "largest.itr") << io.iteration.text();
  std::ostream nowhere(nullptr);
  for (auto _ : bench) {
    // Each pass writes its files afresh, as a first run into a folder does.
    bench.PauseTiming();
    for (const char* suffix : korvel::pages::kCsvSuffixes) fs::remove(dir / ("largest" + std::string(suffix)));
    fs::remove(dir / "largest.html");
    std::vector<korvel::pages::DesignNumbers> numbers;
    bench.ResumeTiming();
    if (!korvel::pages::write_results_page(dir, "largest", true, numbers, nowhere)) {
      bench.SkipWithError("the page was not written");
    }
  }
  bench.counters["page_bytes"] = static_cast<double>(fs::file_size(dir / "largest.html"));
  fs::remove_all(dir);
}
BENCHMARK(BM_PageAndTablesLargest)->Unit(benchmark::kMillisecond);

}  // namespace
