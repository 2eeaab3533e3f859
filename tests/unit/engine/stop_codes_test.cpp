// Runs that a generator stops with a stop code, each made from an example
// by one change: the report ends with the stop line, which gives the code
// and the reason, instead of breaking off in the middle of a table; and
// nothing after it (no END OF ANALYSIS).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_harness.h"

namespace korvel::testing {
namespace {

// The soil record and three layers of the layered example.
constexpr const char* kLayeredSoil =
    "3 1 0                    ! soil layers, static loading\n"
    "4 3.0                    ! layer 1: sand down to 3 m\n"
    "18.0 0.0 32.0 0.0 0.0 0.0\n"
    "18.0 0.0 32.0 0.0 0.0 0.0\n"
    "4 8.0                    ! layer 2: sand down to 8 m\n"
    "20.0 0.0 35.0 0.0 0.0 0.0\n"
    "20.0 0.0 35.0 0.0 0.0 0.0\n"
    "1 14.0                   ! layer 3: clay down to 14 m\n"
    "19.0 20.0 0.0 0.02 0.0 0.0\n"
    "19.0 20.0 0.0 0.02 0.0 0.0\n";

// Twenty sand layers of 0.7 m down to 14 m: the free height (5 m) and the
// backfill water table (2 m) fall inside two of them, which makes 22
// pressure layers.
std::string twenty_sand_layers() {
  std::string text = "20 1 0\n";
  for (int i = 1; i <= 20; ++i) {
    text += "4 " + std::to_string(0.7 * i) + "\n";
    text += "18.0 0.0 32.0 0.0 0.0 0.0\n18.0 0.0 32.0 0.0 0.0 0.0\n";
  }
  return text;
}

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
       example_with("layered_cantilever", kLayeredSoil, twenty_sand_layers()), 2,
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
