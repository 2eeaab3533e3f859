// Peak memory against the number of problems: a file of N problems of the
// soft clay cantilever (generated earth pressure and p-y curves), each
// continuation record but the last asking for the next, run by the
// command-line tool as a process of its own, with and without the results
// page. Counters: the tool's peak resident memory (MB), and per problem
// beyond a run of one (kB). Each case runs once; the time shown is the
// whole process's.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "child_process.h"

namespace {

namespace fs = std::filesystem;

// The example's records without its last line, the continuation record
// that ends the run.
std::string one_problem() {
  std::ifstream in(fs::path(KORVEL_SOURCE_DIR) /
                   "examples/soft_clay_cantilever/soft_clay_cantilever.dat");
  const std::string text((std::istreambuf_iterator<char>(in)), {});
  return text.substr(0, text.rfind('\n', text.size() - 2) + 1);
}

void write_problems(const fs::path& path, long count) {
  const std::string problem = one_problem();
  std::ofstream out(path);
  for (long k = 0; k < count; ++k) out << problem << (k + 1 < count ? "2\n" : "0\n");
}

using korvel::bench::ChildRun;

// Runs the tool on `input`, its files in `out`, removed after.
ChildRun run_tool(const fs::path& input, const fs::path& out, bool page) {
  std::vector<std::string> args = {KORVEL_CLI_PATH, input.string(), "-o", out.string()};
  if (!page) args.push_back("--no-html");
  const ChildRun run = korvel::bench::run_child(args);
  fs::remove_all(out);
  return run;
}

void BM_PeakMemory(benchmark::State& bench) {
  const long problems = bench.range(0);
  const bool page = bench.range(1) != 0;
  std::string pattern = (fs::temp_directory_path() / "korvel-memory-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const fs::path dir = pattern;
  write_problems(dir / "one.dat", 1);
  write_problems(dir / "many.dat", problems);
  ChildRun one, many;
  for (auto _ : bench) {
    one = run_tool(dir / "one.dat", dir / "out", page);
    many = run_tool(dir / "many.dat", dir / "out", page);
    if (!one.ok || !many.ok) bench.SkipWithError("the tool did not end normally");
    bench.SetIterationTime(many.seconds);
  }
  bench.counters["peak_MB"] = many.peak_mb;
  bench.counters["peak_MB_one_problem"] = one.peak_mb;
  bench.counters["kB_per_problem"] = (many.peak_mb - one.peak_mb) * 1024.0 / (problems - 1);
  fs::remove_all(dir);
}
BENCHMARK(BM_PeakMemory)
    ->ArgsProduct({{500, 2000, 10000}, {1, 0}})
    ->ArgNames({"problems", "page"})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

}  // namespace
