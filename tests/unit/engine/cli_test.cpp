// The command-line tool run as a user runs it: a separate process on an
// input file, with the files it leaves and its exit status.
#include <gtest/gtest.h>

#include <regex>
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

// A run that generates no earth pressure or p-y curves, and writes no page
// (--no-html), leaves no STEM.epg, STEM.pyg or STEM.html of an earlier run
// beside its other files: the files of an earlier run under its name go
// before it runs; other files of the folder stay.
TEST(CommandLine, RemovesGeneratedFilesThisRunDidNotWrite) {
  ScopedWorkDir dir;
  fs::create_directory("case");
  write_file("case/wall.dat",
             "CLI wall\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n");
  for (const char* file : {"case/wall.epg", "case/wall.pyg", "case/wall.html"}) {
    write_file(file, "stale\n");
  }
  write_file("case/other.epg", "kept\n");
  EXPECT_EQ(run_cli("case/wall.dat --no-html"), 0) << read_file("cli.err");
  EXPECT_FALSE(fs::exists("case/wall.epg"));
  EXPECT_FALSE(fs::exists("case/wall.pyg"));
  EXPECT_FALSE(fs::exists("case/wall.html"));
  EXPECT_EQ(read_file("case/other.epg"), "kept\n");
  EXPECT_TRUE(fs::exists("case/wall.out"));
}


std::string cantilever_with(const std::string& from, const std::string& to) {
  return example_with("cantilever", from, to);
}

std::string layered_with(const std::string& from, const std::string& to) {
  return example_with("layered_cantilever", from, to);
}

