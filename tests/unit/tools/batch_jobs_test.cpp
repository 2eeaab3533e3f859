// The job list of a batch: what the arguments name, where each job's files
// go, and the shares of the list that several machines run.
#include "batch_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_dir.h"

namespace korvel::cli {
namespace {

namespace fs = std::filesystem;
using testing::ScopedWorkDir;
using testing::write_file;

TEST(BatchJobs, ShareTextIsKOfN) {
  const struct {
    const char* text;
    int k, n;  // 0, 0: refused
  } cases[] = {
      {"1/1", 1, 1}, {"2/3", 2, 3}, {"12/12", 12, 12}, {"3/2", 0, 0}, {"0/2", 0, 0},
      {"1/0", 0, 0}, {"a/2", 0, 0}, {"1/2x", 0, 0},  {"12", 0, 0},  {"-1/2", 0, 0},
      {"1/", 0, 0},
  };
  for (const auto& c : cases) {
    const std::optional<Shard> s = parse_shard(c.text);
    const std::pair<int, int> got = s ? std::pair(s->k, s->n) : std::pair(0, 0);
    EXPECT_EQ(got, std::pair(c.k, c.n)) << c.text;
  }
}

// Whatever N, the shares together hold every job of the list exactly once,
// and no share holds more than one job more than another.
TEST(BatchJobs, SharesTogetherHoldEveryJobOnce) {
  std::vector<std::string> inputs;
  for (int i = 0; i < 10; ++i) inputs.push_back("walls/w" + std::to_string(i) + ".dat");
  const std::vector<Job> jobs = job_list(inputs, "");
  ASSERT_EQ(jobs.size(), inputs.size());
  for (int n : {1, 2, 3, 4, 7, 10, 13}) {
    std::vector<std::string> seen;
    std::size_t smallest = jobs.size(), largest = 0;
    for (int k = 1; k <= n; ++k) {
      const std::vector<Job> share = share_of(jobs, {k, n});
      for (const Job& j : share) seen.push_back(j.input);
      smallest = std::min(smallest, share.size());
      largest = std::max(largest, share.size());
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, inputs) << "N = " << n;
    EXPECT_LE(largest - smallest, 1u) << "N = " << n;
  }
}

// Equal stems from different folders, or from one folder, never share a
// place; a file named twice runs once.
TEST(BatchJobs, EveryJobHasAPlaceOfItsOwn) {
  ScopedWorkDir dir;
  const struct {
    const char* name;
    std::vector<std::string> inputs;
    const char* out_dir;
    std::vector<std::pair<std::string, std::string>> jobs;  // input, folder of its files
  } cases[] = {
      {"beside their inputs",
       {"a/wall.dat", "b/wall.dat", "wall.dat"},
       "",
       {{"a/wall.dat", "a"}, {"b/wall.dat", "b"}, {"wall.dat", "."}}},
      {"one stem twice in one folder",
       {"a/wall.dat", "a/wall.txt"},
       "",
       {{"a/wall.dat", "a"}, {"a/wall.txt", "a/wall-2"}}},
      {"under -o, a folder per stem; an input's own stem is never taken",
       {"a/wall.dat", "b/wall.dat", "b/wall-2.dat", "c/wall.dat"},
       "out",
       {{"a/wall.dat", "out/wall"},
        {"b/wall.dat", "out/wall-3"},
        {"b/wall-2.dat", "out/wall-2"},
        {"c/wall.dat", "out/wall-4"}}},
      {"a file named twice",
       {"a/wall.dat", "b/../a/wall.dat", "./a/wall.dat"},
       "out",
       {{"a/wall.dat", "out/wall"}}},
  };
  for (const auto& c : cases) {
    std::vector<std::pair<std::string, std::string>> jobs;
    for (const Job& j : job_list(c.inputs, c.out_dir)) jobs.push_back({j.input, j.out_dir});
    EXPECT_EQ(jobs, c.jobs) << c.name;
  }
}

TEST(BatchJobs, FoldersAndListFilesNameTheirInputs) {
  ScopedWorkDir dir;
  fs::create_directories("walls/deeper");
  for (const char* name : {"walls/b.dat", "walls/a.dat", "walls/c.txt", "walls/deeper/d.dat"}) {
    write_file(name, "");
  }
  write_file("list.txt", "walls/c.txt\r\n\n   \nwalls\nmissing.dat\n");
  std::vector<std::string> inputs;
  std::ostringstream err;
  EXPECT_TRUE(add_inputs("walls", inputs, err));
  EXPECT_TRUE(add_inputs("@list.txt", inputs, err));
  EXPECT_TRUE(add_inputs("x.dat", inputs, err));
  EXPECT_EQ(inputs, (std::vector<std::string>{"walls/a.dat", "walls/b.dat", "walls/c.txt",
                                              "walls/a.dat", "walls/b.dat", "missing.dat",
                                              "x.dat"}));
  EXPECT_FALSE(add_inputs("@nolist.txt", inputs, err));
  EXPECT_EQ(err.str(), "korvel: cannot read the list file nolist.txt\n");
}

}  // namespace
}  // namespace korvel::cli
