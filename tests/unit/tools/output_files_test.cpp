// Removing the outputs an earlier run left under a stem: what lies at each
// output name decides whether it goes, and the input never does.
#include "output_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

TEST(OutputFiles, RemovesWhatAnEarlierRunLeftAndNeverTheInput) {
  struct Case {
    const char* name;
    const char* input;                   // the input, written before the removal
    std::function<void()> leave;         // what lies at the output name a.out
    bool out_left;                       // a.out (or a link there) is still there after
  };
  const Case cases[] = {
      {"nothing at the name", "walls/a.dat", [] {}, false},
      {"an earlier report", "walls/a.dat", [] { write_file("out/a.out", "earlier\n"); }, false},
      {"a link to nothing", "walls/a.dat",
       [] { fs::create_symlink("nowhere.out", "out/a.out"); }, false},
      {"a link to the input", "walls/a.dat",
       [] { fs::create_symlink(fs::absolute("walls/a.dat"), "out/a.out"); }, false},
      {"the input itself", "out/a.out", [] {}, true},
  };
  for (const Case& c : cases) {
    ScopedWorkDir dir;
    fs::create_directories("walls");
    fs::create_directories("out");
    write_file(c.input, "the input\n");
    c.leave();
    write_file("out/a_stations.csv", "earlier\n");
    cli::remove_earlier_outputs("out", "a", c.input);
    EXPECT_EQ(fs::exists(fs::symlink_status("out/a.out")), c.out_left) << c.name;
    EXPECT_EQ(read_file(c.input), "the input\n") << c.name << ": the input is kept";
    EXPECT_FALSE(fs::exists("out/a_stations.csv")) << c.name;
  }
}

}  // namespace
}  // namespace korvel::testing
