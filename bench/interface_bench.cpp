// The large problem (NI = 409, 200 curves, 100 iterations) through the
// in-memory interface: without files or texts (outcome and tables alone);
// without files, the texts kept; with the classic files written to a
// folder; and through IKORVEL from NAMES.dat. Each pass is one whole call,
// with its fresh state.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "korvel/korvel.h"
#include "large_problem.h"

namespace {

namespace fs = std::filesystem;

const std::string& input() {
  static const std::string text = korvel::bench::large_problem(100, 1.0e-6);
  return text;
}

fs::path temporary_folder() {
  std::string pattern = (fs::temp_directory_path() / "korvel-interface-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
}

// Seconds of one call of the in-memory interface; `folder` null: no files.
double call_seconds(const char* folder, bool no_texts, benchmark::State& bench) {
  korvel_options o = KORVEL_OPTIONS_INIT;
  o.folder = folder;
  o.name = "large.dat";
  o.no_texts = no_texts ? 1 : 0;
  const auto start = std::chrono::steady_clock::now();
  korvel_result* r = korvel_run_text(input().data(), input().size(), &o);
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  if (r == nullptr || korvel_problem_iterations(r, 0) != 100) {
    bench.SkipWithError("the large problem did not make its 100 iterations");
  }
  korvel_result_free(r);
  return took.count();
}

// Without files and without texts: the outcome and the tables alone.
void BM_InMemoryWithoutTexts(benchmark::State& bench) {
  for (auto _ : bench) bench.SetIterationTime(call_seconds(nullptr, true, bench));
}
BENCHMARK(BM_InMemoryWithoutTexts)->UseManualTime()->Unit(benchmark::kMillisecond);

// Without files, the report, plot data and iteration texts kept.
void BM_InMemoryWithTexts(benchmark::State& bench) {
  for (auto _ : bench) bench.SetIterationTime(call_seconds(nullptr, false, bench));
}
BENCHMARK(BM_InMemoryWithTexts)->UseManualTime()->Unit(benchmark::kMillisecond);

// The classic files written to a folder. Each pass also makes the two
// calls without files, so that all three see the same load of the machine;
// the time shown is that with files, the counters its ratio to each.
void BM_InMemoryWithClassicFiles(benchmark::State& bench) {
  const fs::path folder = temporary_folder();
  double with_files = 0, texts = 0, bare = 0;
  for (auto _ : bench) {
    const double t = call_seconds(folder.c_str(), false, bench);
    texts += call_seconds(nullptr, false, bench);
    bare += call_seconds(nullptr, true, bench);
    with_files += t;
    bench.SetIterationTime(t);
  }
  bench.counters["files_over_texts"] = with_files / texts;
  bench.counters["files_over_no_texts"] = with_files / bare;
  fs::remove_all(folder);
}
BENCHMARK(BM_InMemoryWithClassicFiles)->UseManualTime()->Unit(benchmark::kMillisecond);

// The classic entry point, its NAMES.dat and input data file written
// before the first call.
void BM_ClassicEntryPoint(benchmark::State& bench) {
  const fs::path folder = temporary_folder();
  const fs::path home = fs::current_path();
  fs::current_path(folder);
  std::ofstream("large.dat") << input();
  std::ofstream("NAMES.dat") << "1.0\nbench\n\n0\nlarge.dat\nlarge.out\nlarge.plt\n"
                                "large.itr\nlarge.pyg\nlarge.epg\n";
  for (auto _ : bench) {
    const auto start = std::chrono::steady_clock::now();
    if (IKORVEL(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND) != KORVEL_RUN_DONE) {
      bench.SkipWithError("IKORVEL did not run");
    }
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    bench.SetIterationTime(took.count());
  }
  fs::current_path(home);
  fs::remove_all(folder);
}
BENCHMARK(BM_ClassicEntryPoint)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
