// The problem loop: the report frame and the control record echo of a small
// problem, the run-stopping errors (each ending the report with its message
// and END OF ANALYSIS), and the labelling of stage and long-term problems.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_harness.h"

namespace korvel::testing {
namespace {

// Rule lines of the report frame, 73 characters each, written after five blanks.
const std::string kEquals(73, '=');
const std::string kDashes(73, '-');

// resize both pads with blanks and cuts, so the title takes exactly width columns including
// trailing blanks.
std::string padded(std::string text, std::size_t width) {
  text.resize(width, ' ');
  return text;
}

// The report lines every English problem of the harness starts with, up to
// and including the title line.
std::vector<std::string> english_frame(const std::string& title) {
  // The expected date, time and file names are those the run harness produces; any change to the
  // banner or frame text must be made here too.
  return {
      "     " + kEquals,
      "",
      "                      KORVEL for Windows, Version korvel 1.0.0",
      "",
      "                       A Program for the Analysis of ",
      "                       Flexible Retaining Walls ",
      "",
      "     " + kEquals,
      "",
      "",
      "     Path to file locations      : /work/",
      "     Name of input data file     : input.dat",
      "     Name of output file         : report.out",
      "     Name of plot output file    : plot.plt",
      "",
      "     " + kDashes,
      "                          Time and Date of Analysis",
      "     " + kDashes,
      "",
      "               Date:  March 07, 2020     Time:  09:05:31",
      "",
      "",
      "      " + padded(title, 70),
  };
}

// The specified count is right-aligned in two columns, so 2 becomes " 2" and the line reads "=
// 2"; the tie back count is appended as it is, so only one-digit counts match the three-column
// field.
std::vector<std::string> control_block(int n_specified, int n_tie_backs) {
  const std::string stars = "      **************************************************";
  return {
      "",
      "",
      stars,
      "      *        PROGRAM CONTROL PARAMETERS              *",
      stars,
      "",
      "      NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = " + std::to_string(n_specified).insert(0, 2 - std::to_string(n_specified).size(), ' '),
      "      NO OF WALL SECTIONS                                =  0",
      "      NO OF CROSS SECTIONS                               =  0",
      "      GENERATE EARTH PRESSURE INTERNALLY                 =  0",
      "      GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =  0",
      "      NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES =  0",
      "      NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  =  0",
      "      NO OF TIE BACKS                                    =  " + std::to_string(n_tie_backs),
  };
}

// Only the first expected.size() lines are compared; the '|' added to both sides makes
// trailing-blank differences visible in the failure message.
void expect_lines_start(const std::string& text, const std::vector<std::string>& expected) {
  const std::vector<std::string> lines = lines_of(text);
  ASSERT_GE(lines.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(lines[i] + "|", expected[i] + "|") << "line " << i + 1;
  }
}

TEST(RunLoop, EchoesTheControlRecordsOfAnEnglishProblem) {
  // The control record is English (code 1) with two specified points; record 2 gives 40 increments
  // of 6.0 in, so the wall is 40 × 6 = 240 in = 20 ft; the two point records are case 1 at station
  // 0 and case 3 at station 20 with deflection 0.5 and slope -0.002; the final 0 ends the run.
  const RunResult r = run_text(
      "Cantilever test wall\n"
      "1 2 0 0 0 0 0 0 1 0 0 0\n"
      "40 6.0 10.0 0.001 120.0 12.0 240.0 100 0 0\n"
      "1 0 0.0 0.0\n"
      "3 20 0.5 -0.002\n"
      "0\n");
  std::vector<std::string> expected = english_frame("Cantilever test wall");
  for (const std::string& line : control_block(2, 0)) expected.push_back(line);
  const std::string stars = "      **************************************************";
  // The checked prefix ends with a line of twenty blanks, so the expected text must keep them.
  for (const std::string& line : std::vector<std::string>{
           "",
           "",
           "      HEIGHT OF WALL                                     =     20.000 FT",
           "      NUMBER OF INCREMENTS                               =         40",
           "      INCREMENT LENGTH                                   =      6.000 IN",
           "      MAXIMUM ALLOWABLE DEFLECTION                       =     10.000 IN",
           "      DEFLECTION CLOSURE TOLERANCE                       =  1.000E-03 IN",
           "      MAXIMUM NUMBER OF ITERATIONS                       =        100",
           "",
           "",
           stars,
           "      *        SPECIFIED DEFLECTIONS AND SLOPES        *",
           stars,
           "",
           "          STA      CASE       DEFLECTION        SLOPE",
           "                                 FT              RAD",
           "            0        1         0.000E+00         NONE",
           "           20        3         0.500E+00     -0.200E-02",
           "",
           "                    ",
       }) {
    expected.push_back(line);
  }
  expect_lines_start(r.report, expected);
  // The report must end with END OF ANALYSIS as its last line that is not blank.
  EXPECT_EQ(last_nonblank_lines(r.report, 1), std::vector<std::string>{"     END OF ANALYSIS"});
}

TEST(RunLoop, SiProblemWithoutIterationsLeavesOutTheIterationLines) {
  // Unit code 2 selects SI; 20 increments of 0.5 m make a 10 m wall, the iteration count is 0 and
  // there are no specified points.
  const RunResult r = run_text(
      "SI wall\n"
      "2 0 0 0 0 0 3 0 1 0 0 0\n"
      "20 0.5 0.1 0.0001 4.0 1.0 10.0 0 0 0\n"
      "0\n");
  const std::vector<std::string> lines = lines_of(r.report);
  // The frame and control block have fixed line counts whatever their arguments, so start is the
  // index of the first line after the control block.
  const std::size_t start = english_frame("").size() + control_block(0, 0).size();
  ASSERT_GT(lines.size(), start + 7);
  EXPECT_EQ(lines[start + 2], "      HEIGHT OF WALL                                     =     10.000  M");
  EXPECT_EQ(lines[start + 4], "      INCREMENT LENGTH                                   =      0.500  M");
  EXPECT_EQ(lines[start + 5], "");  // no iteration lines; no specified points
  EXPECT_EQ(lines[start + 6], "                    ");
}

// Each run-stopping input ends the report with its message, then END OF
// ANALYSIS, also in the iteration monitoring file.
TEST(RunLoop, RunStoppingInputEndsWithEndOfAnalysis) {
  const std::string head = "T\n1 1 0 0 0 0 3 0 1 0 0 0\n";
  const std::string rec2 = "40 6.0 10.0 0.001 120.0 12.0 240.0 10 0 0\n";
  struct Case {
    const char* name;
    std::string input;
    std::string message;  // empty: the run stops without a message
  };
  // Depths are station × increment: station 41 × 6 in = 246 in = 20.5 ft, station -2 gives -1.0
  // ft.
  const Case cases[] = {
      {"not a number", "T\n1 0 x3 0 0 0 0 0 1 0 0 0\n",
       "     ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (NUMBER OF WALL SECTIONS), FOUND 'x3'"},
      {"integer with a point", "T\n1 0 0 0 0 0 0 0 1.0 0 0 0\n",
       "     ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (STAGE COUNT), FOUND '1.0'"},
      {"end inside a record", head + "40 6.0 10.0\n",
       "     ERROR -- INPUT LINE 4: EXPECTED A NUMBER (DEFLECTION CLOSURE TOLERANCE), FOUND END OF FILE"},
      {"empty input", "", "     ERROR -- INPUT LINE 1: EXPECTED A TITLE LINE, FOUND END OF FILE"},
      {"unit system code", "T\n3 0 0 0 0 0 3 0 1 0 0 0\n",
       "     ERROR -- UNIT SYSTEM CODE MUST BE 1 (ENGLISH) OR 2 (SI), FOUND 3"},
      {"too many increments", head + "410 6.0 10.0 0.001 120.0 12.0 240.0 10 0 0\n",
       "     ERROR -- NUMBER OF INCREMENTS MUST BE 1 TO 409, FOUND 410"},
      {"no increments", head + "0 6.0 10.0 0.001 120.0 12.0 240.0 10 0 0\n",
       "     ERROR -- NUMBER OF INCREMENTS MUST BE 1 TO 409, FOUND 0"},
      {"zero increment length", head + "40 0 10.0 0.001 120.0 12.0 240.0 10 0 0\n",
       "     ERROR -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, FOUND 0.000E+00"},
      {"too many wall sections", "T\n1 0 21 0 0 0 3 0 1 0 0 0\n",
       "     ERROR -- NUMBER OF WALL SECTIONS IS 21, MORE THAN THE 20 THE ENGINE CAN HOLD"},
      {"too many tie backs", "T\n1 0 0 0 0 0 3 0 1 0 101 0\n",
       "     ERROR -- NUMBER OF TIE BACKS IS 101, MORE THAN THE 100 THE ENGINE CAN HOLD"},
      {"21 specified points", "T\n1 21 0 0 0 0 3 0 1 0 0 0\n" + rec2,
       "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {"first station below -1", head + rec2 + "1 -2 0 0\n",
       "     ERROR STOP -- STATIONS NOT IN ORDER\n"
       "     ERROR -- INPUT LINE 4: SPECIFIED DEFLECTION 1 AT STATION -2 (DEPTH -1.000E+00 FT) IS "
       "ABOVE STATION -1 (DEPTH -5.000E-01 FT), THE HIGHEST STATION A RECORD CAN NAME"},
      {"stations decreasing", "T\n1 2 0 0 0 0 3 0 1 0 0 0\n" + rec2 + "1 5 0 0\n1 4 0 0\n",
       "     ERROR STOP -- STATIONS NOT IN ORDER\n"
       "     ERROR -- INPUT LINE 5: SPECIFIED DEFLECTION 2 AT STATION 4 (DEPTH 2.000E+00 FT) IS "
       "ABOVE STATION 5 (DEPTH 2.500E+00 FT) OF THE RECORD BEFORE IT"},
      {"slope at station -1", head + rec2 + "2 -1 0 0.01\n",
       "     ERROR -- INPUT LINE 4: SPECIFIED SLOPE AT STATION -1 (DEPTH -5.000E-01 FT), OUTSIDE "
       "STATIONS 0 TO 40 (DEPTHS 0.000E+00 TO 2.000E+01 FT)"},
      {"slope below the wall", head + rec2 + "3 41 0 0.01\n",
       "     ERROR -- INPUT LINE 4: SPECIFIED SLOPE AT STATION 41 (DEPTH 2.050E+01 FT), OUTSIDE "
       "STATIONS 0 TO 40 (DEPTHS 0.000E+00 TO 2.000E+01 FT)"},
      {"deflection beyond NI+1", head + rec2 + "1 42 0 0\n",
       "     ERROR -- INPUT LINE 4: SPECIFIED DEFLECTION AT STATION 42 (DEPTH 2.100E+01 FT), "
       "OUTSIDE STATIONS -1 TO 41 (DEPTHS -5.000E-01 TO 2.050E+01 FT)"},
      {"negative iterations", head + "40 6.0 10.0 0.001 120.0 12.0 240.0 -1 0 0\n", ""},
      {"negative specified count", "T\n1 -1 0 0 0 0 3 0 1 0 0 0\n" + rec2, ""},
      {"negative wall sections", "T\n1 0 -1 0 0 0 3 0 1 0 0 0\n" + rec2, ""},
      {"missing continuation", "T\n1 0 0 0 0 0 3 0 1 0 0 0\n" + rec2,
       "     ERROR -- INPUT LINE 4: EXPECTED AN INTEGER (CONTINUATION CODE), FOUND END OF FILE"},
  };
  for (const Case& c : cases) {
    const RunResult r = run_text(c.input);
    EXPECT_EQ(r.status, RunStatus::input_error) << c.name;
    // A message may take more than one line of the report: one per \n.
    const std::vector<std::string> expected = lines_of(c.message);
    // A case without a message still takes one line before END OF ANALYSIS, so the report can be
    // checked for a stray error line.
    const std::size_t n = expected.empty() ? 1 : expected.size();
    // n + 1 lines: the message lines followed by END OF ANALYSIS.
    std::vector<std::string> tail = last_nonblank_lines(r.report, n + 1);
    ASSERT_EQ(tail.size(), n + 1) << c.name;
    EXPECT_EQ(tail[n], "     END OF ANALYSIS") << c.name;
    tail.pop_back();
    if (!c.message.empty()) {
      EXPECT_EQ(tail, expected) << c.name;
    } else {
      // With no message expected, the line before END OF ANALYSIS must not hold an error text.
      EXPECT_EQ(tail[0].find("ERROR"), std::string::npos) << c.name << ": " << tail[0];
    }
    // The iteration monitoring file must end the same way as the report.
    EXPECT_EQ(last_nonblank_lines(r.iteration, 1),
              std::vector<std::string>{"     END OF ANALYSIS"})
        << c.name;
  }
}

// Problems without wall sections, chained by continuation records.
std::string problem(const std::string& title, int stages, int continuation) {
  // Four records: the title, a control record with the stage count in its ninth field, record 2
  // with 10 increments of 6 in and zero iterations, and the continuation code; for example
  // problem("A", 3, 1) is a stage problem chained to the next.
  return title + "\n1 0 0 0 0 0 3 0 " + std::to_string(stages) +
         " 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n" + std::to_string(continuation) + "\n";
}

std::vector<std::string> title_lines(const std::string& report) {
  std::vector<std::string> found;
  for (const std::string& line : lines_of(report)) {
    // rfind(prefix, 0) == 0 tests that the line starts with the prefix; the trailing blanks of the
    // padded title are cut before the line is kept.
    if (line.rfind("      Stage No :", 0) == 0 || line.rfind("      Long Term :", 0) == 0 ||
        line.rfind("      First", 0) == 0 || line.rfind("      Second", 0) == 0) {
      found.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
    }
  }
  return found;
}

// Continuation codes 1, 2 and 3 chain three stage problems; the expected lines label every stage
// with the first problem's title, so the titles "Second" and "Third" are not used.
TEST(RunLoop, StageRunLabelsEachStageWithTheRunTitle) {
  const RunResult r =
      run_text(problem("First stage", 3, 1) + problem("Second", 3, 2) + problem("Third", 3, 3));
  EXPECT_EQ(r.status, RunStatus::completed);
  // The report shows each stage line after the header and again before the
  // iteration; the iteration monitoring file once.
  const std::vector<std::string> stages = {"      Stage No : 1  First stage",
                                           "      Stage No : 2  First stage",
                                           "      Stage No : 3  First stage"};
  EXPECT_EQ(title_lines(r.iteration), stages);
  EXPECT_EQ(title_lines(r.report),
            (std::vector<std::string>{stages[0], stages[0], stages[1], stages[1], stages[2],
                                      stages[2]}));
  // END OF ANALYSIS once, after the third stage.
  std::size_t count = 0;
  // Each line equal to END OF ANALYSIS adds one to the count.
  for (const std::string& line : lines_of(r.report)) count += line == "     END OF ANALYSIS";
  EXPECT_EQ(count, 1u);
}

TEST(RunLoop, LongTermRunLabelsTheSecondProblem) {
  // Continuation code 9 makes the second problem long-term; it is labelled "Long Term :" followed
  // by the first problem's title.
  const RunResult r = run_text(problem("First analysis", 1, 9) + problem("Ignored title", 1, 0));
  EXPECT_EQ(r.status, RunStatus::completed);
  EXPECT_EQ(title_lines(r.report), (std::vector<std::string>{
                                       "      First analysis",
                                       "      Long Term :  First analysis",
                                   }));
}

TEST(RunLoop, ContinuationCodesDecideTheNumberOfAnalyses) {
  // The station header record of each finished problem leads with the number
  // of analyses: 2 after a long-term code 9, the stage count otherwise.
  const RunResult long_term = run_text(problem("A", 1, 9) + problem("B", 1, 0));
  const RunResult stages = run_text(problem("A", 3, 1) + problem("B", 3, 3));
  // 10 increments give 11 stations; the trailing 1 is the English unit code. Counts 0 to 3 are all
  // picked up, so a wrong count appears in the mismatch instead of being skipped.
  auto headers = [](const std::string& plot) {
    std::vector<std::string> found;
    for (const std::string& line : lines_of(plot)) {
      if (line.rfind(" 2 11 1", 0) == 0 || line.rfind(" 3 11 1", 0) == 0 ||
          line.rfind(" 1 11 1", 0) == 0 || line.rfind(" 0 11 1", 0) == 0) {
        found.push_back(line);
      }
    }
    return found;
  };
  // The long-term run leads with 2 and then the second problem's stage count of 1; each stage run
  // leads with its stage count of 3.
  EXPECT_EQ(headers(long_term.plot), (std::vector<std::string>{" 2 11 1", " 1 11 1"}));
  EXPECT_EQ(headers(stages.plot), (std::vector<std::string>{" 3 11 1", " 3 11 1"}));
}

}  // namespace
}  // namespace korvel::testing

