// Throughput of the batch: the examples, copied to make the given number of
// inputs, run through the batch as the tool runs a folder (one process of
// the tool per input, results pages and CSV tables, the summary), once on
// one core and once on every core, in one run. Counters: analyses per
// second each way, the ratio of the two (it approaches the core count when
// nothing but the cores limits the batch) and the core count. The time shown
// is that of the run on every core.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "batch_jobs.h"
#include "batch_run.h"
#include "cli.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kExamples[] = {"braced_clay",          "cantilever", "layered_cantilever",
                                     "soft_clay_cantilever", "stages",     "stiff_clay_stages",
                                     "tieback",              "tieback_sand_rock"};

// `count` inputs in `folder`: the examples in turn, each copy its own stem.
std::vector<std::string> copy_examples(const fs::path& folder, int count) {
  std::vector<std::string> inputs;
  for (int i = 0; i < count; ++i) {
    const std::string name = kExamples[i % std::size(kExamples)];
    const fs::path input = folder / (name + "-" + std::to_string(i) + ".dat");
    fs::copy_file(fs::path(KORVEL_SOURCE_DIR) / "examples" / name / (name + ".dat"), input);
    inputs.push_back(input.string());
  }
  return inputs;
}

// Seconds the batch takes on `workers` processes at once.
double batch_seconds(const std::vector<std::string>& inputs, const fs::path& out,
                     unsigned workers, benchmark::State& bench) {
  korvel::cli::BatchOptions o;
  o.program = KORVEL_CLI_PATH;
  o.jobs = korvel::cli::job_list(inputs, out);
  o.summary = out / "korvel-summary.csv";
  o.workers = workers;
  std::ostream nowhere(nullptr);
  const auto start = std::chrono::steady_clock::now();
  if (korvel::cli::run_batch(o, nowhere, nowhere) != korvel::cli::kExitDone) {
    bench.SkipWithError("an input of the batch did not end normally");
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  fs::remove_all(out);
  return took.count();
}

void BM_BatchThroughput(benchmark::State& bench) {
  const int analyses = static_cast<int>(bench.range(0));
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  std::string pattern = (fs::temp_directory_path() / "korvel-batch-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  fs::create_directory(dir / "inputs");
  const std::vector<std::string> inputs = copy_examples(dir / "inputs", analyses);
  double one = 0, all = 0;
  for (auto _ : bench) {
    one = batch_seconds(inputs, dir / "out", 1, bench);
    all = batch_seconds(inputs, dir / "out", cores, bench);
    bench.SetIterationTime(all);
  }
  bench.counters["analyses_per_s_one_core"] = analyses / one;
  bench.counters["analyses_per_s_all_cores"] = analyses / all;
  bench.counters["ratio"] = one / all;
  bench.counters["cores"] = cores;
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchThroughput)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
