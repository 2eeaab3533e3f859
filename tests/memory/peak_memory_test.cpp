// The memory of a run of many problems, as the command-line tool makes it
// (the engine writing its files, then the CSV tables and the results page
// read from them): the most bytes live at once stays under a fixed bound,
// and a run of ten times the problems holds only the small record per
// problem of its outcome lines and page summary more.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

#include "cli.h"
#include "support/allocation_counter.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

// A stream that keeps nothing: the tool's outcome lines, one per problem,
// are not what is measured.
class Discard : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
  std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

// An example's records without its last line, the continuation record that
// ends the run.
std::string problem_of(const std::string& name) {
  const std::string text =
      read_file(fs::path(KORVEL_SOURCE_DIR) / "examples" / name / (name + ".dat"));
  return text.substr(0, text.rfind('\n', text.size() - 2) + 1);
}

// `count` problems: the cantilever on user p-y curves, every tenth the soft
// clay cantilever with generated earth pressure and p-y curves (and so the
// generated files rewritten problem by problem); each continuation record
// but the last asks for the next problem.
std::string repeated_problems(int count) {
  const std::string user = problem_of("cantilever");
  const std::string generated = problem_of("soft_clay_cantilever");
  std::string text;
  for (int k = 0; k < count; ++k) {
    text += (k % 10 == 9 ? generated : user) + (k + 1 < count ? "2\n" : "0\n");
  }
  return text;
}

// The lines of a file.
std::size_t line_count(const fs::path& path) {
  const std::string text = read_file(path);
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

struct Peak {
  std::size_t bytes = 0;  // the most live at once during the run, beyond those live before
  int status = -1;
};

// Runs the tool on a file of `count` problems, with the results page.
Peak run_tool(int count) {
  ScopedWorkDir dir;
  write_file("wall.dat", repeated_problems(count));
  Discard nothing;
  std::ostream out(&nothing), err(&nothing);
  const std::array<std::string_view, 3> args = {"wall.dat", "-o", "out"};
  const std::size_t before = live_bytes();
  reset_peak_live_bytes();
  Peak peak;
  peak.status = cli::main(args, out, err);
  peak.bytes = peak_live_bytes() - before;
  // Every problem went through to the tables and the page: 61 station rows
  // each under the header row.
  EXPECT_EQ(line_count("out/wall_stations.csv"), 1 + 61 * static_cast<std::size_t>(count));
  EXPECT_TRUE(fs::exists("out/wall.html"));
  return peak;
}

// About 3 s in a Debug build, 6 s under the sanitizers. Fewer problems
// would let a vector's doubling pass for growth.
constexpr int kMany = 1000;
constexpr int kFew = kMany / 10;

// A run of one problem holds about 1.3 MB at its peak (the analysis state,
// the blocks of the files read and written, the page's scratch buffers). A
// run of many problems holds besides, per problem, what the tool prints and
// shows of it once all have run: its outcome and title, its notes and
// check sentences for the page, its design numbers and its marks on the
// page's ground strip, about 1.3 KB (2 KB in a Debug build) where reading
// the files whole took some 100 KB. The bounds leave room for the
// allocator's rounding and a vector's doubling, and fail long before a
// problem's files are held whole.
constexpr std::size_t kBound = 4 * 1024 * 1024;
constexpr std::size_t kPerProblem = 2560;

TEST(PeakMemory, ManyProblemsPeakUnderABoundThatDoesNotGrowWithTheirCount) {
  const Peak few = run_tool(kFew);
  const Peak many = run_tool(kMany);
  EXPECT_EQ(few.status, cli::kExitDone);
  EXPECT_EQ(many.status, cli::kExitDone);
  EXPECT_LT(many.bytes, kBound) << kMany << " problems";
  const std::size_t grown = many.bytes > few.bytes ? many.bytes - few.bytes : 0;
  EXPECT_LT(grown, kPerProblem * (kMany - kFew))
      << kFew << " problems: " << few.bytes << " bytes, " << kMany << ": " << many.bytes;
  std::cout << "peak live bytes: " << kFew << " problems " << few.bytes << ", " << kMany
            << " problems " << many.bytes << "\n";
}

}  // namespace
}  // namespace korvel::testing
