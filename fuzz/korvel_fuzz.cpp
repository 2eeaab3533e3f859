// libFuzzer target of the whole engine: the bytes are the input data file of
// one call, run from a run-control file that names every output, on a fresh
// analysis state, in a private working directory.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

#include "engine/clock.h"
#include "engine/run.h"
#include "engine/state.h"

namespace {

// A console that swallows what the engine prints.
class NullBuffer final : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

// The run-control file: every output named, so every writer and the read-back
// of both generated files are reached.
constexpr const char* kNames =
    "korvel 1.0.0\nfuzz\n\n0\ninput.dat\nreport.out\nplot.plt\niteration.itr\n"
    "curves.pyg\npressure.epg\n";

// The private working directory of this process (in memory when /dev/shm
// is there), removed at exit. The process stays in the directory it was
// started in, where libFuzzer keeps its corpus and findings.
std::string& work_directory() {
  static std::string path;
  return path;
}

void remove_work_directory() {
  std::error_code ec;
  std::filesystem::remove_all(work_directory(), ec);
}

bool make_work_directory() {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/korvel-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return false;
  work_directory() = pattern;
  std::atexit(remove_work_directory);
  std::ofstream names(pattern + "/NAMES.dat");
  names << kNames;
  return static_cast<bool>(names.flush());
}

// One call of the engine on the input data file `bytes`, as the entry point
// makes it, with the current directory set to the working directory.
void run_engine(const std::uint8_t* bytes, std::size_t size) {
  const int home = open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (home < 0 || chdir(work_directory().c_str()) != 0) std::abort();
  {
    std::ofstream input("input.dat", std::ios::binary | std::ios::trunc);
    input.write(reinterpret_cast<const char*>(bytes), static_cast<std::streamsize>(size));
  }
  NullBuffer null_buffer;
  std::ostream console(&null_buffer);
  const korvel::FixedClock clock({2020, 3, 7, 9, 5, 31});
  auto state = std::make_unique<korvel::AnalysisState>();
  korvel::run_from_names(*state, console, clock);
  if (fchdir(home) != 0) std::abort();
  close(home);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (!make_work_directory()) {
    std::fputs("korvel_fuzz: cannot make a working directory\n", stderr);
    std::abort();
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  run_engine(data, size);
  return 0;
}
