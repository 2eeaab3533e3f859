// The entry point as a caller sees it: the handshake, the run-control file,
// repeated calls, and the exports of the shared library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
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

// A text without the date line of the report header.
std::string without_date_line(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.find("Date:  ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

// The classic entry point, now a caller of the same core as the in-memory
// interface, writes for every example the golden files, date line aside.
TEST(EntryPoint, EveryExampleGivesItsGoldenFiles) {
  const fs::path examples = fs::path(KORVEL_SOURCE_DIR) / "examples";
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(examples)) {
    const std::string name = entry.path().filename().string();
    const fs::path expected = entry.path() / "expected";
    if (!fs::exists(expected / (name + ".out"))) continue;
    ScopedWorkDir dir;
    write_file(name + ".dat", read_file(entry.path() / (name + ".dat")));
    write_file("NAMES.dat", std::string(korvel_version()) + "\ncaller\n\n0\n" + name + ".dat\n" +
                                name + ".out\n" + name + ".plt\n" + name + ".itr\n" + name +
                                ".pyg\n" + name + ".epg\n");
    ASSERT_EQ(IKORVEL(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE) << name;
    for (const char* ext : {".out", ".plt", ".itr"}) {
      EXPECT_EQ(without_date_line(read_file(name + ext)),
                without_date_line(read_file(expected / (name + ext))))
          << name << ext;
    }
    ++checked;
  }
  EXPECT_GE(checked, 8);
}

TEST(RunNames, ReadsTheTenLinesAndLeavesLinesNineAndTenOut) {
  RunNames names;
  std::istringstream eight(names_lines(8));
  EXPECT_TRUE(read_run_names(eight, names, nullptr));
  EXPECT_EQ(names.version.padded(), "version 1.0 ");  // first 12 characters
  EXPECT_EQ(names.input.view(), "in.dat");
  EXPECT_EQ(names.report.view(), "out.txt");         // trailing blanks removed
  EXPECT_EQ(names.iteration.view(), "iter.txt");
  EXPECT_TRUE(names.generated_py.empty());
  std::istringstream short_version("v1\n");
  RunNames other;
  std::ostringstream console;
  EXPECT_FALSE(read_run_names(short_version, other, &console));
  EXPECT_EQ(other.version.padded(), "v1          ");  // padded to 12
  EXPECT_EQ(console.str(),
            " NAMES.dat HAS 1 LINES; LINES 5 TO 8 MUST NAME THE INPUT DATA FILE, THE OUTPUT "
            "REPORT, THE PLOT DATA FILE AND THE ITERATION MONITORING FILE\n");
}

// Regression: a call whose NAMES.dat was missing, short or held a path
// longer than 255 characters ran the previous call's files again (or cut
// the path, so three outputs went into one file) and returned success. Now
// it opens no file, says why on the console and returns KORVEL_STOPPED; the
// previous call's report stays as it was.
TEST(EntryPoint, MissingShortOrOverlongNamesFileRunsNothing) {
  ScopedWorkDir dir;
  write_file("in.dat", kProblem);
  write_file("NAMES.dat", names_lines(10));
  ASSERT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
  const std::string report = read_file("out.txt");
  const std::string long_path(256, 'x');
  struct Case {
    const char* name;
    std::string names;  // empty: no NAMES.dat
    std::string console;
  };
  const Case cases[] = {
      {"missing", "", " NAMES.dat NOT FOUND IN THE CURRENT DIRECTORY\n"},
      {"seven lines", names_lines(7),
       " NAMES.dat HAS 7 LINES; LINES 5 TO 8 MUST NAME THE INPUT DATA FILE, THE OUTPUT REPORT, "
       "THE PLOT DATA FILE AND THE ITERATION MONITORING FILE\n"},
      {"path of 256 characters", "v\n\n\n0\nin.dat\n" + long_path + "\nplot.txt\niter.txt\n",
       " NAMES.dat LINE 6: A PATH OF 256 CHARACTERS, LONGER THAN THE 255 THE ENGINE CAN HOLD\n"},
  };
  for (const Case& c : cases) {
    fs::remove("NAMES.dat");
    if (!c.names.empty()) write_file("NAMES.dat", c.names);
    std::ostringstream console;
    const RunOutcome outcome = run_once(console, SystemClock());
    EXPECT_EQ(outcome.status, RunStatus::no_files) << c.name;
    EXPECT_EQ(entry_result(outcome), KORVEL_STOPPED) << c.name;
    EXPECT_EQ(console.str(), c.console) << c.name;
    EXPECT_EQ(read_file("out.txt"), report) << c.name;
    EXPECT_FALSE(fs::exists(long_path.substr(0, 255))) << c.name;
  }
}

// Regression: a sequence of calls in one process. A short input after a
// long one gives the same files as alone. The short input cuts its control
// record 2 short with a slash, so before each call started afresh it took
// the long input's tolerance, excavation depth and iteration limit, and
// iterated where alone it solves once.
TEST(EntryPoint, ShortInputAfterALongOneGivesTheSameFilesAsAlone) {
  ScopedWorkDir dir;
  write_file("NAMES.dat", names_lines(10));
  const std::string short_input = "Short\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 /\n0\n";
  const char* files[] = {"out.txt", "plot.txt", "iter.txt"};
  auto run = [&files](const std::string& input) {
    write_file("in.dat", input);
    EXPECT_EQ(entry_point(KORVEL_HANDSHAKE_FIRST, KORVEL_HANDSHAKE_SECOND), KORVEL_RUN_DONE);
    std::vector<std::string> kept;
    for (const char* file : files) {
      std::string text;
      for (const std::string& line : lines_of(read_file(file))) {
        if (line.find("Date:  ") == std::string::npos) text += line + "\n";
      }
      kept.push_back(text);
    }
    return kept;
  };
  const std::vector<std::string> alone = run(short_input);
  run(read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/braced_clay/braced_clay.dat"));
  const std::vector<std::string> after_long = run(short_input);
  for (std::size_t i = 0; i < alone.size(); ++i) EXPECT_EQ(after_long[i], alone[i]) << files[i];
  EXPECT_EQ(alone[0].find("MAXIMUM NUMBER OF ITERATIONS"), std::string::npos);
}

// The functions the public header declares: IKORVEL and every KORVEL_API
// declaration, sorted.
std::vector<std::string> declared_functions() {
  const std::string header = read_file(std::string(KORVEL_SOURCE_DIR) + "/include/korvel/korvel.h");
  std::vector<std::string> names = {"IKORVEL"};
  for (std::size_t at = header.find("\nKORVEL_API "); at != std::string::npos;
       at = header.find("\nKORVEL_API ", at + 1)) {
    const std::size_t open = header.find('(', at);
    const std::size_t start = header.find_last_of(" *", open) + 1;
    names.push_back(header.substr(start, open - start));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The library exports the public interface and nothing of the engine.
TEST(SharedLibrary, ExportsThePublicInterfaceAlone) {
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
  std::sort(symbols.begin(), symbols.end());
  const std::vector<std::string> declared = declared_functions();
  EXPECT_GT(declared.size(), 20u);
  EXPECT_EQ(symbols, declared) << output;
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