// One line per problem or stage on standard output, and an exit status that
// tells a script whether every analysis closed. The iteration counts are
// those of the examples' frozen reports.
TEST(CommandLine, OutcomeLinePerProblemAndExitStatus) {
  const std::string title = "\"Cantilever sheet pile wall, 15 ft excavation, user p-y curves\"";
  const std::string iterations = "360.0 100 0 0";
  const std::string pile_title =
      "\"Cantilever sheet pile wall in soft clay, generated earth pressure and p-y curves\"";
  const std::string last_continuation = "0                        ! end of the run";
  struct Case {
    const char* name;
    std::string input;
    std::string out;
    std::string err;
    int status;
  };
  const std::string one_failed =
      "korvel: the run ended; 1 of 1 analyses did not close or exceeded the deflection limit\n";
  const std::string one_of_two_failed =
      "korvel: the run ended; 1 of 2 analyses did not close or exceeded the deflection limit\n";
  const std::string input_error =
      "korvel: the run stopped on an input error; the report says which\n";
  // The design numbers the results page finds for the closed cantilever and
  // for its single solve (the largest values of the report's station table).
  const std::string closed_numbers =
      "; max deflection 3.791E+00 in at 0.00 ft; max moment 5.192E+05 lb-in at 21.00 ft; "
      "max shear -7.199E+03 lb at 25.50 ft; max mobilised fraction of p_ult 1.00 at 17.50 ft "
      "(excavation side)";
  // The clause of the embedment check of a wall loaded by a pressure table.
  const std::string no_check = "; embedment check does not apply (no generated earth pressure)";
  const Case cases[] = {
      {"closed", cantilever_with("", ""),
       "korvel: problem 1 " + title + ": closed in 5 iterations" + closed_numbers + no_check + "\n"
       "korvel: report written to ./case.out\nkorvel: run ended normally\n",
       "", 0},
      {"not closed in two iterations", cantilever_with(iterations, "360.0 2 0 0"),
       "korvel: problem 1 " + title + ": not closed" + no_check +
           "\nkorvel: report written to ./case.out\n",
       one_failed, 5},
      {"deflection limit of 0.001 in", cantilever_with("60 6.0 12.0", "60 6.0 0.001"),
       "korvel: problem 1 " + title + ": deflection limit exceeded" + no_check +
           "\nkorvel: report written to ./case.out\n",
       one_failed, 5},
      {"no iteration asked for", cantilever_with(iterations, "360.0 0 0 0"),
       "korvel: problem 1 " + title + ": one solve, not iterated; max deflection 2.749E+00 in "
       "at 0.00 ft; max moment 4.283E+05 lb-in at 19.50 ft; max shear -5.034E+03 lb at 24.50 ft; "
       "max mobilised fraction of p_ult 0.96 at 17.50 ft (excavation side)" + no_check + "\n"
       "korvel: report written to ./case.out\nkorvel: run ended normally\n",
       "", 0},
      {"long term beyond the deflection limit", cantilever_with(last_continuation, "9") +
           cantilever_with("60 6.0 12.0", "60 6.0 0.001"),
       "korvel: problem 1 " + title + ": closed in 5 iterations" + closed_numbers + no_check + "\n"
       // From the first problem's deflections it fails too; so it is run
       // again from zero deflections, which the line says, and fails alone.
       "korvel: problem 2 " + title + ": deflection limit exceeded (restarted from zero "
       "deflections)" + no_check + "\nkorvel: report written to ./case.out\n",
       one_of_two_failed, 5},
      {"input error in the second problem",
       cantilever_with(last_continuation, "9") + "Bad wall\n1 0 zero 0 0 0 3 0 1 0 0 0\n",
       "korvel: problem 1 " + title + ": closed in 5 iterations" + closed_numbers + no_check + "\n"
       "korvel: problem 2 \"Bad wall\": input error\nkorvel: report written to ./case.out\n",
       input_error, 1},
      {"bad continuation record", cantilever_with(last_continuation, "x"),
       "korvel: problem 1 " + title + ": closed in 5 iterations" + closed_numbers + no_check + "\n"
       "korvel: problem 1 " + title + ": input error\nkorvel: report written to ./case.out\n",
       input_error, 1},
      {"stop code: no pressure layer at a free height below the soil",
       with_replaced(layered_with("5.0 1.0 1.0 2.0 6.0", "20.0 1.0 1.0 2.0 6.0"), "0.00001 5.0 ",
                "0.00001 20.0 "),
       "korvel: problem 1 \"Cantilever sheet pile wall, layered sand over clay, water both "
       "sides, strip surcharge\": stopped\nkorvel: report written to ./case.out\n",
       "korvel: the run was stopped with stop code 1\n", 3},
      {"free height 0.1 m deeper than the depth of excavation: a warning",
       layered_with("5.0 1.0 1.0 2.0 6.0", "5.1 1.0 1.0 2.0 6.0"),
       "korvel: problem 1 \"Cantilever sheet pile wall, layered sand over clay, water both "
       "sides, strip surcharge\": closed in 4 iterations; max deflection 4.872E-02 m at 0.00 m; "
       "max moment 3.590E+02 kN-m at 6.75 m; max shear 1.253E+02 kN at 5.25 m; max mobilised "
       "fraction of p_ult 0.72 at 6.00 m (excavation side); embedment FS 0.61 (FS 1.5 not "
       "reached within 34.50 m); 1 warning\n"
       "korvel: report written to ./case.out\nkorvel: run ended normally\n",
       "", 0},
      {"free height 1 m deeper than the depth of excavation: rejected",
       layered_with("5.0 1.0 1.0 2.0 6.0", "6.0 1.0 1.0 2.0 6.0"),
       "korvel: problem 1 \"Cantilever sheet pile wall, layered sand over clay, water both "
       "sides, strip surcharge\": input error\nkorvel: report written to ./case.out\n",
       input_error, 1},
      {"smaller load after a larger one: restarted from zero deflections",
       soft_clay_pile("10000", "9") + soft_clay_pile("2000", "0"),
       "korvel: problem 1 " + pile_title + ": closed in 9 iterations; max deflection 3.335E+00 in "
       "at 0.00 ft; max moment 7.133E+05 lb-in at 11.00 ft; max shear 9.680E+03 lb at 0.50 ft; "
       "max mobilised fraction of p_ult 0.88 at 0.00 ft (excavation side)" + no_check + "\n"
       "korvel: problem 2 " + pile_title + ": closed in 7 iterations (restarted from zero "
       "deflections); max deflection 1.760E-01 in at 0.00 ft; max moment 8.811E+04 lb-in at "
       "7.00 ft; max shear 1.881E+03 lb at 0.50 ft; max mobilised fraction of p_ult 0.33 at "
       "0.00 ft (excavation side)" + no_check + "\n"
       "korvel: report written to ./case.out\nkorvel: run ended normally\n",
       "", 0},
      {"stages", read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/stages/stages.dat"),
       "korvel: stage 1 \"Three-stage excavation of an anchored sheet pile wall\": closed in 3 "
       "iterations; max deflection 3.568E-01 in at 0.00 ft; max moment 8.390E+04 lb-in at "
       "14.00 ft; max shear 1.274E+03 lb at 9.00 ft; max mobilised fraction of p_ult 0.52 at "
       "10.00 ft (excavation side)" + no_check + "\n"
       "korvel: stage 2 \"Stage 2: tie back at 6 ft, excavate to 14 ft\": closed in 3 iterations; "
       "max deflection -1.892E-01 in at 0.00 ft; max moment -1.126E+05 lb-in at 13.00 ft; "
       "max shear -2.666E+03 lb at 6.50 ft; tie back 1 at 6.00 ft -2.986E+04 lb; max mobilised "
       "fraction of p_ult 0.28 at 16.00 ft (excavation side)" + no_check + "\n"
       "korvel: stage 3 \"Stage 3: excavate to 20 ft\": closed in 3 iterations; max deflection "
       "3.040E-01 in at 16.50 ft; max moment -2.415E+05 lb-in at 15.50 ft; max shear -3.964E+03 "
       "lb at 6.50 ft; tie back 1 at 6.00 ft -4.086E+04 lb; max mobilised fraction of p_ult "
       "0.87 at 22.50 ft (excavation side)" + no_check + "\n"
       "korvel: report written to ./case.out\nkorvel: run ended normally\n",
       "", 0},
  };
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    write_file("case.dat", c.input);
    EXPECT_EQ(run_cli("case.dat"), c.status) << c.name << "\n" << read_file("cli.err");
    EXPECT_EQ(read_file("cli.out"), c.out) << c.name;
    EXPECT_EQ(read_file("cli.err"), c.err) << c.name;
  }
}

