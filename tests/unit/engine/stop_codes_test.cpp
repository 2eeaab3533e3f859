// Runs that a generator stops with a stop code, each made from an example
// by one change: the report ends with the stop line, which gives the code
// and the reason, instead of breaking off in the middle of a table; and
// nothing after it (no END OF ANALYSIS).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"

namespace korvel::testing {
namespace {

struct StopCase {
  const char* name;
  std::string input;
  int code;
  std::string last_line;
};

TEST(StopCodes, TheReportEndsWithTheCodeAndItsReason) {
  const StopCase cases[] = {
      {"free height below the soil profile",
       with_replaced(example_with("layered_cantilever", "5.0 1.0 1.0 2.0 6.0",
                                  "20.0 1.0 1.0 2.0 6.0"),
                     "0.00001 5.0 ", "0.00001 20.0 "),
       1,
       "     STOP 1 -- NO SOIL BELOW THE EXCAVATION FOR THE EARTH PRESSURE: THE SOIL PROFILE "
       "ENDS ABOVE THE FREE HEIGHT OF THE WALL, OR A LAYER OF ZERO THICKNESS CUTS IT SHORT"},
      {"more than 21 pressure layers",
       layered_cantilever_in_twenty_sand_layers(), 2,
       "     STOP 2 -- MORE THAN 21 PRESSURE LAYERS: THE SOIL LAYERS, SPLIT AT THE FREE HEIGHT "
       "AND AT THE BACKFILL WATER TABLE, NEED MORE THAN THE EARTH PRESSURE GENERATOR HOLDS"},
  };
  for (const StopCase& c : cases) {
    const RunResult r = run_text(c.input);
    EXPECT_EQ(r.status, RunStatus::stopped) << c.name;
    EXPECT_EQ(r.stop_code, c.code) << c.name;
    const std::vector<std::string> last = last_nonblank_lines(r.report, 2);
    ASSERT_EQ(last.size(), 2u) << c.name;
    EXPECT_EQ(last[1], c.last_line) << c.name;
    // The line before it is what the run had written when it stopped.
    EXPECT_EQ(last[0].find("STOP"), std::string::npos) << c.name;
    EXPECT_EQ(r.report.find("END OF ANALYSIS"), std::string::npos) << c.name;
  }
}

}  // namespace
}  // namespace korvel::testing
