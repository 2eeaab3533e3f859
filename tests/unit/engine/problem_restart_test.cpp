// A problem starts its iteration from the deflections the previous problem
// left. When that iteration fails, the problem is run again from zero
// deflections and ends exactly as it does alone; the report and the
// iteration monitoring file say so.
#include <gtest/gtest.h>

#include <string>

#include "support/run_harness.h"

namespace korvel::testing {
namespace {

int count_of(const std::string& text, const std::string& what) {
  int n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST(ProblemRestart, AProblemThatFailsFromThePreviousDeflectionsEndsAsItDoesAlone) {
  const struct {
    const char* name;
    std::string first_load, load;
    std::string why;  // the restart note's second line
  } cases[] = {
      {"after a problem beyond the deflection limit", "20000", "2000",
       "     ***** EXCEEDED THE MAXIMUM ALLOWABLE DEFLECTION AT  23 STATIONS IN ITERATION   1 "
       "*****"},
      {"a smaller load after a larger one", "10000", "2000",
       "     ***** EXCEEDED THE MAXIMUM ALLOWABLE DEFLECTION AT  31 STATIONS IN ITERATION   5 "
       "*****"},
      {"the load reversed", "10000", "-10000",
       "     ***** EXCEEDED THE MAXIMUM ALLOWABLE DEFLECTION AT  44 STATIONS IN ITERATION  14 "
       "*****"},
  };
  for (const auto& c : cases) {
    const RunResult alone = run_text(soft_clay_pile(c.load, "0"));
    const RunResult after =
        run_text(soft_clay_pile(c.first_load, "9") + soft_clay_pile(c.load, "0"));
    ASSERT_EQ(alone.status, RunStatus::completed) << c.name;
    ASSERT_EQ(after.status, RunStatus::completed) << c.name;
    const std::string results = last_results(alone.report);
    ASSERT_NE(results.find("END OF ANALYSIS"), std::string::npos) << c.name << "\n" << alone.report;
    EXPECT_EQ(last_results(after.report), results) << c.name;
    // The plot records of the last problem: its station header (one
    // analysis, 61 rows, English units), rows and tie back count.
    const std::string plot = alone.plot.substr(alone.plot.rfind(" 1 61 1\n"));
    EXPECT_TRUE(after.plot.ends_with(plot)) << c.name;
    // The note, after the iteration count on the report, and between the
    // two attempts on the iteration monitoring file.
    const std::string note =
        "\n     ***** FROM THE DEFLECTIONS OF THE PREVIOUS PROBLEM THE ITERATION *****\n" + c.why +
        "\n     ***** ITERATION RESTARTED FROM ZERO DEFLECTIONS *****\n";
    EXPECT_EQ(count_of(after.report, note), 1) << c.name;
    EXPECT_EQ(count_of(after.iteration, note + "\n\n     ITERATION MONITORING\n"), 1) << c.name;
    EXPECT_EQ(count_of(after.iteration, "     ITERATION MONITORING\n"), 3) << c.name;
    EXPECT_EQ(count_of(alone.report, "RESTARTED"), 0) << c.name;
  }
}

}  // namespace
}  // namespace korvel::testing