// The engine's console lines reach standard error only when asked for (-v),
// or when the run could not start and they say why; a batch in verbose
// mode relays them with their input named.
TEST(CommandLine, ConsoleLinesOnlyWhenAsked) {
  ScopedWorkDir dir;
  write_file("pile.dat", soft_clay_pile("2000", "0"));
  EXPECT_EQ(run_cli("pile.dat"), 0) << read_file("cli.err");
  EXPECT_EQ(read_file("cli.err"), "");
  EXPECT_EQ(run_cli("pile.dat -v"), 0);
  EXPECT_EQ(read_file("cli.err"), " READ SOIL DATA....\n");
  EXPECT_EQ(run_cli("pile.dat pile.dat -o batch -j 1 -v"), 0);
  EXPECT_EQ(read_file("cli.err"), "korvel: pile.dat: READ SOIL DATA....\n");
  // --names from a folder without NAMES.dat: nothing runs and the console
  // line says why, verbose or not.
  EXPECT_EQ(run_cli("--names"), 4);
  EXPECT_NE(read_file("cli.err").find(" NAMES.dat NOT FOUND IN THE CURRENT DIRECTORY\n"),
            std::string::npos)
      << read_file("cli.err");
}

// A warning the report gives is counted where the user looks: on the outcome
// line, in the summary row and on the results page. A backfill slope equal to
// the friction angle of the upper sand warns once for each of its two
// pressure layers (above and below the backfill water table).
TEST(CommandLine, ReportWarningsAreCountedWhereTheUserLooks) {
  ScopedWorkDir dir;
  write_file("case.dat", layered_with("6.0 1.0 1 0.0 0.0", "6.0 1.0 1 32.0 0.0"));
  EXPECT_EQ(run_cli("case.dat --summary-rows rows.csv"), 0) << read_file("cli.err");
  const std::string out = read_file("cli.out");
  EXPECT_NE(out.find(" not reached within 35.00 m); 2 warnings\n"), std::string::npos) << out;
  // The warnings cell comes before the two cells of the largest mobilised
  // fraction and the five cells of the embedment check.
  const std::string rows = read_file("rows.csv");
  EXPECT_TRUE(std::regex_search(rows, std::regex(",2,[0-9.]+,[0-9.]+,simplified cantilever,")))
      << rows;
  const std::string page = read_file("case.html");
  const std::string slope =
      ": THE BACKFILL SLOPE ANGLE IS NOT LESS THAN THE FRICTION ANGLE</li>";
  EXPECT_NE(page.find("<h2>Warnings</h2>"), std::string::npos);
  EXPECT_NE(page.find("</b> LAYER 1" + slope), std::string::npos) << page;
  EXPECT_NE(page.find("</b> LAYER 2" + slope), std::string::npos);
  // Without a warning the line, the row and the page say nothing of them.
  write_file("plain.dat", layered_with("", ""));
  EXPECT_EQ(run_cli("plain.dat --summary-rows plain.csv"), 0);
  EXPECT_EQ(read_file("cli.out").find("warning"), std::string::npos);
  const std::string plain_rows = read_file("plain.csv");
  EXPECT_TRUE(std::regex_search(plain_rows,
                                std::regex(",0,[0-9.]+,[0-9.]+,simplified cantilever,")))
      << plain_rows;
  EXPECT_EQ(read_file("plain.html").find("Warnings"), std::string::npos);
}

