// The batch as a user runs it: the tool on the examples and a broken and a
// missing input, each input's files against a single run of it, the summary
// table, the exit status, and the shares of one job list; and the batch
// under fault, with a stand-in for the tool: an interrupt, a runaway input,
// a run that dies, inputs that cannot run.
#include "batch_run.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli.h"
#include "page_checks.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::lines_of;
using testing::read_file;
using testing::ScopedWorkDir;
using testing::write_file;

int run_cli(const std::string& args) {
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + args + " >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const char* const kExamples[] = {"braced_clay",          "cantilever", "layered_cantilever",
                                 "soft_clay_cantilever", "stages",     "stiff_clay_stages",
                                 "tieback",              "tieback_sand_rock"};

std::string example_path(const std::string& name) {
  return std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name + ".dat";
}

// A file's text without the report's date line, which tells when it ran.
std::string without_date_line(const fs::path& file) {
  std::string kept;
  for (const std::string& line : lines_of(read_file(file))) {
    if (line.find("Date:  ") == std::string::npos || line.find("Time:  ") == std::string::npos) {
      kept += line + "\n";
    }
  }
  return kept;
}

std::set<std::string> names_in(const fs::path& folder) {
  std::set<std::string> names;
  for (const fs::directory_entry& e : fs::directory_iterator(folder)) {
    names.insert(e.path().filename().string());
  }
  return names;
}

// The summary's rows of one input (its first cell).
std::vector<std::string> rows_of(const std::string& summary, const std::string& input) {
  std::vector<std::string> rows;
  for (const std::string& line : lines_of(summary)) {
    if (line.starts_with(input + ",")) rows.push_back(line);
  }
  return rows;
}

constexpr const char* kHeader =
    "input,problem or stage,number,title,outcome,iterations,unit system,"
    "max deflection (in or m),depth of max deflection (ft or m),max moment (lb-in or kN-m),"
    "depth of max moment (ft or m),max shear (lb or kN),depth of max shear (ft or m),"
    "tie back depths (ft or m),tie back forces (lb or kN),warnings,"
    "max mobilised fraction of p_ult,depth of max mobilised fraction (ft or m),embedment check,"
    "embedment (ft or m),embedment factor of safety,passive factor,"
    "required embedment (ft or m),max utilisation,depth of max utilisation (ft or m)";