namespace korvel::testing {
namespace {

// Regression: a problem without wall sections reads no load, restraint or
// tie back records, so it must show none of the previous problem's.
TEST(RunLoop, ProblemWithoutWallKeepsNoListsOfThePreviousProblem) {
  // The example input is read from the source tree, whose location the build passes in as
  // KORVEL_SOURCE_DIR.
  std::ifstream file(std::string(KORVEL_SOURCE_DIR) + "/examples/tieback/tieback.dat");
  std::stringstream text;
  text << file.rdbuf();
  std::string input = text.str();
  // The anchored wall, then a long-term problem without a wall.
  input.replace(input.rfind("0                        ! continuation"), 1, "9");
  // The appended problem has no wall sections, 10 increments of 6 in and continuation 0, which
  // ends the run.
  input += "No wall\n1 0 0 0 0 0 3 0 1 0 0 0\n10 6.0 10.0 0.001 0.0 12.0 60.0 0 0 0\n0\n";
  const RunResult r = run_text(input);
  ASSERT_EQ(r.status, RunStatus::completed);
  // Everything after the "Long Term :" label belongs to the problem without a wall.
  const std::size_t second = r.report.find("Long Term :");
  ASSERT_NE(second, std::string::npos);
  // The first problem must show restraint results, otherwise their absence after the label would
  // prove nothing.
  EXPECT_NE(r.report.find("RESTRAINT RESULTS"), std::string::npos);
  EXPECT_EQ(r.report.find("RESTRAINT RESULTS", second), std::string::npos);
  EXPECT_EQ(r.report.find("TIE BACK RESULTS", second), std::string::npos);
}

}  // namespace
}  // namespace korvel::testing
