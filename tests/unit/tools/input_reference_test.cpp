// The worked example of the input reference (docs/input.md), run as a user
// would: it must close, print the summary line the reference shows, and at
// the excavation level carry the shear and moment of the earth pressure
// above it, worked by hand.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "support/expect_near_rel.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

// The text of the fenced block between `<!-- NAME:start -->` and
// `<!-- NAME:end -->`.
std::string fenced_block(const std::string& doc, const std::string& name) {
  const std::size_t start = doc.find("<!-- " + name + ":start -->");
  const std::size_t end = doc.find("<!-- " + name + ":end -->");
  if (start == std::string::npos || end == std::string::npos) return {};
  const std::size_t open = doc.find("```text\n", start);
  const std::size_t close = doc.rfind("```", end);
  if (open == std::string::npos || close == std::string::npos || close < open) return {};
  return doc.substr(open + 8, close - open - 8);
}

// The station CSV row of `station` in stage 1, as numbers.
std::vector<double> station_row(const std::string& csv, int station) {
  std::istringstream in(csv);
  std::string line;
  const std::string key = "1," + std::to_string(station) + ",";
  while (std::getline(in, line)) {
    if (!line.starts_with(key)) continue;
    std::vector<double> values;
    std::istringstream cells(line);
    std::string cell;
    while (std::getline(cells, cell, ',')) values.push_back(std::strtod(cell.c_str(), nullptr));
    return values;
  }
  return {};
}

TEST(InputReference, WorkedExampleRunsAsDocumented) {
  const std::string doc = read_file(std::string(KORVEL_SOURCE_DIR) + "/docs/input.md");
  const std::string input = fenced_block(doc, "worked-example");
  const std::string summary = fenced_block(doc, "worked-example-summary");
  ASSERT_FALSE(input.empty());
  ASSERT_FALSE(summary.empty());
  ScopedWorkDir dir;
  write_file("worked.dat", input);
  const std::string command = std::string(KORVEL_CLI_PATH) + " worked.dat >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << read_file("cli.err");
  EXPECT_EQ(read_file("cli.out").substr(0, summary.size()), summary);

  // Station 16 stands at the excavation, 4 m down. Above it the pressure
  // times width grows from 0 to 30 kN/m: resultant 1/2 * 30 * 4 = 60 kN,
  // acting 4/3 m above, so the moment there is 80 kN-m. The station loads
  // sum the pressure at whole stations, H^2 * sum (30k/16)(16-k) = 79.69
  // kN-m, 0.4 % under the integral.
  const std::vector<double> row = station_row(read_file("worked_stations.csv"), 16);
  ASSERT_EQ(row.size(), 11u);
  EXPECT_EQ(row[2], 4.0);                              // depth (m)
  expect_near_rel(row[6], 60.0, 1e-4, "shear (kN)");   // column 7: shear
  expect_near_rel(row[5], 80.0, 5e-3, "moment (kN-m)"); // column 6: moment
  expect_near_rel(row[5], 0.0625 * 1.875 * 680, 1e-4, "moment of the station loads");
}

}  // namespace
}  // namespace korvel::testing
