// Throughput of the batch: the examples, copied to make the given number of
// inputs, run through the batch as the tool runs a folder (results pages and
// CSV tables, the summary), on threads and with a process per input, each
// once on one core and once on every core. Beside each batch on threads
// runs a control job of pure arithmetic, as many units of about an
// analysis's cost on the same number of threads: its ratio of one core to
// every core is what the machine itself allows at that moment (other work
// on it included), and the batch's ratio over the control's tells what the
// batch loses to its own serial parts. Counters: analyses per second each
// way, the ratio of one core to every core for each, that of the control,
// the batch's share of the control's, threads against processes on every
// core, and the core count. Threads and the control run in five rounds and
// the figures are their medians; the time shown is that of threads on every
// core. A second control does an input's file work alone (a folder, eleven
// files written, three read back) and gives its ratio: what the file
// system allows the file part of the batch, which the pure-CPU control
// does not show.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>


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

// Seconds the batch takes on `workers` at once, as the tool runs it from
// the command line: on threads, or with `processes` one process per input.
double batch_seconds(const fs::path& inputs, const fs::path& out, unsigned workers,
                     bool processes, benchmark::State& bench) {
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + inputs.string() + " -o " +
                              out.string() + " -j " + std::to_string(workers) +
                              (processes ? " --processes" : "") + " >/dev/null 2>&1";
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) {
    bench.SkipWithError("an input of the batch did not end normally");
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  fs::remove_all(out);
  return took.count();
}

// One unit of the control job: a chain of dependent divisions, no memory
// touched, about as long as the analysis of an example.
double control_unit(int seed) {
  constexpr int kSteps = 200000;
  double x = 1.0 + seed * 1.0e-9;
  for (int i = 0; i < kSteps; ++i) x = x * 0.9999999 + 1.0e-7 / x;
  return x;
}

// One unit of the file control: the file work of one input and nothing
// else, a folder with eleven files of 12 kB written (an example's outputs:
// report, plot data, iteration file, generated files, page, CSV tables) and
// three of them read back.
void file_unit(const fs::path& under, int unit) {
  static const std::string kBlock(12000, 'x');
  const fs::path folder = under / std::to_string(unit);
  fs::create_directory(folder);
  for (int f = 0; f < 11; ++f) {
    std::ofstream(folder / std::to_string(f)) << kBlock;
  }
  std::string back;
  for (int f = 0; f < 3; ++f) {
    std::ifstream in(folder / std::to_string(f));
    back.assign(std::istreambuf_iterator<char>(in), {});
    benchmark::DoNotOptimize(back.size());
  }
}

// Seconds `units` units of `unit` take on `workers` threads, each taking
// the next unit as the batch's workers take the next input.
template <class Unit>
double units_seconds(int units, unsigned workers, Unit unit) {
  std::atomic<int> next{0};
  const auto work = [&] {
    for (int i = next++; i < units; i = next++) unit(i);
  };
  const auto start = std::chrono::steady_clock::now();
  std::vector<std::thread> pool;
  for (unsigned w = 0; w < workers; ++w) pool.emplace_back(work);
  for (std::thread& t : pool) t.join();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

double control_seconds(int units, unsigned workers) {
  return units_seconds(units, workers, [](int i) { benchmark::DoNotOptimize(control_unit(i)); });
}

// Seconds the file control takes, its folders under `dir` removed after.
double file_control_seconds(int units, unsigned workers, const fs::path& dir) {
  fs::create_directory(dir);
  const double took = units_seconds(units, workers, [&dir](int i) { file_unit(dir, i); });
  fs::remove_all(dir);
  return took;
}

constexpr int kRounds = 5;

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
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
  copy_examples(dir / "inputs", analyses);
  // Threads and the control in rounds, the medians of their figures kept:
  // the machine's other work comes and goes between one measurement and the
  // next, and a round at a bad moment should not decide the figures.
  std::vector<double> ones, alls, control_ratios, shares, file_ratios;
  double one_p = 0, all_p = 0;
  for (auto _ : bench) {
    for (int round = 0; round < kRounds; ++round) {
      const double control_one = control_seconds(analyses, 1);
      const double one = batch_seconds(dir / "inputs", dir / "out", 1, false, bench);
      const double control_all = control_seconds(analyses, cores);
      const double all = batch_seconds(dir / "inputs", dir / "out", cores, false, bench);
      ones.push_back(one);
      alls.push_back(all);
      control_ratios.push_back(control_one / control_all);
      shares.push_back((one / all) / (control_one / control_all));
      file_ratios.push_back(file_control_seconds(analyses, 1, dir / "files") /
                            file_control_seconds(analyses, cores, dir / "files"));
    }
    one_p = batch_seconds(dir / "inputs", dir / "out", 1, true, bench);
    all_p = batch_seconds(dir / "inputs", dir / "out", cores, true, bench);
    bench.SetIterationTime(median(alls));
  }
  const double one = median(ones), all = median(alls);
  bench.counters["threads_per_s_one_core"] = analyses / one;
  bench.counters["threads_per_s_all_cores"] = analyses / all;
  std::vector<double> ratios;
  for (std::size_t r = 0; r < ones.size(); ++r) ratios.push_back(ones[r] / alls[r]);
  bench.counters["threads_ratio"] = median(ratios);
  bench.counters["control_ratio"] = median(control_ratios);
  bench.counters["threads_share_of_control"] = median(shares);
  bench.counters["file_control_ratio"] = median(file_ratios);
  bench.counters["processes_per_s_one_core"] = analyses / one_p;
  bench.counters["processes_per_s_all_cores"] = analyses / all_p;
  bench.counters["processes_ratio"] = one_p / all_p;
  bench.counters["threads_over_processes_all_cores"] = all_p / all;
  bench.counters["cores"] = cores;
  fs::remove_all(dir);
}
BENCHMARK(BM_BatchThroughput)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace
