// Free-format reading: separators, records over several lines, the rest of
// a record's last line ignored, slash, null values, repeats, and the error
// line for a value that is not what the record expects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input_unit.h"
#include "engine/output_unit.h"
#include "engine/run_stop.h"
#include "support/allocation_counter.h"
#include "support/scoped_dir.h"

namespace korvel {
namespace {

// Reads records of three reals (starting from 9 9 9) and returns them.
std::vector<std::vector<double>> read_triples(const std::string& text, int records) {
  InputUnit in;
  in.set_text(text);
  std::vector<std::vector<double>> out;
  for (int r = 0; r < records; ++r) {
    std::vector<double> v{9, 9, 9};
    RecordReader rec(in);
    rec.real(v[0], "A").real(v[1], "B").real(v[2], "C");
    out.push_back(v);
  }
  return out;
}

TEST(FreeFormatReader, RecordSemantics) {
  struct Case {
    const char* name;
    const char* text;
    int records;
    std::vector<std::vector<double>> expected;
  };
  const Case cases[] = {
      {"blanks and commas", "1 2,3\n4 ,5 , 6\n", 2, {{1, 2, 3}, {4, 5, 6}}},
      {"record over lines", "1\n2\n3 4\n5 6 7\n", 2, {{1, 2, 3}, {5, 6, 7}}},
      {"rest of line ignored", "1 2 3 99 text\n4 5 6\n", 2, {{1, 2, 3}, {4, 5, 6}}},
      {"slash ends early", "1 / 2 3\n4 5 6\n", 2, {{1, 9, 9}, {4, 5, 6}}},
      {"null values", "1,,3\n,5,6\n", 2, {{1, 9, 3}, {9, 5, 6}}},
      {"repeat count", "3*2.5\n2*,7\n", 2, {{2.5, 2.5, 2.5}, {9, 9, 7}}},
      {"exponent forms", "1.5E2 -2.D-1 .5\n", 1, {{150, -0.2, 0.5}}},
      {"tabs and CRLF", "1\t2\t3\r\n4 5 6\r\n", 2, {{1, 2, 3}, {4, 5, 6}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(read_triples(c.text, c.records), c.expected) << c.name;
  }
}

TEST(FreeFormatReader, TextValues) {
  struct Case {
    const char* line;
    const char* expected;
  };
  const Case cases[] = {
      {"'PZ 27, PER FOOT' rest ignored", "PZ 27, PER FOOT"},
      {"\"PILE 'A'\"", "PILE 'A'"},
      {"'IT''S' x", "IT'S"},
      {"HP14X73 comment", "HP14X73"},
      {"\n\n  W24X55", "W24X55"},  // a record skips empty lines
      {"/ 'NOT READ'", "unchanged"},
  };
  for (const Case& c : cases) {
    InputUnit in;
    in.set_text(std::string(c.line) + "\nNEXT\n");
    std::string value = "unchanged";
    RecordReader(in).text(value, "NAME");
    EXPECT_EQ(value, c.expected) << c.line;
    std::string_view next;
    ASSERT_TRUE(in.take_line(next));
    EXPECT_EQ(next, "NEXT") << c.line;
  }
}

TEST(FreeFormatReader, IntegersAndTextLines) {
  InputUnit in;
  in.set_text("TITLE LINE, with commas\n-12 +7\n");
  std::string_view title;
  ASSERT_TRUE(in.take_line(title));
  EXPECT_EQ(title, "TITLE LINE, with commas");
  int a = 0, b = 0;
  RecordReader(in).integer(a, "A").integer(b, "B");
  EXPECT_EQ(a, -12);
  EXPECT_EQ(b, 7);
  EXPECT_TRUE(in.at_end());
}

TEST(FreeFormatReader, BadValuesNameTheLine) {
  struct Case {
    const char* text;
    bool integer;
    const char* message;
  };
  const Case cases[] = {
      {"1\n\nx3\n", true,
       "     ERROR -- INPUT LINE 3: EXPECTED AN INTEGER (VALUE), FOUND 'x3'"},
      {"1 2.0\n", true, "     ERROR -- INPUT LINE 1: EXPECTED AN INTEGER (VALUE), FOUND '2.0'"},
      {"1 nan\n", false, "     ERROR -- INPUT LINE 1: EXPECTED A NUMBER (VALUE), FOUND 'nan'"},
      {"1 1e999\n", false, "     ERROR -- INPUT LINE 1: EXPECTED A NUMBER (VALUE), FOUND '1e999'"},
      {"1\n", true, "     ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (VALUE), FOUND END OF FILE"},
      {"1 +-10\n", true, "     ERROR -- INPUT LINE 1: EXPECTED AN INTEGER (VALUE), FOUND '+-10'"},
      {"1 a\x01" "b\n", false, "     ERROR -- INPUT LINE 1: EXPECTED A NUMBER (VALUE), FOUND 'a?b'"},
      {"1 99999999999\n", true,
       "     ERROR -- INPUT LINE 1: EXPECTED AN INTEGER (VALUE), FOUND '99999999999'"},
  };
  for (const Case& c : cases) {
    OutputUnit report;
    InputUnit in;
    in.set_report(&report);
    in.set_text(c.text);
    int first = 0, second = 0;
    double real = 0;
    EXPECT_THROW(
        {
          RecordReader rec(in);
          rec.integer(first, "FIRST");
          if (c.integer) {
            rec.integer(second, "VALUE");
          } else {
            rec.real(real, "VALUE");
          }
        },
        RunStop)
        << c.text;
    EXPECT_EQ(report.text(), std::string("\n") + c.message + "\n") << c.text;
  }
}


// The lines of a file read from disk: line ends LF or CR LF, a last line
// without its line end, blank lines, and the numbers the reader gives them.
TEST(FreeFormatReader, LinesOfAFile) {
  struct Case {
    const char* name;
    std::string contents;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"empty file", "", {}},
      {"one blank line", "\n", {""}},
      {"LF and CR LF", "a b\r\n\r\nc\n", {"a b", "", "c"}},
      {"no line end at the end", "a\nb", {"a", "b"}},
  };
  for (const Case& c : cases) {
    testing::ScopedWorkDir dir;
    testing::write_file("input.dat", c.contents);
    InputUnit in;
    EXPECT_TRUE(in.open("input.dat")) << c.name;
    std::vector<std::string> lines;
    std::string_view line;
    while (in.take_line(line)) {
      lines.emplace_back(line);
      EXPECT_EQ(in.next_line_number(), static_cast<int>(lines.size()) + 1) << c.name;
    }
    EXPECT_EQ(lines, c.lines) << c.name;
    EXPECT_TRUE(in.at_end()) << c.name;
  }
  InputUnit missing;
  EXPECT_FALSE(missing.open("no such file.dat"));
  EXPECT_TRUE(missing.at_end());
}

// A file of nothing but line ends is the worst case for a reader that keeps
// something per line: reading it whole, line by line, may ask operator new
// for at most twice the file's size (the text once, plus the stream's small
// buffers), whatever the number of lines.
TEST(FreeFormatReader, MemoryStaysInProportionToTheFile) {
  constexpr std::size_t kLines = 4'000'000;  // 4 MB of blank lines
  testing::ScopedWorkDir dir;
  testing::write_file("blank.dat", std::string(kLines, '\n'));
  const std::size_t before = testing::bytes_allocated();
  {
    InputUnit in;
    ASSERT_TRUE(in.open("blank.dat"));
    std::size_t lines = 0;
    std::string_view line;
    while (in.take_line(line)) ++lines;
    EXPECT_EQ(lines, kLines);
  }
  EXPECT_LE(testing::bytes_allocated() - before, 2 * kLines);
}

}  // namespace
}  // namespace korvel