// Users type a stage count of 0 for "no stages"; the plot data file then
// gives 0 as the number of analyses before results. The closed analysis
// keeps its numbers on the outcome line, its rows in the station table and
// its plots on the page, exactly as with a stage count of 1.
TEST(CommandLine, StageCountZeroKeepsItsResults) {
  const std::string control_1 = "1 0 1 1 0 1 1 7 1 0 0 0";
  struct Run {
    std::string out, stations, page;
  };
  auto run = [](const std::string& input) {
    ScopedWorkDir dir;
    write_file("case.dat", input);
    EXPECT_EQ(run_cli("case.dat"), 0) << read_file("cli.err");
    return Run{read_file("cli.out"), read_file("case_stations.csv"), read_file("case.html")};
  };
  const Run one = run(cantilever_with(control_1, control_1));
  const Run zero = run(cantilever_with(control_1, "1 0 1 1 0 1 1 7 0 0 0 0"));
  EXPECT_NE(zero.out.find(": closed in 5 iterations; max deflection 3.791E+00 in at 0.00 ft; "
                          "max moment 5.192E+05 lb-in at 21.00 ft; max shear -7.199E+03 lb at "
                          "25.50 ft; max mobilised fraction of p_ult 1.00 at 17.50 ft "
                          "(excavation side); embedment check does not apply (no generated earth "
                          "pressure)\n"),
            std::string::npos)
      << zero.out;
  EXPECT_EQ(zero.out, one.out);
  // A header line and stations 0 to 60.
  EXPECT_EQ(lines_of(zero.stations).size(), 1u + 61u) << zero.stations;
  EXPECT_EQ(zero.stations, one.stations);
  EXPECT_EQ(zero.page.find("No stage has results"), std::string::npos);
  EXPECT_NE(zero.page.find("class=\"depth-plot\""), std::string::npos);
}

// The number that follows `key` in `text` (0 when there is none).
double number_after(const std::string& text, const std::string& key) {
  const std::size_t at = text.find(key);
  return at == std::string::npos ? 0.0 : std::strtod(text.c_str() + at + key.size(), nullptr);
}

