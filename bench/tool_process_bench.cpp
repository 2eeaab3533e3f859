// A single run of the tool as a whole process against the least a run can
// cost: one `cp -r` of a folder of the same input and output files into a
// new folder, as the run makes a new folder for its files. The
// soft clay cantilever runs with its results page and tables (and once
// without the page), each run paired with a copy, the two in turn, so that
// a drift of the machine's speed falls on both. Counters: the median of the
// pairs' ratios (tool over copy), and the medians of each in milliseconds.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

constexpr int kPairs = 100;

// Seconds from starting `args` to its end; negative when it did not end
// normally.
double process_seconds(const std::vector<std::string>& args) {
  const korvel::bench::ChildRun run = korvel::bench::run_child(args);
  return run.ok ? run.seconds : -1.0;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

void tool_against_copy(benchmark::State& bench, bool with_page) {
  std::string pattern = (fs::temp_directory_path() / "korvel-tool-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  const fs::path input = dir / "soft_clay_cantilever.dat";
  fs::copy_file(fs::path(KORVEL_SOURCE_DIR) / "examples/soft_clay_cantilever/soft_clay_cantilever.dat",
                input);
  std::vector<std::string> tool = {KORVEL_CLI_PATH, input.string(), "-o", (dir / "run").string()};
  if (!with_page) tool.push_back("--no-html");
  // The input and the files one run leaves, in one folder that one command
  // copies into a new folder, as the tool makes a new folder for its run.
  process_seconds(tool);
  fs::create_directory(dir / "files");
  fs::copy_file(input, dir / "files" / input.filename());
  for (const fs::directory_entry& e : fs::directory_iterator(dir / "run")) {
    fs::copy_file(e.path(), dir / "files" / e.path().filename());
  }
  const std::vector<std::string> copy = {"/bin/cp", "-r", (dir / "files").string(),
                                         (dir / "copy").string()};
  std::vector<double> ratios, tools, copies;
  for (auto _ : bench) {
    for (int i = 0; i < kPairs; ++i) {
      fs::remove_all(dir / "run");
      fs::remove_all(dir / "copy");
      const double t = process_seconds(tool);
      const double c = process_seconds(copy);
      if (t < 0 || c < 0) {
        bench.SkipWithError("the tool or the copy did not end normally");
        break;
      }
      tools.push_back(t);
      copies.push_back(c);
      ratios.push_back(t / c);
    }
  }
  fs::remove_all(dir);
  if (ratios.empty()) return;
  bench.counters["tool_over_copy"] = median(ratios);
  bench.counters["tool_ms"] = 1e3 * median(tools);
  bench.counters["copy_ms"] = 1e3 * median(copies);
}

void BM_ToolAgainstCopyWithPage(benchmark::State& bench) { tool_against_copy(bench, true); }
BENCHMARK(BM_ToolAgainstCopyWithPage)->Iterations(1)->Unit(benchmark::kSecond);

void BM_ToolAgainstCopyWithoutPage(benchmark::State& bench) { tool_against_copy(bench, false); }
BENCHMARK(BM_ToolAgainstCopyWithoutPage)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