// The examples with a broken and a missing input, run as a batch on threads
// (`mode` empty) or with a process per input (`mode` " --processes").
void check_examples_batch(const std::string& mode) {
  SCOPED_TRACE("batch mode:" + mode);
  ScopedWorkDir dir;
  write_file("broken.dat", "Bad wall\n1 0 zero 0 0 0 3 0 1 0 0 0\n");
  std::string args;
  for (const char* name : kExamples) args += example_path(name) + " ";
  ASSERT_EQ(run_cli(args + "broken.dat missing.dat -o batch -j 3" + mode), kExitUsage)
      << read_file("cli.err");
  EXPECT_EQ(read_file("cli.out"),
            "korvel: 10 inputs: 8 ended normally, 1 stopped on an input error, 1 not found or "
            "refused\nkorvel: summary written to batch/korvel-summary.csv\n");
  EXPECT_EQ(read_file("cli.err"),
            "korvel: broken.dat: the run stopped on an input error; the report says which\n"
            "korvel: missing.dat: input file not found\n");
  // Every input's files are those of a single run of it.
  for (const char* name : kExamples) {
    ASSERT_EQ(run_cli(example_path(name) + " -o single/" + name), kExitDone) << name;
    const fs::path batch = fs::path("batch") / name, single = fs::path("single") / name;
    ASSERT_EQ(names_in(batch), names_in(single)) << name;
    for (const std::string& file : names_in(single)) {
      EXPECT_EQ(without_date_line(batch / file), without_date_line(single / file)) << file;
      const fs::path ext = fs::path(file).extension();
      if (ext == ".html") {
        EXPECT_EQ(fuzz::html_fault(read_file(batch / file)), "") << file;
      } else if (ext == ".csv") {
        EXPECT_EQ(fuzz::csv_fault(read_file(batch / file)), "") << file;
      }
    }
  }
  EXPECT_TRUE(fs::exists("batch/broken/broken.out"));
  // A row per problem or stage: the stage run's rows carry the numbers of
  // its outcome lines; the broken and the missing input say how they ended.
  const std::string summary = read_file("batch/korvel-summary.csv");
  EXPECT_EQ(lines_of(summary).front(), kHeader);
  const std::size_t problems[] = {1, 1, 1, 1, 3, 3, 1, 1};
  for (std::size_t i = 0; i < std::size(kExamples); ++i) {
    EXPECT_EQ(rows_of(summary, example_path(kExamples[i])).size(), problems[i]) << kExamples[i];
  }
  const std::string stages = example_path("stages");
  // The stages load the wall with a pressure table: no embedment check.
  const std::string no_check = ",does not apply: no generated earth pressure,,,,,,";
  EXPECT_EQ(rows_of(summary, stages),
            (std::vector<std::string>{
                stages + ",stage,1,Three-stage excavation of an anchored sheet pile wall,closed,3,"
                         "English,3.568E-01,0.00,8.390E+04,14.00,1.274E+03,9.00,,,0,0.52,10.00" +
                             no_check,
                stages + ",stage,2,\"Stage 2: tie back at 6 ft, excavate to 14 ft\",closed,3,"
                         "English,-1.892E-01,0.00,-1.126E+05,13.00,-2.666E+03,6.50,6.00,"
                         "-2.986E+04,0,0.28,16.00" + no_check,
                stages + ",stage,3,Stage 3: excavate to 20 ft,closed,3,English,3.040E-01,16.50,"
                         "-2.415E+05,15.50,-3.964E+03,6.50,6.00,-4.086E+04,0,0.87,22.50" + no_check}));
  EXPECT_EQ(rows_of(summary, "broken.dat"),
            std::vector<std::string>{
                "broken.dat,problem,1,Bad wall,input error,,,,,,,,,,,0,,,,,,,,,"});
  EXPECT_EQ(rows_of(summary, "missing.dat"),
            std::vector<std::string>{"missing.dat,,,,input file not found,,,,,,,,,,,,,,,,,,,,"});
  EXPECT_EQ(lines_of(summary).size(), 1u + 12u + 1u + 1u);
}

// Threads and processes give the same files, rows and messages; the files
// are those of single runs.
TEST(Batch, ExamplesWithABrokenAndAMissingInput) {
  check_examples_batch("");
  check_examples_batch(" --processes");
}

// The shares of one folder, each run on its own as a machine of a cluster
// runs it, write summaries that concatenate, below one header, into the
// rows of every input once.
TEST(Batch, SharesOfAFolderCoverItOnce) {
  ScopedWorkDir dir;
  fs::create_directory("walls");
  std::set<std::string> inputs;
  for (int i = 1; i <= 5; ++i) {
    const std::string input = "walls/w" + std::to_string(i) + ".dat";
    write_file(input, "Wall " + std::to_string(i) +
                          "\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
    inputs.insert(input);
  }
  std::vector<std::string> rows;
  for (int k = 1; k <= 3; ++k) {
    const std::string shard = std::to_string(k) + "/3";
    ASSERT_EQ(run_cli("walls --shard " + shard + " -o out --no-html"), kExitDone) << shard;
    const std::vector<std::string> lines =
        lines_of(read_file("out/korvel-summary-" + std::to_string(k) + "-of-3.csv"));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), kHeader);
    rows.insert(rows.end(), lines.begin() + 1, lines.end());
  }
  std::multiset<std::string> covered;
  for (const std::string& row : rows) covered.insert(row.substr(0, row.find(',')));
  EXPECT_EQ(covered, std::multiset<std::string>(inputs.begin(), inputs.end()));
  EXPECT_FALSE(fs::exists("out/w1/w1.html"));
  EXPECT_TRUE(fs::exists("out/w1/w1.out"));
}

