// The in-memory interface of korvel.h against the classic files: every
// example run in memory gives the report the golden files hold and tables
// whose numbers are those of the plot data file; runs on eight threads at
// once give what they give one by one; a bad input comes back as an
// outcome with its message, and the next call is clean.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "korvel/korvel.h"
#include "plot_data.h"
#include "support/example_input.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

using Result = std::unique_ptr<korvel_result, decltype(&korvel_result_free)>;

// The examples with golden files.
std::vector<std::string> golden_examples() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / "examples")) {
    const std::string name = entry.path().filename().string();
    if (fs::exists(entry.path() / "expected" / (name + ".out"))) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string example_path(const std::string& name) {
  return std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name + ".dat";
}

std::string golden(const std::string& name, const std::string& ext) {
  return read_file(fs::path(KORVEL_SOURCE_DIR) / "examples" / name / "expected" / (name + ext));
}

// Options of a reproducible run: the report header names the input `name`
// and shows the harness's fixed time.
korvel_options options_named(const char* name, const char* folder = nullptr) {
  korvel_options o = KORVEL_OPTIONS_INIT;
  o.name = name;
  o.folder = folder;
  o.fixed_time = 1;
  o.year = kFixedTime.year;
  o.month = kFixedTime.month;
  o.day = kFixedTime.day;
  o.hour = kFixedTime.hour;
  o.minute = kFixedTime.minute;
  o.second = kFixedTime.second;
  return o;
}

Result run_example(const std::string& name, const char* folder = nullptr) {
  const std::string shown = name + ".dat";
  const korvel_options o = options_named(shown.c_str(), folder);
  return Result(korvel_run_path(example_path(name).c_str(), &o), korvel_result_free);
}

// A text with its date line (the report header's) left out.
std::string without_date(const std::string& text) {
  std::istringstream in(text);
  std::string line, kept;
  while (std::getline(in, line)) {
    if (line.find("Date:  ") == std::string::npos) kept += line + "\n";
  }
  return kept;
}

std::vector<double> table(const korvel_result* r, std::size_t problem, int which) {
  const double* v = korvel_table_values(r, problem, which);
  const std::size_t n = korvel_table_rows(r, problem, which) * korvel_table_columns(which);
  return v == nullptr ? std::vector<double>() : std::vector<double>(v, v + n);
}

// `exact` as a file shows it to `digits` significant digits equals `shown`.
void expect_shown(double exact, double shown, int digits, const std::string& where) {
  const double tolerance = 0.5 * std::pow(10.0, 1 - digits) * std::fabs(exact) * 1.000001;
  EXPECT_LE(std::fabs(exact - shown), tolerance) << where << ": " << exact << " shown " << shown;
}

// The tables of every problem against the plot data file of the same run:
// station rows (E13.4: five digits), tie backs (E15.4), pressure rows
// (E10.3: three digits) and curve points (free format: exact).
void expect_tables_match_plot(const korvel_result* r, const std::string& plot_text,
                              const std::string& name) {
  std::istringstream in(plot_text);
  const pages::PlotData plot = pages::read_plot_data(in);
  ASSERT_TRUE(plot.error.empty()) << name << ": " << plot.error;
  ASSERT_EQ(plot.problems.size(), korvel_problem_count(r)) << name;
  for (std::size_t k = 0; k < plot.problems.size(); ++k) {
    const pages::PlotProblem& p = plot.problems[k];
    const std::string where = name + " problem " + std::to_string(k + 1);
    const std::vector<double> st = table(r, k, KORVEL_STATIONS);
    ASSERT_EQ(st.size(), p.stations.size() * 8) << where;
    for (std::size_t i = 0; i < p.stations.size(); ++i) {
      const pages::StationRow& s = p.stations[i];
      const double* row = &st[i * 8];
      const std::string at = where + " station row " + std::to_string(i);
      expect_shown(row[0], s.x, 5, at + " depth");
      expect_shown(row[1], s.deflection, 5, at + " deflection");
      expect_shown(row[3], s.moment, 5, at + " moment");
      expect_shown(row[4], s.shear, 5, at + " shear");
      expect_shown(row[5], s.soil_reaction, 5, at + " soil reaction");
      expect_shown(row[6], s.net_force, 5, at + " net force");
      expect_shown(row[7], s.ei, 5, at + " EI");
    }
    const std::vector<double> tb = table(r, k, KORVEL_TIE_BACKS);
    ASSERT_EQ(tb.size(), p.tie_backs.size() * 10) << where;
    for (std::size_t i = 0; i < p.tie_backs.size(); ++i) {
      const pages::TieBackRow& t = p.tie_backs[i];
      const double* row = &tb[i * 10];
      EXPECT_EQ(row[0], t.number);
      EXPECT_EQ(row[1], t.station);
      expect_shown(row[6], t.fh, 5, where + " tie back force");
      expect_shown(row[8], t.ft, 5, where + " force per tie back");
    }
    const std::vector<double> pr = table(r, k, KORVEL_PRESSURE);
    ASSERT_EQ(pr.size(), p.pressure.size() * 8) << where;
    for (std::size_t i = 0; i < pr.size(); ++i) {
      expect_shown(pr[i], p.pressure[i / 8].v[i % 8], 3, where + " pressure value " +
                                                             std::to_string(i));
    }
    const std::vector<double> cv = table(r, k, KORVEL_CURVES);
    std::size_t at = 0;
    for (std::size_t c = 0; c < p.curves.size(); ++c) {
      for (const auto& point : p.curves[c].points) {
        ASSERT_LT(at + 3, cv.size()) << where;
        EXPECT_EQ(cv[at], static_cast<double>(c + 1)) << where;
        EXPECT_EQ(cv[at + 2], point[0]) << where << " curve " << c + 1;
        EXPECT_EQ(cv[at + 3], point[1]) << where << " curve " << c + 1;
        at += 4;
      }
    }
    EXPECT_EQ(at, cv.size()) << where;
  }
}

// Every example in memory: the report, plot data and iteration texts are
// the golden files (date line aside), and the tables carry the plot data's
// numbers at full precision.
TEST(CInterface, EveryExampleInMemoryGivesTheClassicFiles) {
  const std::vector<std::string> names = golden_examples();
  ASSERT_GE(names.size(), 8u);
  for (const std::string& name : names) {
    const Result r = run_example(name);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(korvel_result_status(r.get()), KORVEL_COMPLETED) << name;
    EXPECT_EQ(without_date(korvel_result_report(r.get())), without_date(golden(name, ".out")))
        << name;
    EXPECT_EQ(korvel_result_plot_data(r.get()), golden(name, ".plt")) << name;
    EXPECT_EQ(without_date(korvel_result_iterations_text(r.get())),
              without_date(golden(name, ".itr")))
        << name;
    EXPECT_STREQ(korvel_result_report_path(r.get()), "") << name;
    expect_tables_match_plot(r.get(), korvel_result_plot_data(r.get()), name);
    for (std::size_t k = 0; k < korvel_problem_count(r.get()); ++k) {
      EXPECT_EQ(korvel_problem_outcome(r.get(), k), KORVEL_CLOSED) << name;
      EXPECT_GT(korvel_problem_iterations(r.get(), k), 0) << name;
      EXPECT_NE(korvel_problem_unit_system(r.get(), k), 0) << name;
    }
  }
}

// With a folder the classic files are written there under the input's
// stem, as the golden files hold them, and the result keeps no text.
TEST(CInterface, FilesGoToTheChosenFolder) {
  ScopedWorkDir dir;
  fs::create_directory("out");
  const Result r = run_example("tieback", "out");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(korvel_result_status(r.get()), KORVEL_COMPLETED);
  EXPECT_STREQ(korvel_result_report(r.get()), "");
  EXPECT_STREQ(korvel_result_report_path(r.get()), "out/tieback.out");
  EXPECT_EQ(without_date(read_file("out/tieback.out")), without_date(golden("tieback", ".out")));
  EXPECT_EQ(read_file("out/tieback.plt"), golden("tieback", ".plt"));
  EXPECT_FALSE(fs::exists("tieback.out"));
  EXPECT_FALSE(fs::exists("NAMES.dat"));
}

// Each example's fingerprint: its report and all its tables.
std::string fingerprint(const korvel_result* r) {
  std::string text = korvel_result_report(r);
  text += korvel_result_console(r);
  for (std::size_t k = 0; k < korvel_problem_count(r); ++k) {
    for (int t = KORVEL_STATIONS; t <= KORVEL_CURVES; ++t) {
      for (double v : table(r, k, t)) text += std::to_string(v) + ",";
    }
  }
  return text;
}

// Without texts the report, plot data and iteration texts are empty and
// every outcome and table is what the run with texts gives.
TEST(CInterface, WithoutTextsTheTablesAndOutcomesStay) {
  for (const std::string& name : golden_examples()) {
    const Result with = run_example(name);
    korvel_options o = options_named("x.dat");
    o.no_texts = 1;
    const Result without(korvel_run_path(example_path(name).c_str(), &o), korvel_result_free);
    ASSERT_NE(without, nullptr);
    EXPECT_STREQ(korvel_result_report(without.get()), "") << name;
    EXPECT_STREQ(korvel_result_plot_data(without.get()), "") << name;
    EXPECT_STREQ(korvel_result_iterations_text(without.get()), "") << name;
    EXPECT_EQ(fingerprint(without.get()), fingerprint(with.get()).substr(
                                              std::string(korvel_result_report(with.get())).size()))
        << name;
    ASSERT_EQ(korvel_problem_count(without.get()), korvel_problem_count(with.get())) << name;
    for (std::size_t k = 0; k < korvel_problem_count(with.get()); ++k) {
      EXPECT_EQ(korvel_problem_iterations(without.get(), k), korvel_problem_iterations(with.get(), k));
      EXPECT_EQ(korvel_problem_warning_count(without.get(), k),
                korvel_problem_warning_count(with.get(), k));
    }
  }
}

// Without tables a run with files writes the golden files and keeps every
// outcome, with no row of any table.
TEST(CInterface, WithoutTablesTheFilesAndOutcomesStay) {
  ScopedWorkDir dir;
  fs::create_directory("out");
  for (const std::string& name : golden_examples()) {
    const Result with = run_example(name);
    const std::string shown = name + ".dat";
    korvel_options o = options_named(shown.c_str(), "out");
    o.no_tables = 1;
    const Result without(korvel_run_path(example_path(name).c_str(), &o), korvel_result_free);
    ASSERT_NE(without, nullptr);
    EXPECT_EQ(without_date(read_file("out/" + name + ".out")), without_date(golden(name, ".out")))
        << name;
    EXPECT_EQ(read_file("out/" + name + ".plt"), golden(name, ".plt")) << name;
    ASSERT_EQ(korvel_problem_count(without.get()), korvel_problem_count(with.get())) << name;
    for (std::size_t k = 0; k < korvel_problem_count(with.get()); ++k) {
      EXPECT_EQ(korvel_problem_outcome(without.get(), k), korvel_problem_outcome(with.get(), k));
      EXPECT_EQ(korvel_problem_iterations(without.get(), k), korvel_problem_iterations(with.get(), k));
      EXPECT_EQ(korvel_problem_unit_system(without.get(), k),
                korvel_problem_unit_system(with.get(), k)) << name;
      EXPECT_GT(korvel_table_rows(with.get(), k, KORVEL_STATIONS), 0u) << name;
      for (int t = KORVEL_STATIONS; t <= KORVEL_CURVES; ++t) {
        EXPECT_EQ(korvel_table_rows(without.get(), k, t), 0u) << name << " table " << t;
      }
    }
  }
}

// An input that the run writes over (it lies in the folder under the name
// of the report) is read whole before the report replaces it: the run is
// that of the example.
TEST(CInterface, AnInputTheRunWritesOverIsReadFirst) {
  ScopedWorkDir dir;
  fs::create_directory("out");
  fs::copy_file(example_path("tieback"), "out/tieback.out");
  const korvel_options o = options_named("tieback.dat", "out");
  const Result r(korvel_run_path("out/tieback.out", &o), korvel_result_free);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(korvel_result_status(r.get()), KORVEL_COMPLETED);
  EXPECT_EQ(without_date(read_file("out/tieback.out")), without_date(golden("tieback", ".out")));
}

// Eight threads at once, each running every example in its own order,
// give what the examples give one by one.
TEST(CInterface, EightThreadsAtOnceGiveTheResultsOfOneByOne) {
  const std::vector<std::string> names = golden_examples();
  std::vector<std::string> alone;
  for (const std::string& name : names) alone.push_back(fingerprint(run_example(name).get()));
  constexpr std::size_t kThreads = 8;
  std::vector<std::vector<std::string>> seen(kThreads, std::vector<std::string>(names.size()));
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (std::size_t i = 0; i < names.size(); ++i) {
        const std::size_t k = (i + t) % names.size();
        seen[t][k] = fingerprint(run_example(names[k]).get());
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (std::size_t t = 0; t < kThreads; ++t) {
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(seen[t][k], alone[k]) << "thread " << t << ", " << names[k];
    }
  }
}

// A bad input comes back as an outcome with its message; the next call,
// on the same thread, gives what a first call gives.
TEST(CInterface, ABadInputIsAnOutcomeAndTheNextCallIsClean) {
  const std::string first = fingerprint(run_example("cantilever").get());
  struct Case {
    const char* name;
    std::string input;
    int status;
    const char* in_report;  // a line of the report that says why
  };
  const std::vector<Case> cases = {
      {"a letter for a count", with_replaced(example("cantilever"), "\n60 ", "\nx "),
       KORVEL_INPUT_ERROR, "ERROR"},
      {"empty input", "", KORVEL_INPUT_ERROR, "ERROR"},
  };
  for (const Case& c : cases) {
    const korvel_options o = options_named("bad.dat");
    const Result r(korvel_run_text(c.input.data(), c.input.size(), &o), korvel_result_free);
    ASSERT_NE(r, nullptr) << c.name;
    EXPECT_EQ(korvel_result_status(r.get()), c.status) << c.name;
    ASSERT_GE(korvel_problem_count(r.get()), 1u) << c.name;
    EXPECT_EQ(korvel_problem_outcome(r.get(), korvel_problem_count(r.get()) - 1),
              KORVEL_PROBLEM_INPUT_ERROR)
        << c.name;
    EXPECT_EQ(korvel_table_rows(r.get(), 0, KORVEL_STATIONS), 0u) << c.name;
    EXPECT_NE(std::string(korvel_result_report(r.get())).find(c.in_report), std::string::npos)
        << c.name << "\n" << korvel_result_report(r.get());
    EXPECT_EQ(fingerprint(run_example("cantilever").get()), first) << c.name;
  }
}

// Runs that cannot start say why in the console lines, write nothing and
// leave the accessors answering with nothing.
TEST(CInterface, ARunThatCannotStartSaysWhy) {
  ScopedWorkDir dir;
  const std::string long_folder(300, 'f');
  const korvel_options too_long = options_named("wall.dat", long_folder.c_str());
  const std::string input = example("cantilever");
  struct Case {
    const char* name;
    Result result;
    const char* console;
  };
  Case cases[] = {
      {"missing input file", Result(korvel_run_path("missing.dat", nullptr), korvel_result_free),
       " THE INPUT DATA FILE missing.dat CANNOT BE READ\n"},
      {"folder path too long",
       Result(korvel_run_text(input.data(), input.size(), &too_long), korvel_result_free),
       " HAS 309 CHARACTERS, LONGER THAN THE 255 THE ENGINE CAN HOLD\n"},
      {"report in a folder that does not exist",
       Result(korvel_run_path(example_path("cantilever").c_str(),
                              [] {
                                static const korvel_options o = options_named("c.dat", "none/x");
                                return &o;
                              }()),
              korvel_result_free),
       " CANNOT CREATE THE OUTPUT REPORT none/x/c.out\n"},
  };
  for (const Case& c : cases) {
    ASSERT_NE(c.result, nullptr) << c.name;
    EXPECT_EQ(korvel_result_status(c.result.get()), KORVEL_NOT_RUN) << c.name;
    const std::string console = korvel_result_console(c.result.get());
    EXPECT_TRUE(console.ends_with(c.console)) << c.name << ": " << console;
    EXPECT_EQ(korvel_problem_count(c.result.get()), 0u) << c.name;
    EXPECT_EQ(korvel_problem_outcome(c.result.get(), 0), -1) << c.name;
    EXPECT_STREQ(korvel_problem_title(c.result.get(), 0), "") << c.name;
    EXPECT_EQ(korvel_table_values(c.result.get(), 0, KORVEL_STATIONS), nullptr) << c.name;
  }
  EXPECT_TRUE(fs::is_empty("."));
}

// The engine's console lines and warnings reach the result, not standard
// error; the restart and the warnings are told per problem.
TEST(CInterface, ConsoleLinesAndWarningsAreInTheResult) {
  const std::string input = soft_clay_pile("10000", "9") + soft_clay_pile("2000", "0");
  const korvel_options o = options_named("pile.dat");
  ::testing::internal::CaptureStderr();
  const Result r(korvel_run_text(input.data(), input.size(), &o), korvel_result_free);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ASSERT_NE(r, nullptr);
  EXPECT_STREQ(korvel_result_console(r.get()), " READ SOIL DATA....\n READ SOIL DATA....\n");
  ASSERT_EQ(korvel_problem_count(r.get()), 2u);
  EXPECT_EQ(korvel_problem_iterations(r.get(), 0), 9);
  EXPECT_EQ(korvel_problem_restarted(r.get(), 0), 0);
  EXPECT_EQ(korvel_problem_restarted(r.get(), 1), 1);
  EXPECT_EQ(korvel_problem_iterations(r.get(), 1), 7);
  // The pile's generated curves: five per p-y layer, each of its points
  // with the depth of its curve.
  const std::vector<double> curves = table(r.get(), 0, KORVEL_CURVES);
  ASSERT_FALSE(curves.empty());
  EXPECT_EQ(curves[0], 1.0);
  // The free head carries the load: the top deflects the most, in the
  // load's direction.
  const std::vector<double> st = table(r.get(), 1, KORVEL_STATIONS);
  ASSERT_GE(st.size(), 16u);
  EXPECT_GT(st[1], 0.0);
  EXPECT_GT(st[1], st[8 + 1]);
  // A backfill slope equal to the friction angle of the upper sand warns
  // once for each of its two pressure layers.
  const std::string layered =
      example_with("layered_cantilever", "6.0 1.0 1 0.0 0.0", "6.0 1.0 1 32.0 0.0");
  const Result w(korvel_run_text(layered.data(), layered.size(), &o), korvel_result_free);
  ASSERT_EQ(korvel_problem_count(w.get()), 1u);
  ASSERT_EQ(korvel_problem_warning_count(w.get(), 0), 2u);
  EXPECT_STREQ(korvel_problem_warning(w.get(), 0, 0),
               "LAYER 1: THE BACKFILL SLOPE ANGLE IS NOT LESS THAN THE FRICTION ANGLE");
  EXPECT_STREQ(korvel_problem_warning(w.get(), 0, 2), "");
}

}  // namespace
}  // namespace korvel::testing
