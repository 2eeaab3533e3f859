// The findings of the fuzz target, each input named after its fault and run
// the way the fuzzer ran it (through the run-control file, every output
// named). The sanitizer build runs them too; each also ends as stated here.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fuzz_calls.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::fuzz {
namespace {

TEST(FuzzFindings, EachInputEndsSoundly) {
  struct Case {
    const char* fault;  // the input's file name in tests/fuzz_findings
    RunStatus status;
    std::vector<std::string> last_report_lines;
  };
  const Case cases[] = {
      // Earth pressure option 4 with an excavation 5E120 m deep: the number
      // of pressure curves was converted from a double beyond the range of
      // any integer (undefined; in practice no curve and no message). The
      // free height of 5 m now contradicts it before any curve is counted.
      {"excavation_depth_beyond_the_integer_range", RunStatus::input_error,
       {"     ERROR -- INPUT LINE 14: FREE HEIGHT OF WALL 5.000E+00 M AND DEPTH OF EXCAVATION "
        "5.000+120 M OF CONTROL RECORD 2 (INPUT LINE 3) ARE MORE THAN HALF AN INCREMENT "
        "(1.250E-01 M) APART; BOTH ARE THE DEPTH OF THE EXCAVATION SURFACE BELOW THE TOP OF THE WALL: MAKE THEM EQUAL",
        "     END OF ANALYSIS"}},
  };
  for (const Case& c : cases) {
    const std::string input = testing::read_file(std::string(KORVEL_SOURCE_DIR) +
                                                 "/tests/fuzz_findings/" + c.fault + ".dat");
    ASSERT_FALSE(input.empty()) << c.fault;
    testing::ScopedWorkDir dir;
    const std::vector<RunOutcome> outcomes = run_calls(input, ".");
    ASSERT_FALSE(outcomes.empty()) << c.fault;
    EXPECT_EQ(outcomes.back().status, c.status) << c.fault;
    EXPECT_EQ(testing::last_nonblank_lines(call_files(".")[0], c.last_report_lines.size()),
              c.last_report_lines)
        << c.fault;
  }
}

}  // namespace
}  // namespace korvel::fuzz
