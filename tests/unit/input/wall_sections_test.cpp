// Reading and echo of the wall sections; expected lines assembled from the
// report layouts by hand.
#include "input/wall_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::last_nonblank_lines;
using testing::new_state;

// Each test gets a fresh AnalysisState together with the input and report streams that the reader
// uses.
struct Reading {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
};

// Set the control values before read_wall_sections, which takes the counts, ni and h from
// state->control.
void start(Reading& r, int walls, int sections, std::string input) {
  set_unit_labels(r.state->labels, kEnglishUnits);
  // Control record 2 comes first: a 30 ft wall of 60 increments of 6 in.
  r.state->control.unit_system = kEnglishUnits;
  r.state->control.ni = 60;
  r.state->control.h = 6.0;
  r.state->control.n_wall_sections = walls;
  r.state->control.n_cross_sections = sections;
  r.io.input.set_text(std::move(input));
}

TEST(ReadWallSections, EchoesEachSectionWithItsDepthsInFeet) {
  Reading r;
  // A comma may separate values and a slash ends the record, so "ignored" is never read. NEXT
  // checks that exactly two records were taken.
  start(r, 2, 2, "0 12.5 1\n12.5, 30 2 / ignored\nNEXT\n");
  // The function returns true when wall sections were read.
  EXPECT_TRUE(read_wall_sections(*r.state, r.io));
  const std::string b = "     ";
  const std::string expected =
      "\n" + b + "* WALL SECTIONS *\n" +
      "\n" + b + "  SECT" + std::string(9, ' ') + " TOP " + std::string(7, ' ') + "BOTTOM" +
      std::string(5, ' ') + "SECTION\n" +
      b + "      " + std::string(9, ' ') + " " + "FT" + std::string(12, ' ') + "FT\n" +
      // Write blanks 5, int(5), blank, real(14) twice, blanks 3, int(5), End line.
      b + "    1" + " " + "       0.00000" + "       12.5000" + "   " + "    1" + " \n" +
      b + "    2" + " " + "       12.5000" + "       30.0000" + "   " + "    2" + " \n" + " \n";
  EXPECT_EQ(r.io.report.text(), expected);
  EXPECT_EQ(r.state->wall.sections[2].bottom, 30.0);
  EXPECT_EQ(r.state->wall.sections[2].cross_section, 2);
  std::string_view next;
  ASSERT_TRUE(r.io.input.take_line(next));
  EXPECT_EQ(next, "NEXT");
}

TEST(ReadWallSections, NoWallSectionWritesABlankLineAndReadsNothing) {
  Reading r;
  start(r, 0, 1, "NEXT\n");
  // A count of zero returns false, writes only a blank line and a line of 20 blanks, and consumes
  // no input.
  EXPECT_FALSE(read_wall_sections(*r.state, r.io));
  EXPECT_EQ(r.io.report.text(), "\n                    \n");
  EXPECT_EQ(r.io.input.next_line_number(), 1);
}

TEST(ReadWallSections, RejectsCountsAndCrossSectionNumbers) {
  struct Case {
    const char* name;
    int walls, sections;
    std::string input;
    std::string message;  // empty: a silent stop
  };
  // A negative count stops the run with an empty report. Cross section numbers must lie between 1
  // and the section count, so both 0 and 3 are rejected when there are 2.
  const Case cases[] = {
      {"negative count", -1, 1, "", ""},
      {"too many", 21, 1, "",
       "     ERROR -- NUMBER OF WALL SECTIONS IS 21, MORE THAN THE 20 THE ENGINE CAN HOLD"},
      {"cross section above the count", 2, 2, "0 10 1\n10 20 3\n",
       "     ERROR -- WALL SECTION 2: CROSS SECTION 3 DOES NOT EXIST (THE PROBLEM HAS 2)"},
      {"cross section 0", 1, 2, "0 10 0\n",
       "     ERROR -- WALL SECTION 1: CROSS SECTION 0 DOES NOT EXIST (THE PROBLEM HAS 2)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reading r;
    start(r, c.walls, c.sections, c.input);
    EXPECT_THROW(read_wall_sections(*r.state, r.io), RunStop);
    if (c.message.empty()) {
      EXPECT_EQ(r.io.report.text(), "");
    } else {
      EXPECT_EQ(last_nonblank_lines(r.io.report.text(), 1), std::vector<std::string>{c.message});
    }
  }
}

}  // namespace
}  // namespace korvel
