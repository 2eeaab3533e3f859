#include "fuzz_calls.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "engine/entry.h"
#include "engine/clock.h"
#include "engine/state.h"

namespace korvel::fuzz {

namespace {

// A console that swallows what the engine prints.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

constexpr std::array<const char*, 5> kOutputs = {"report.out", "plot.plt", "iteration.itr",
                                                 "curves.pyg", "pressure.epg"};

void write_file(const std::string& path, std::string_view text) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void write_names(const std::string& dir) {
  std::string names = "korvel 1.0.0\nfuzz\n\n0\ninput.dat\n";
  for (const char* output : kOutputs) names += std::string(output) + "\n";
  write_file(dir + "/NAMES.dat", names);
}

}  // namespace

std::vector<std::string_view> split_calls(std::string_view bytes) {
  std::vector<std::string_view> calls;
  while (static_cast<int>(calls.size()) < kMaxCalls - 1) {
    const std::size_t at = bytes.find(kNextCall);
    if (at == std::string_view::npos) break;
    calls.push_back(bytes.substr(0, at + 1));  // the input keeps its last line end
    bytes.remove_prefix(at + kNextCall.size());
  }
  calls.push_back(bytes);
  return calls;
}

std::vector<RunOutcome> run_calls(std::string_view bytes, const std::string& dir) {
  return run_calls(split_calls(bytes), dir);
}

std::vector<RunOutcome> run_calls(const std::vector<std::string_view>& calls,
                                  const std::string& dir) {
  write_names(dir);
  const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0 || chdir(dir.c_str()) != 0) std::abort();
  NullBuffer null_buffer;
  std::ostream console(&null_buffer);
  const FixedClock clock({2020, 3, 7, 9, 5, 31});
  std::vector<RunOutcome> outcomes;
  for (std::string_view call : calls) {
    // A generated file of an earlier call must not pass for one of this call.
    for (const char* output : kOutputs) std::remove(output);
    write_file("input.dat", call);
    // Each call as the entry point makes it, on the thread's analysis
    // state, returned to its defaults for every call.
    outcomes.push_back(run_once(console, clock));
  }
  if (fchdir(home) != 0) std::abort();
  close(home);
  return outcomes;
}

std::vector<std::string> call_files(const std::string& dir) {
  std::vector<std::string> files;
  for (const char* output : kOutputs) {
    std::ifstream file(dir + "/" + output, std::ios::binary);
    std::ostringstream text;
    if (file) text << file.rdbuf();
    files.push_back(std::move(text).str());
  }
  return files;
}

}  // namespace korvel::fuzz
