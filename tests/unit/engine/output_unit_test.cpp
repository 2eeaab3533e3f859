// Output units: free-format records, the pending line, and file connection.
#include "engine/output_unit.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace korvel {
namespace {

// Reads the whole file in binary mode, so line ends are compared byte for byte with the expected
// text.
std::string file_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(OutputUnit, FreeFormatValuesAreBlankSeparatedAndReadBackExactly) {
  OutputUnit unit;
  // Each record starts with a blank and separates values by blanks; reals are written with the
  // fewest digits that read back as the same double, so 0.1 + 0.2 shows as 0.30000000000000004 and
  // 1.0e20 as 1e+20.
  unit.free_record({1.0, 0.1 + 0.2, -2.5e-7, 1.0e20});
  unit.free_record_ints({0, -12, 4096});
  // free_int and free_real add to the pending line without ending it, so the line stays open until
  // end_line.
  unit.free_int(3);
  unit.free_real(0.5);
  EXPECT_TRUE(unit.line_open());
  unit.end_line();
  // An empty record still ends a line, giving the final "\n".
  unit.free_record({});
  EXPECT_EQ(unit.text(),
            " 1 0.30000000000000004 -2.5e-07 1e+20\n"
            " 0 -12 4096\n"
            " 3 0.5\n"
            "\n");
}

TEST(OutputUnit, FileReceivesEverythingAtCloseIncludingThePendingLine) {
  const std::string path = testing::TempDir() + "korvel_output_unit_small.txt";
  {
    // Earlier contents are written first so the expected text shows that open replaces the file
    // rather than appending to it.
    std::ofstream old(path);
    old << "old contents that must disappear\n";
  }
  OutputUnit unit;
  ASSERT_TRUE(unit.open(path));
  EXPECT_TRUE(unit.is_file());
  unit.line() += "first";
  unit.end_line();
  unit.line() += "pending";
  // The text is marked as an open line, so close must end it with its own newline.
  unit.set_line_open(true);
  unit.close();
  EXPECT_FALSE(unit.is_file());
  EXPECT_EQ(file_text(path), "first\npending\n");
  std::remove(path.c_str());
}

TEST(OutputUnit, LargeOutputReachesTheFileBeforeClose) {
  const std::string path = testing::TempDir() + "korvel_output_unit_large.txt";
  const std::string row(99, 'x');
  OutputUnit unit;
  ASSERT_TRUE(unit.open(path));
  // 2000 rows of 99 characters plus a newline make 200000 bytes; the unit's text stays below that
  // and the file already has bytes before close, so output is passed to the file while writing.
  for (int i = 0; i < 2000; ++i) {
    unit.line() += row;
    unit.end_line();
  }
  EXPECT_LT(unit.text().size(), 2000u * 100u);
  EXPECT_GT(file_text(path).size(), 0u);
  unit.close();
  const std::string all = file_text(path);
  EXPECT_EQ(all.size(), 2000u * 100u);
  EXPECT_EQ(all.substr(0, 100), row + "\n");
  std::remove(path.c_str());
}

TEST(OutputUnit, UnopenableFileDiscardsWrites) {
  OutputUnit unit;
  // The directory does not exist, so open fails; later writes reach neither the text nor a file.
  EXPECT_FALSE(unit.open(testing::TempDir() + "no_such_directory/korvel.txt"));
  EXPECT_FALSE(unit.is_file());
  unit.free_record({1.0});
  EXPECT_EQ(unit.text(), "");
  unit.line() += "lost";
  unit.close();
  EXPECT_EQ(unit.text(), "");
}

}  // namespace
}  // namespace korvel