// TMPDIR, where the batch makes its private temporary folder, set to a
// fresh folder while the object lives.
class TemporaryFolderHere {
 public:
  TemporaryFolderHere() {
    fs::create_directory("tmp");
    const char* before = std::getenv("TMPDIR");
    if (before != nullptr) previous_ = before;
    had_ = before != nullptr;
    setenv("TMPDIR", fs::absolute("tmp").c_str(), 1);
  }
  ~TemporaryFolderHere() {
    if (had_) {
      setenv("TMPDIR", previous_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  // What the batch left in it.
  std::set<std::string> left() const { return names_in("tmp"); }

 private:
  std::string previous_;
  bool had_ = false;
};

// A stand-in for the tool, run as the batch runs it (INPUT -o OUT_DIR
// --summary-rows ROWS): it makes a working folder in its TMPDIR as the tool
// does; an input named slow* then sleeps in a child of its own, after
// writing INPUT.pids (its process and the sleeper's), until it is killed;
// any other input writes one row and ends normally.
void write_fake_tool() {
  write_file("fake.sh",
             "#!/bin/sh\n"
             "mkdir \"$TMPDIR/korvel-work\"\n"
             "case \"$1\" in\n"
             "  slow*) sleep 60 & echo $$ $! > \"$1.tmp\"; mv \"$1.tmp\" \"$1.pids\"; wait ;;\n"
             "  *) echo \"$1,problem,1,Fast,closed,1,,,,,,,,,,0\" > \"$5\" ;;\n"
             "esac\n");
  fs::permissions("fake.sh", fs::perms::owner_all);
}

// Whether a process still runs (a zombie waiting for its parent does not).
bool runs(const std::string& pid) {
  const std::string stat = read_file("/proc/" + pid + "/stat");
  if (stat.empty()) return false;
  const std::size_t state = stat.rfind(')') + 2;
  return state < stat.size() && stat[state] != 'Z' && stat[state] != 'X';
}

// Whether a process that was sent SIGKILL stops running: at once, or
// within seconds on a busy machine (the signal is delivered, not waited for;
// only the batch's own child is collected by the batch).
bool stops(const std::string& pid) {
  for (int k = 0; k < 1000 && runs(pid); ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return !runs(pid);
}

// The processes a slow input's stand-in wrote, once it wrote them.
std::vector<std::string> pids_of(const std::string& input) {
  std::istringstream text(read_file(input + ".pids"));
  std::vector<std::string> pids;
  for (std::string pid; text >> pid;) pids.push_back(pid);
  return pids;
}

BatchOptions fake_batch(const std::vector<std::string>& inputs, unsigned workers) {
  for (const std::string& input : inputs) write_file(input, "");
  BatchOptions o;
  o.program = "./fake.sh";
  o.jobs = job_list(inputs, "");
  o.summary = "summary.csv";
  o.with_page = true;
  o.workers = workers;
  return o;
}

std::vector<std::string> summary_outcomes() {
  std::vector<std::string> outcomes;
  for (const std::string& line : lines_of(read_file("summary.csv"))) {
    std::vector<std::string> cells;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
    outcomes.push_back(cells.at(0) + " " + cells.at(4));
  }
  return outcomes;
}

// An interrupt once the first input ended and two slow ones run: both are
// killed with their children, the one not reached is left, every input has
// its row, the temporary folders are gone, and the status tells the signal.
TEST(Batch, AnInterruptStopsEveryRunAndWritesTheSummary) {
  const struct {
    int signal;
    int status;
    const char* name;
  } cases[] = {{SIGINT, 130, "SIGINT"}, {SIGTERM, 143, "SIGTERM"}};
  for (const auto& c : cases) {
    ScopedWorkDir dir;
    TemporaryFolderHere tmp;
    write_fake_tool();
    // Two workers: fast1 and slow1 start; slow2 only once fast1 has ended.
    const BatchOptions o = fake_batch({"fast1.dat", "slow1.dat", "slow2.dat", "fast2.dat"}, 2);
    const pthread_t batch = pthread_self();
    std::thread interrupter([&] {
      for (int k = 0; k < 3000 && !(fs::exists("slow1.dat.pids") && fs::exists("slow2.dat.pids"));
           ++k) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      pthread_kill(batch, c.signal);
    });
    std::ostringstream out, err;
    const int status = run_batch(o, out, err);
    interrupter.join();
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(out.str(), "korvel: 4 inputs: 1 ended normally, 2 interrupted, 1 not started\n"
                         "korvel: summary written to summary.csv\n") << c.name;
    EXPECT_EQ(err.str(), std::string("korvel: slow1.dat: interrupted\n"
                                     "korvel: slow2.dat: interrupted\n"
                                     "korvel: the batch was interrupted (") +
                             c.name + "); its runs were stopped\n") << c.name;
    EXPECT_EQ(summary_outcomes(),
              (std::vector<std::string>{"input outcome", "fast1.dat closed",
                                        "slow1.dat interrupted", "slow2.dat interrupted",
                                        "fast2.dat not started"})) << c.name;
    for (const char* slow : {"slow1.dat", "slow2.dat"}) {
      const std::vector<std::string> pids = pids_of(slow);
      ASSERT_EQ(pids.size(), 2u) << c.name << " " << slow;
      for (const std::string& pid : pids) EXPECT_TRUE(stops(pid)) << c.name << " " << pid;
    }
    EXPECT_EQ(tmp.left(), std::set<std::string>{}) << c.name;
  }
}

// On threads an interrupt lets the running inputs end and starts no other:
// with two workers, the two slow inputs run when the signal comes and end
// afterwards with their rows; the input not reached is left and says so.
TEST(Batch, AnInterruptOnThreadsLetsTheRunningInputsEnd) {
  ScopedWorkDir dir;
  BatchOptions o = fake_batch({"slow1.dat", "slow2.dat", "fast.dat"}, 2);
  std::atomic<int> started{0};
  std::atomic<bool> released{false};
  o.in_process = [&](const Job& job, std::string& rows, std::ostream& messages) {
    ++started;
    while (!released) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    rows += job.input + ",problem,1,T,closed,1,English,,,,,,,,,0\n";
    messages << "korvel: ran " << job.input << "\n";
    return kExitDone;
  };
  const pthread_t batch = pthread_self();
  std::thread interrupter([&] {
    while (started < 2) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pthread_kill(batch, SIGINT);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    released = true;
  });
  std::ostringstream out, err;
  EXPECT_EQ(run_batch(o, out, err), 130);
  interrupter.join();
  EXPECT_EQ(out.str(), "korvel: 3 inputs: 2 ended normally, 1 not started\n"
                       "korvel: summary written to summary.csv\n");
  EXPECT_EQ(err.str(), "korvel: slow1.dat: ran slow1.dat\nkorvel: slow2.dat: ran slow2.dat\n"
                       "korvel: the batch was interrupted (SIGINT); its runs were stopped\n");
  EXPECT_EQ(summary_outcomes(),
            (std::vector<std::string>{"input outcome", "slow1.dat closed", "slow2.dat closed",
                                      "fast.dat not started"}));
}

// An input that runs past the time limit is killed with its children and
// its row says so; the other input ends as it would have.
TEST(Batch, ARunawayInputTimesOut) {
  ScopedWorkDir dir;
  TemporaryFolderHere tmp;
  write_fake_tool();
  BatchOptions o = fake_batch({"slow.dat", "fast.dat"}, 2);
  o.timeout = std::chrono::seconds(1);
  std::ostringstream out, err;
  EXPECT_EQ(run_batch(o, out, err), kExitTimedOut);
  EXPECT_EQ(out.str(), "korvel: 2 inputs: 1 ended normally, 1 timed out\n"
                       "korvel: summary written to summary.csv\n");
  EXPECT_EQ(err.str(), "korvel: slow.dat: timed out\n");
  EXPECT_EQ(summary_outcomes(), (std::vector<std::string>{"input outcome", "slow.dat timed out",
                                                          "fast.dat closed"}));
  const std::vector<std::string> pids = pids_of("slow.dat");
  ASSERT_EQ(pids.size(), 2u);
  for (const std::string& pid : pids) EXPECT_TRUE(stops(pid)) << pid;
  EXPECT_EQ(tmp.left(), std::set<std::string>{});
}

// A run that cannot start, or that dies before it ends (after making its
// working folder and writing part of its rows), still has its row, and the
// batch says why; it leaves no working folder, and the files an earlier run
// left under its name are gone, so that none passes for this run's.
TEST(Batch, ARunThatGivesNoRowsHasARowSayingWhy) {
  ScopedWorkDir dir;
  TemporaryFolderHere tmp;
  write_file("a.dat", "");
  write_file("dies.sh", "#!/bin/sh\nmkdir \"$TMPDIR/korvel-work\"\n"
                        "echo 'a.dat,problem,1,Half' > \"$5\"\n"
                        "echo 'korvel: going down' >&2\nkill -KILL $$\n");
  fs::permissions("dies.sh", fs::perms::owner_all);
  const struct {
    const char* program;
    std::string messages, row;
  } cases[] = {
      {"./dies.sh", "korvel: a.dat: going down\nkorvel: a.dat: crashed\n",
       "a.dat,,,,crashed,,,,,,,,,,,,,,,,,,,,"},
      {"./no-such-program", "korvel: a.dat: not started\n",
       "a.dat,,,,not started,,,,,,,,,,,,,,,,,,,,"},
  };
  const char* const earlier[] = {"a.out", "a.plt", "a.epg", "a.html", "a_stations.csv"};
  for (const auto& c : cases) {
    for (const char* file : earlier) write_file(file, "an earlier run\n");
    BatchOptions o;
    o.program = c.program;
    o.jobs = job_list({"a.dat"}, "");
    o.summary = "summary.csv";
    std::ostringstream out, err;
    EXPECT_EQ(run_batch(o, out, err), kExitSystem) << c.program;
    EXPECT_EQ(err.str(), c.messages) << c.program;
    EXPECT_EQ(out.str(), "korvel: 1 input: 1 not run or not written\n"
                         "korvel: summary written to summary.csv\n") << c.program;
    EXPECT_EQ(lines_of(read_file("summary.csv")).back(), c.row) << c.program;
    for (const char* file : earlier) EXPECT_FALSE(fs::exists(file)) << c.program << " " << file;
    EXPECT_TRUE(fs::exists("a.dat")) << c.program;
    EXPECT_EQ(tmp.left(), std::set<std::string>{}) << c.program;
  }
}

// On threads, each run clears what an earlier run left under its name in a
// folder that already holds files, the run of a named input that cannot be
// read included; in a folder the batch makes, there is nothing to clear.
TEST(Batch, OnThreadsNoEarlierOutputPassesForThisRuns) {
  ScopedWorkDir dir;
  fs::create_directory("walls");
  fs::copy_file(example_path("cantilever"), "walls/a.dat");
  write_file("walls/b.toml", "[analysis\n");
  const char* const earlier[] = {"walls/a.html", "walls/a_curves.csv", "walls/a.epg",
                                 "walls/b.out", "walls/b.html", "walls/b_stations.csv"};
  for (const char* file : earlier) write_file(file, "an earlier run\n");
  EXPECT_EQ(run_cli("walls -j 2"), kExitInputError) << read_file("cli.err");
  for (const char* file : earlier) {
    EXPECT_TRUE(!fs::exists(file) || read_file(file) != "an earlier run\n") << file;
  }
  EXPECT_TRUE(fs::exists("walls/a.html"));
  EXPECT_FALSE(fs::exists("walls/a.epg")) << "the cantilever generates no earth pressure";
  EXPECT_FALSE(fs::exists("walls/b.out"));
  ASSERT_EQ(run_cli("walls -j 2 -o fresh"), kExitInputError) << read_file("cli.err");
  EXPECT_EQ(without_date_line("fresh/a/a.out"), without_date_line("walls/a.out"));
}

// Every entry of a folder named *.dat has its row, those that cannot run
// one saying why, found without opening them: a FIFO would hang the batch.
TEST(Batch, InputsThatCannotRunAreSkippedWithARow) {
  ScopedWorkDir dir;
  fs::create_directories("walls/sub.dat");
  write_file("walls/good.dat",
             "Wall\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  ASSERT_EQ(mkfifo("walls/fifo.dat", 0600), 0);
  fs::create_symlink("nowhere.dat", "walls/dangling.dat");
  write_file("walls/locked.dat", "Wall\n");
  fs::permissions("walls/locked.dat", fs::perms::none);
  const bool can_lock = geteuid() != 0;  // root reads a file whatever its permissions
  const struct {
    const char* input;
    const char* outcome;
    bool checked;
  } cases[] = {
      {"walls/dangling.dat", "skipped: a symbolic link to nothing", true},
      {"walls/fifo.dat", "skipped: not a regular file", true},
      {"walls/locked.dat", "skipped: cannot be read", can_lock},
      {"walls/good.dat", "\"one solve, not iterated\"", true},
  };
  EXPECT_EQ(run_cli("walls -o out --no-html"), kExitUsage) << read_file("cli.err");
  const std::string summary = read_file("out/korvel-summary.csv");
  EXPECT_EQ(lines_of(summary).size(), 1u + std::size(cases)) << summary;
  EXPECT_TRUE(rows_of(summary, "walls/sub.dat").empty());
  for (const auto& c : cases) {
    if (!c.checked) continue;
    const std::vector<std::string> rows = rows_of(summary, c.input);
    ASSERT_EQ(rows.size(), 1u) << c.input;
    EXPECT_NE(rows[0].find(std::string(",") + c.outcome + ","), std::string::npos) << rows[0];
    if (std::string_view(c.outcome).starts_with("skipped")) {
      EXPECT_NE(read_file("cli.err").find(std::string("korvel: ") + c.input + ": " + c.outcome +
                                          "\n"),
                std::string::npos)
          << c.input;
    }
  }
}

// A title and a file name whose bytes are not UTF-8 (Latin-1 e acute, FF):
// the report keeps them byte for byte, as the engine wrote them; the page,
// which declares UTF-8, and the summary hold U+FFFD in their place, and both
// parse.
TEST(Batch, BytesThatAreNotUtf8StayOutOfThePageAndTheSummary) {
  ScopedWorkDir dir;
  fs::create_directory("walls");
  const std::string name = "w\xE9\xFF";
  write_file("walls/" + name + ".dat",
             "Wall caf\xE9 \xFF end\n1 0 0 0 0 0 3 0 1 0 0 0\n"
             "10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  ASSERT_EQ(run_cli("walls -o out"), kExitDone) << read_file("cli.err");
  const fs::path files = fs::path("out") / name;
  EXPECT_NE(read_file(files / (name + ".out")).find("Wall caf\xE9 \xFF end"), std::string::npos);
  const std::string r = "\xEF\xBF\xBD";
  const std::string page = read_file(files / (name + ".html"));
  EXPECT_EQ(fuzz::html_fault(page), "");
  EXPECT_NE(page.find("<title>w" + r + r + "</title>"), std::string::npos);
  EXPECT_NE(page.find("Wall caf" + r + " " + r + " end"), std::string::npos);
  const std::string summary = read_file("out/korvel-summary.csv");
  EXPECT_EQ(fuzz::csv_fault(summary), "");
  const std::vector<std::string> rows = rows_of(summary, "walls/w" + r + r + ".dat");
  ASSERT_EQ(rows.size(), 1u) << summary;
  EXPECT_TRUE(rows[0].starts_with("walls/w" + r + r + ".dat,problem,1,Wall caf? ? end,")) << rows[0];
}

TEST(Batch, WorstExitStatusWins) {
  const struct {
    int a, b, worse;
  } cases[] = {
      {0, 0, 0}, {0, 5, 5}, {5, 0, 5}, {5, 1, 1}, {1, 5, 1}, {1, 3, 3},
      {3, 2, 3}, {2, 4, 4}, {4, 1, 4}, {2, 5, 2}, {0, 4, 4},
      {6, 5, 6}, {5, 6, 6}, {0, 6, 6}, {6, 1, 1}, {4, 6, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(worse_status(c.a, c.b), c.worse) << c.a << " " << c.b;
  }
}

TEST(Batch, ProgressBar) {
  const struct {
    std::size_t done, total;
    const char* bar;
  } cases[] = {
      {0, 4, "korvel: [                              ] 0/4 inputs"},
      {1, 4, "korvel: [#######                       ] 1/4 inputs"},
      {4, 4, "korvel: [##############################] 4/4 inputs"},
      {0, 0, "korvel: [##############################] 0/0 inputs"},
  };
  for (const auto& c : cases) EXPECT_EQ(progress_bar(c.done, c.total), c.bar);
}

TEST(Batch, ArgumentsTheBatchRefuses) {
  ScopedWorkDir dir;
  fs::create_directory("empty");
  const struct {
    const char* args;
    const char* first_err_line;
  } cases[] = {
      {"a.dat -j 0", "korvel: unexpected argument -j"},
      {"a.dat --shard 3/2", "korvel: unexpected argument --shard"},
      {"@nolist.txt", "korvel: cannot read the list file nolist.txt"},
      {"empty", "korvel: no input data file to analyse"},
      {"a.dat b.dat --summary-rows r.csv",
       "korvel: --summary-rows takes one input and no batch option"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(run_cli(c.args), kExitUsage) << c.args;
    EXPECT_EQ(lines_of(read_file("cli.err")).front(), c.first_err_line) << c.args;
    EXPECT_EQ(read_file("cli.out"), "") << c.args;
  }
}

}  // namespace
}  // namespace korvel::cli
