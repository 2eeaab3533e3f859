// The entry point as a caller sees it: the handshake, the run-control file,
// repeated calls, and the exports of the shared library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "engine/entry.h"
#include "engine/run_names.h"
#include "korvel/korvel.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

const std::string kProblem =
    "Entry test\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n";

std::string names_lines(int count) {
  const char* lines[] = {"version 1.0 and more", "front end", "", "0", "in.dat",
                         "out.txt   ",           "plot.txt",  "iter.txt", "py.txt", "ep.txt"};
  std::string text;
  for (int i = 0; i < count; ++i) text += std::string(lines[i]) + "\n";
  return text;
}

TEST(EntryPoint, WrongHandshakeTouchesNothing) {
  ScopedWorkDir dir;
  write_file("NAMES.dat", names_lines(10));
  write_file("in.dat", kProblem);
  EXPECT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST + 1, KORVEL_HANDSHAKE_SECOND),
            KORVEL_HANDSHAKE_MISMATCH);
  EXPECT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, 0), KORVEL_HANDSHAKE_MISMATCH);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir.path())) ++entries;
  EXPECT_EQ(entries, 2);  // NAMES.dat and in.dat only
}

TEST(EntryPoint, EightLineNamesFileRunsAndTrimsTrailingBlanks) {
  ScopedWorkDir dir;
  write_file("NAMES.dat", names_lines(8));
  write_file("in.dat", kProblem);
  ASSERT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
  ASSERT_TRUE(fs::exists("out.txt"));  // "out.txt   " names out.txt
  const std::string report = read_file("out.txt");
  EXPECT_NE(report.find("KORVEL for Windows, Version version 1.0 "), std::string::npos);
  EXPECT_EQ(last_nonblank_lines(report, 1), std::vector<std::string>{"     END OF ANALYSIS"});
  EXPECT_EQ(last_nonblank_lines(read_file("iter.txt"), 1),
            std::vector<std::string>{"     END OF ANALYSIS"});
  EXPECT_TRUE(fs::exists("plot.txt"));
}

// A call starts from zero deflections and no results, whatever the call
// before it left: the example iterates from the deflections it starts with.
TEST(EntryPoint, TwoCallsGiveTheSameFilesApartFromTheDateLine) {
  ScopedWorkDir dir;
  write_file("NAMES.dat", names_lines(10));
  write_file("in.dat", read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/stages/stages.dat"));
  std::string first[3], second[3];
  const char* files[] = {"out.txt", "plot.txt", "iter.txt"};
  ASSERT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
  for (int i = 0; i < 3; ++i) first[i] = read_file(files[i]);
  ASSERT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
  for (int i = 0; i < 3; ++i) second[i] = read_file(files[i]);
  auto without_date = [](const std::string& text) {
    std::string kept;
    for (const std::string& line : lines_of(text)) {
      if (line.find("Date:  ") == std::string::npos) kept += line + "\n";
    }
    return kept;
  };
  EXPECT_FALSE(first[0].empty());
  for (int i = 0; i < 3; ++i) EXPECT_EQ(without_date(first[i]), without_date(second[i])) << files[i];
}

TEST(RunNames, ReadsTheTenLinesAndKeepsNamesOfMissingLines) {
  RunNames names;
  names.generated_py.assign("earlier.pyg");
  std::istringstream eight(names_lines(8));
  read_run_names(eight, names, nullptr);
  EXPECT_EQ(names.version.padded(), "version 1.0 ");  // first 12 characters
  EXPECT_EQ(names.input.view(), "in.dat");
  EXPECT_EQ(names.report.view(), "out.txt");         // trailing blanks removed
  EXPECT_EQ(names.iteration.view(), "iter.txt");
  EXPECT_EQ(names.generated_py.view(), "earlier.pyg");  // line 9 missing: kept
  std::istringstream short_version("v1\n");
  read_run_names(short_version, names, nullptr);
  EXPECT_EQ(names.version.padded(), "v1          ");  // padded to 12
  EXPECT_EQ(names.input.view(), "in.dat");
}

TEST(SharedLibrary, ExportsOnlyIkorvel) {
  const std::string command = std::string("nm -D --defined-only ") + KORVEL_SHARED_PATH;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
  std::vector<std::string> symbols;
  for (const std::string& line : lines_of(output)) {
    if (!line.empty()) symbols.push_back(line.substr(line.find_last_of(' ') + 1));
  }
  EXPECT_EQ(symbols, std::vector<std::string>{"IKORVEL"}) << output;
}

TEST(SharedLibrary, IkorvelRunsThroughTheLoadedLibrary) {
  ScopedWorkDir dir;
  write_file("NAMES.dat", names_lines(10));
  write_file("in.dat", kProblem);
  void* library = dlopen(KORVEL_SHARED_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  using Entry = int32_t (*)(int32_t, int32_t);
  auto entry = reinterpret_cast<Entry>(dlsym(library, "IKORVEL"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry(0, 0), KORVEL_HANDSHAKE_MISMATCH);
  EXPECT_FALSE(fs::exists("out.txt"));
  EXPECT_EQ(entry(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
  EXPECT_TRUE(fs::exists("out.txt"));
  dlclose(library);
}

}  // namespace
}  // namespace korvel::testing