// The factor on the passive pressure is the user's: it changes the required
// embedment on the outcome line, in the summary rows (of a batch too) and on
// the page, and leaves the factor of safety of the wall's own embedment as
// it is. Only a finite number above 0 is taken.
TEST(CommandLine, PassiveFactorSetsTheRequiredEmbedment) {
  ScopedWorkDir dir;
  write_file("case.dat", example_with("tieback_sand_rock", "", ""));
  ASSERT_EQ(run_cli("case.dat"), 0) << read_file("cli.err");
  const std::string usual = read_file("cli.out");
  ASSERT_EQ(run_cli("case.dat --passive-factor 3 --summary-rows rows.csv"), 0);
  const std::string strict = read_file("cli.out");
  EXPECT_NE(usual.find(" m at FS 1.5)\n"), std::string::npos) << usual;
  EXPECT_NE(strict.find(" m at FS 3)\n"), std::string::npos) << strict;
  const double fs = number_after(usual, "; embedment FS ");
  EXPECT_GT(fs, 3.0) << usual;
  const std::string fixed_fs = usual.substr(usual.find("; embedment FS ") + 15, 5);
  EXPECT_EQ(number_after(strict, "; embedment FS "), fs);
  const double required = number_after(usual, " (required ");
  EXPECT_GT(required, 0.0) << usual;
  EXPECT_GT(number_after(strict, " (required "), required) << strict;
  EXPECT_NE(read_file("rows.csv").find(",free earth support,4.00,"), std::string::npos);
  EXPECT_NE(read_file("rows.csv").find(",3,"), std::string::npos) << read_file("rows.csv");
  const std::string page = read_file("case.html");
  EXPECT_NE(page.find("<h2>Checks beside the p-y analysis</h2>"), std::string::npos);
  EXPECT_NE(page.find("Free earth support: moments about the support at 2.00 m."),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("for a factor of 3 on the passive pressure"), std::string::npos);
  // An analysis beyond its deflection limit has the same check, on its line
  // and on its page.
  write_file("failed.dat", example_with("tieback_sand_rock", "88 0.125 0.5 ", "88 0.125 0.0001 "));
  ASSERT_EQ(run_cli("failed.dat"), 5) << read_file("cli.err");
  EXPECT_NE(read_file("cli.out").find(": deflection limit exceeded; embedment FS "),
            std::string::npos)
      << read_file("cli.out");
  EXPECT_NE(read_file("failed.html").find("Embedment 4.00 m: factor of safety " + fixed_fs),
            std::string::npos);
  // A batch hands the factor to each of its runs.
  write_file("other.dat", example_with("tieback_sand_rock", "", ""));
  ASSERT_EQ(run_cli("case.dat other.dat -j 2 --passive-factor 3 -s summary.csv"), 0)
      << read_file("cli.err");
  const std::string summary = read_file("summary.csv");
  EXPECT_NE(summary.find("case.dat,problem,1,"), std::string::npos) << summary;
  for (const std::string& line : lines_of(summary)) {
    if (line.find(",problem,") != std::string::npos) {
      EXPECT_NE(line.find(",free earth support,4.00,"), std::string::npos) << line;
      EXPECT_NE(line.find(",3,"), std::string::npos) << line;
    }
  }
  for (const char* bad : {"0", "-1", "abc", "1.5x", "nan", "inf", ""}) {
    EXPECT_EQ(run_cli(std::string("case.dat --passive-factor '") + bad + "'"), 2) << bad;
    EXPECT_EQ(lines_of(read_file("cli.err")).front(),
              "korvel: unexpected argument --passive-factor")
        << bad;
  }
}

// Moment capacities per cross section give the bending utilisation: the
// tie back example's largest moment is 1.942E+02 kN-m at 9.50 m, so a
// capacity of 400 kN-m gives 0.49 there, and a section modulus of 2.6E-3 m3
// with a yield stress of 355000 kN/m2 (923 kN-m) gives 0.21.
TEST(CommandLine, SectionCapacityGivesTheUtilisation) {
  ScopedWorkDir dir;
  write_file("case.dat", example_with("tieback_sand_rock", "", ""));
  const struct {
    const char* args;
    const char* clause;
    const char* cells;  // the last two of the summary row
  } cases[] = {
      {"--moment-capacity 1:400", "; utilisation 0.49 at 9.50 m (cross section 1)\n",
       ",0.49,9.50\n"},
      {"--section-strength 1:2.6E-3:355000", "; utilisation 0.21 at 9.50 m (cross section 1)\n",
       ",0.21,9.50\n"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(run_cli(std::string("case.dat --summary-rows rows.csv ") + c.args), 0) << c.args;
    const std::string out = read_file("cli.out");
    EXPECT_NE(out.find(c.clause), std::string::npos) << out;
    const std::string rows = read_file("rows.csv");
    EXPECT_TRUE(rows.ends_with(c.cells)) << rows;
    const std::string page = read_file("case.html");
    EXPECT_NE(page.find("id=\"plot-utilisation\""), std::string::npos) << c.args;
    EXPECT_NE(page.find("Largest bending utilisation"), std::string::npos) << c.args;
  }
  // Without a capacity: no clause, empty cells, no plot.
  ASSERT_EQ(run_cli("case.dat --summary-rows rows.csv"), 0);
  EXPECT_EQ(read_file("cli.out").find("utilisation"), std::string::npos);
  EXPECT_TRUE(read_file("rows.csv").ends_with(",,\n")) << read_file("rows.csv");
  EXPECT_EQ(read_file("case.html").find("plot-utilisation"), std::string::npos);
  for (const char* bad : {"--moment-capacity 0:400", "--moment-capacity 1:-4",
                          "--moment-capacity 1", "--moment-capacity 101:400",
                          "--section-strength 1:2.6E-3", "--section-strength 1:0:355000"}) {
    EXPECT_EQ(run_cli(std::string("case.dat ") + bad), 2) << bad;
    const std::string option(bad, std::string_view(bad).find(' '));
    EXPECT_EQ(lines_of(read_file("cli.err")).front(), "korvel: unexpected argument " + option)
        << bad;
  }
}

}  // namespace
}  // namespace korvel::testing
