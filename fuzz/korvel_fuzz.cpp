// libFuzzer target of the whole engine: each input is the input data file of
// one call, or of several calls on one analysis state (separated by the
// next-call line), run from a run-control file that names every output, in a
// private working directory.
//
// With KORVEL_FUZZ_CALLS_ALONE=1 in the environment, the last call of an
// input of several calls is also made alone on a fresh state, and the run
// aborts when its files differ: what an earlier call left must not change a
// later call's results.
//
// The calls run with a private working directory as the current directory:
// give libFuzzer an absolute -artifact_prefix (make fuzz does), or a finding
// is written there and lost.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "fuzz_calls.h"

namespace {

// The private working directories of this process (in memory when /dev/shm
// is there), removed at exit. The process stays in the directory it was
// started in, where libFuzzer keeps its corpus and findings.
struct WorkDirectories {
  std::string sequence;  // the calls of an input
  std::string alone;     // its last call alone
};

WorkDirectories& work_directories() {
  static WorkDirectories dirs;
  return dirs;
}

void remove_work_directories() {
  std::error_code ec;
  std::filesystem::remove_all(work_directories().sequence, ec);
  std::filesystem::remove_all(work_directories().alone, ec);
}

bool make_directory(std::string& path) {
  const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
  std::string pattern = std::string(base) + "/korvel-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) return false;
  path = pattern;
  return true;
}

bool compare_calls_alone() {
  const char* flag = std::getenv("KORVEL_FUZZ_CALLS_ALONE");
  return flag != nullptr && std::string_view(flag) == "1";
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  WorkDirectories& dirs = work_directories();
  if (!make_directory(dirs.sequence) || !make_directory(dirs.alone)) {
    std::fputs("korvel_fuzz: cannot make a working directory\n", stderr);
    std::abort();
  }
  std::atexit(remove_work_directories);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const WorkDirectories& dirs = work_directories();
  const auto calls = korvel::fuzz::split_calls(bytes);
  korvel::fuzz::run_calls(calls, dirs.sequence);
  if (calls.size() > 1 && compare_calls_alone()) {
    // The last call alone, as it was made in the sequence (its text is not
    // split again: past the last separator a call may hold more of them).
    // On a thread of its own, whose first call takes a state fresh from
    // the system rather than the one the sequence left, cleared.
    const std::vector<std::string_view> last_alone{calls.back()};
    std::thread([&] { korvel::fuzz::run_calls(last_alone, dirs.alone); }).join();
    const auto in_sequence = korvel::fuzz::call_files(dirs.sequence);
    const auto alone = korvel::fuzz::call_files(dirs.alone);
    for (std::size_t k = 0; k < in_sequence.size(); ++k) {
      if (in_sequence[k] == alone[k]) continue;
      std::fprintf(stderr, "korvel_fuzz: output %zu of the last call differs from the same call "
                           "made alone\n", k + 1);
      std::abort();
    }
  }
  return 0;
}
