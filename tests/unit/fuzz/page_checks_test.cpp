// The checks the tools' fuzz target makes on the page and the tables: each
// fault of a small page or table is found, and a sound one passes.
#include "page_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel::fuzz {
namespace {

TEST(PageChecks, HtmlFaults) {
  const std::string head = "<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><style>a { b: c; }"
                           "</style></head><body>";
  const std::string tail = "</body></html>\n";
  // Each fault names where the walk stopped: `at` bytes into the body.
  const struct {
    std::string body;
    const char* fault;  // empty: sound
    std::size_t at;
  } cases[] = {
      {"<p>a &amp; b &#39; &#x2212;</p><svg><line x1=\"1\"/></svg>", "", 0},
      {"<p>a & b</p>", "a bare '&' at byte ", 5},
      {"<p>a < b</p>", "a tag without a name at byte ", 6},
      {"<p>a > b</p>", "a bare '>' at byte ", 5},
      {"<p><b>x</p></b>", "</p> out of order at byte ", 10},
      {"<p>x", "</body> out of order at byte ", 10},
      {"<p title=x>y</p>", "an unquoted value at byte ", 9},
      {"<p title=\"a<b\">y</p>", "a bare '<' at byte ", 11},
      {"<p>\x01</p>", "control character 1 at byte ", 3},
      {"<p", "a malformed attribute at byte ", 2},
  };
  for (const auto& c : cases) {
    const std::string fault = *c.fault ? c.fault + std::to_string(head.size() + c.at) : "";
    EXPECT_EQ(html_fault(head + c.body + tail), fault) << c.body;
  }
  EXPECT_EQ(html_fault(head + "<p>\xC3\x28</p>" + tail), "not valid UTF-8");
  EXPECT_EQ(html_fault(head + "<p>x</p>"), "<body> never closed");
  EXPECT_EQ(html_fault("<style>a < b</style>"), "a '<' in raw text at byte 7");
}

TEST(PageChecks, CsvFaults) {
  const struct {
    std::string table;
    const char* fault;  // empty: sound
  } cases[] = {
      {"a,b,c\n1,\"x, \"\"y\"\"\",3\n,,\n", ""},
      {"", ""},
      {"a,b\n1,2,3\n", "row 2 has 3 cells, not 2"},
      {"a,b\n1,2", "the last line has no line end"},
      {"a,b\n\"1,2\n", "a quoted cell never closes"},
      {"a,b\n\"1\"x,2\n", "text after a closing quote on row 2"},
      {"a,b\n1\"x,2\n", "a quote inside an unquoted cell on row 2"},
      {"a,b\n\xFF,2\n", "not valid UTF-8"},
  };
  for (const auto& c : cases) EXPECT_EQ(csv_fault(c.table), c.fault) << c.table;
}

}  // namespace
}  // namespace korvel::fuzz
