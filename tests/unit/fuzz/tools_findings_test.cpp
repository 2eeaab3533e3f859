// The tools' fuzz target on its seeds (the plot data and report of every
// example and of engine seeds) and on its findings, each finding named
// after its fault: the tables, the page and the summary rows are made
// without a crash (the sanitizer build runs this too) and are well formed.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "plot_data.h"
#include "support/scoped_dir.h"
#include "tools_input.h"

namespace korvel::fuzz {
namespace {

namespace fs = std::filesystem;

// The seeds are files the engine wrote: their plot data reads whole.
TEST(ToolsFuzzFindings, EverySeedsPlotDataReadsWhole) {
  for (const fs::directory_entry& e :
       fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / "fuzz/tools_seeds")) {
    const std::string bytes = testing::read_file(e.path());
    std::istringstream plot{std::string(split_tools_input(bytes).plot)};
    EXPECT_EQ(pages::read_plot_data(plot).error, "") << e.path();
  }
}

TEST(ToolsFuzzFindings, EverySeedAndFindingMakesWellFormedTablesAndPage) {
  std::size_t inputs = 0;
  for (const char* folder : {"fuzz/tools_seeds", "tests/fuzz_findings/tools"}) {
    for (const fs::directory_entry& e :
         fs::directory_iterator(fs::path(KORVEL_SOURCE_DIR) / folder)) {
      EXPECT_EQ(tools_fault(testing::read_file(e.path())), "") << e.path();
      ++inputs;
    }
  }
  EXPECT_GT(inputs, 0u);
}

}  // namespace
}  // namespace korvel::fuzz
