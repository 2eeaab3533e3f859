// How the fuzz target reads an input: the input data files of successive
// calls on one analysis state, and the files each call leaves.
#include "fuzz_calls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::fuzz {
namespace {

TEST(FuzzCalls, SplitsAnInputAtTheNextCallLines) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> calls;
  };
  const Case cases[] = {
      {"one call", "a\nb\n", {"a\nb\n"}},
      {"two calls", "a\n%%next call%%\nb\n", {"a\n", "b\n"}},
      {"an empty last call", "a\n%%next call%%\n", {"a\n", ""}},
      {"the marker not on a line of its own", "a %%next call%%\nb\n",
       {"a %%next call%%\nb\n"}},
      {"the fourth call keeps the rest",
       "1\n%%next call%%\n2\n%%next call%%\n3\n%%next call%%\n4\n%%next call%%\n5\n",
       {"1\n", "2\n", "3\n", "4\n%%next call%%\n5\n"}},
  };
  for (const Case& c : cases) {
    const std::vector<std::string_view> calls = split_calls(c.bytes);
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.end()), c.calls) << c.name;
  }
}

// A call that generates no earth pressure after one that did leaves no
// generated file of the earlier call behind: each call's files are its own.
TEST(FuzzCalls, EachCallLeavesOnlyItsOwnFiles) {
  testing::ScopedWorkDir dir;
  const std::string examples = std::string(KORVEL_SOURCE_DIR) + "/examples/";
  const std::string generating = testing::read_file(examples + "layered_cantilever/layered_cantilever.dat");
  const std::string user_table = testing::read_file(examples + "cantilever/cantilever.dat");
  const std::vector<RunOutcome> outcomes =
      run_calls(generating + "%%next call%%\n" + user_table, ".");
  ASSERT_EQ(outcomes.size(), 2u);
  EXPECT_EQ(outcomes[1].status, RunStatus::completed);
  const std::vector<std::string> files = call_files(".");
  ASSERT_EQ(files.size(), 5u);
  EXPECT_EQ(testing::last_nonblank_lines(files[0], 1),
            std::vector<std::string>{"     END OF ANALYSIS"});
  EXPECT_EQ(files[4], "") << "the generated earth pressure file of the first call";
}

}  // namespace
}  // namespace korvel::fuzz
