// The command-line tool run as a user runs it: a separate process on an
// input file, with the files it leaves and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

int run_cli(const std::string& args) {
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + args + " >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, RunsAnInputAndLeavesItsFilesBesideIt) {
  ScopedWorkDir dir;
  fs::create_directory("case");
  write_file("case/wall.dat",
             "CLI wall\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  EXPECT_EQ(run_cli("case/wall.dat"), 0) << read_file("cli.err");
  for (const char* name : {"case/wall.out", "case/wall.plt", "case/wall.itr"}) {
    EXPECT_TRUE(fs::exists(name)) << name;
  }
  const std::string report = read_file("case/wall.out");
  EXPECT_EQ(last_nonblank_lines(report, 1), std::vector<std::string>{"     END OF ANALYSIS"});
  // The header names the user's own files, not the working copies.
  EXPECT_NE(report.find("     Name of input data file     : wall.dat\n"), std::string::npos);
  EXPECT_NE(report.find("     Name of output file         : wall.out\n"), std::string::npos);
  EXPECT_NE(read_file("cli.out").find("case/wall.out"), std::string::npos);
  EXPECT_FALSE(fs::exists("NAMES.dat"));  // never written where the user stands
}

TEST(CommandLine, ExitStatusTellsHowTheRunEnded) {
  ScopedWorkDir dir;
  write_file("bad.dat", "Bad wall\n1 0 zero 0 0 0 3 0 1 0 0 0\n");
  EXPECT_EQ(run_cli("bad.dat -o results"), 1);
  EXPECT_TRUE(fs::exists("results/bad.out"));
  EXPECT_NE(read_file("cli.err").find("input error"), std::string::npos);
  EXPECT_EQ(run_cli("missing.dat"), 2);
  EXPECT_NE(read_file("cli.err").find("missing.dat"), std::string::npos);
  // An input that the run's own files would replace is refused untouched.
  write_file("case.out", "not to be lost\n");
  EXPECT_EQ(run_cli("case.out"), 2);
  EXPECT_EQ(read_file("case.out"), "not to be lost\n");
  // An input named like the run-control file is still analysed.
  write_file("NAMES.dat", read_file("bad.dat"));
  EXPECT_EQ(run_cli("NAMES.dat -o named"), 1);
  EXPECT_NE(read_file("named/NAMES.out").find("FOUND 'zero'"), std::string::npos);
  EXPECT_EQ(run_cli("--version"), 0);
  EXPECT_EQ(run_cli("--bogus"), 2);
}

// A run that generates no earth pressure or p-y curves leaves no STEM.epg
// or STEM.pyg of an earlier run beside its other files; other files of the
// folder stay.
TEST(CommandLine, RemovesGeneratedFilesThisRunDidNotWrite) {
  ScopedWorkDir dir;
  fs::create_directory("case");
  write_file("case/wall.dat",
             "CLI wall\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  write_file("case/wall.epg", "stale\n");
  write_file("case/wall.pyg", "stale\n");
  write_file("case/other.epg", "kept\n");
  EXPECT_EQ(run_cli("case/wall.dat"), 0) << read_file("cli.err");
  EXPECT_FALSE(fs::exists("case/wall.epg"));
  EXPECT_FALSE(fs::exists("case/wall.pyg"));
  EXPECT_EQ(read_file("case/other.epg"), "kept\n");
  EXPECT_TRUE(fs::exists("case/wall.out"));
}

}  // namespace
}  // namespace korvel::testing
