// The wall, water, surcharge and soil records: what they fill, the SI
// conversion of surcharge distances, and the input the reader rejects.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analysis/soil_records.h"
#include "engine/run_stop.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

// Holds what one call of the reader left behind, the report text and whether it ended in a
// RunStop, so each test can check both without a try block of its own.
struct ReadResult {
  std::string report;
  bool stopped = false;
};

// Sets the unit system and problem number 3, loads the text into a fresh Units and calls
// read_soil_records; a RunStop is caught and becomes stopped = true, so the report is still
// collected after a rejection.
ReadResult read_records(AnalysisState& state, int unit_system, std::string input) {
  state.control.unit_system = unit_system;
  state.frame.problem_number = 3;
  Units io;
  io.input.set_text(std::move(input));
  ReadResult result;
  try {
    read_soil_records(state, io);
  } catch (const RunStop&) {
    result.stopped = true;
  }
  // The report's text and its line() are joined, so the comparison covers both of them.
  result.report = io.report.text() + io.report.line();
  return result;
}

// Wall and water, single surcharge, one strip surcharge, three layers with
// bottoms 10, 25 and 40.
constexpr const char* kRecords =
    "5.0 1.2 0.8 2.0 6.0 1.1 1 10.0 -5.0\n"
    "10.0 2.0 30.0 4.0 5.0 1.5\n"
    "1\n"
    "3 20.0 1500.0 2000.0 500.0 0.9\n"
    "3 1 50.0\n"
    "4 10.0\n"
    "18 0 30 0 1000 0.3\n"
    "19 0 31 0 1100 0.4\n"
    "1 25.0\n"
    "17 20 0 0.02 0 0\n"
    "17 25 0 0.02 0 0\n"
    "7 40.0\n"
    "22 5000 0 0.0005 200 50\n"
    "22 5000 0 0.0005 200 60\n";

// Unit system 2 is SI. Layer thicknesses come from the bottoms: 10 - 0 = 10, 25 - 10 = 15, 40 - 25
// = 15. Surcharge distances read as 1500 and 500 are divided by 1000 to 1.5 and 0.5.
TEST(SoilRecords, FillTheProfileWithThicknessesFromTheBottoms) {
  auto state = testing::new_state();
  const ReadResult r = read_records(*state, 2, kRecords);
  ASSERT_FALSE(r.stopped) << r.report;
  EXPECT_EQ(r.report, "");
  const SoilProfile& s = state->soil;
  EXPECT_TRUE(s.read);
  EXPECT_EQ(s.read_in_problem, 3);
  EXPECT_DOUBLE_EQ(s.free_height, 5.0);
  EXPECT_DOUBLE_EQ(s.wa, 1.2);
  EXPECT_DOUBLE_EQ(s.width, 1.2);  // the current width starts at WA
  EXPECT_DOUBLE_EQ(s.wp, 0.8);
  EXPECT_DOUBLE_EQ(s.dwb, 2.0);
  EXPECT_DOUBLE_EQ(s.dwe, 6.0);
  EXPECT_DOUBLE_EQ(s.active_factor, 1.1);
  EXPECT_EQ(s.drained, 1);
  EXPECT_DOUBLE_EQ(s.backfill_slope, 10.0);
  EXPECT_DOUBLE_EQ(s.excavation_slope, -5.0);
  EXPECT_DOUBLE_EQ(s.uniform_pressure, 10.0);
  EXPECT_DOUBLE_EQ(s.strip_width, 1.5);
  EXPECT_EQ(s.n_surcharges, 1);
  EXPECT_EQ(s.surcharges[1].type, 3);
  EXPECT_DOUBLE_EQ(s.surcharges[1].magnitude, 20.0);
  EXPECT_DOUBLE_EQ(s.surcharges[1].distance, 1.5);  // mm to m
  EXPECT_DOUBLE_EQ(s.surcharges[1].strip_width, 2.0);
  EXPECT_DOUBLE_EQ(s.surcharges[1].vertical_distance, 0.5);
  EXPECT_DOUBLE_EQ(s.surcharges[1].factor, 0.9);
  EXPECT_EQ(s.n_layers, 3);
  // The line "3 1 50.0" gives the layer count, the loading code and the number of cycles.
  EXPECT_EQ(s.loading, 1);
  EXPECT_DOUBLE_EQ(s.cycles, 50.0);
  const double thickness[] = {10.0, 15.0, 15.0};
  const int type[] = {4, 1, 7};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_DOUBLE_EQ(s.layers[i].thickness, thickness[i - 1]) << "layer " << i;
    EXPECT_EQ(s.layers[i].type, type[i - 1]) << "layer " << i;
  }
  // Each layer line is followed by a top and a bottom property line. Layer 1's top line "18 0 30 0
  // 1000 0.3" has k = 1000 as its fifth number, and its bottom line has 0.4 as its sixth. Layer
  // 3's top line starts with strength 5000.
  EXPECT_DOUBLE_EQ(s.layers[1].top.k, 1000);
  EXPECT_DOUBLE_EQ(s.layers[1].bottom.sixth, 0.4);
  EXPECT_DOUBLE_EQ(s.layers[3].top.strength, 5000);
}

// With unit system 1 (English) the same records keep the surcharge distances as read, 1500 and
// 500, with no conversion.
TEST(SoilRecords, EnglishSurchargeDistancesStayAsRead) {
  auto state = testing::new_state();
  ASSERT_FALSE(read_records(*state, 1, kRecords).stopped);
  EXPECT_DOUBLE_EQ(state->soil.surcharges[1].distance, 1500.0);
  EXPECT_DOUBLE_EQ(state->soil.surcharges[1].vertical_distance, 500.0);
}

std::string surcharge_lines(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += "1 10 1 0 0 1\n";
  return text;
}

// Gives each layer i the type 4 and the bottom i, so the bottoms 1, 2, ... always deepen, followed
// by the two property lines each layer needs.
std::string layer_records(int n) {
  std::string text;
  for (int i = 1; i <= n; ++i) text += "4 " + std::to_string(i) + "\n18 0 30 0 0 0\n18 0 30 0 0 0\n";
  return text;
}

constexpr const char* kWall = "5 1 1 20 20 1 0 0 0\n0 0 0 0 0 0\n";

struct BadCase {
  const char* name;
  std::string input;
  std::string message;  // empty: stops without a message
};

TEST(SoilRecords, RejectTheInputTheTablesCannotHold) {
  const BadCase cases[] = {
      {"21 surcharge lines", std::string(kWall) + "21\n" + surcharge_lines(21),
       "     ERROR -- INPUT LINE 3: NUMBER OF SURCHARGE LINES IS 21, MORE THAN THE 20 THE "
       "ENGINE CAN HOLD"},
      {"21 soil layers", std::string(kWall) + "0\n21 1 0\n" + layer_records(21),
       "     ERROR -- INPUT LINE 4: NUMBER OF SOIL LAYERS IS 21, MORE THAN THE 20 THE ENGINE CAN "
       "HOLD"},
      {"soil type 0", std::string(kWall) + "0\n1 1 0\n0 5\n",
       "     ERROR -- INPUT LINE 5: SOIL TYPE CODE OF SOIL LAYER 1 MUST BE 1 TO 7, FOUND 0"},
      {"soil type 8", std::string(kWall) + "0\n2 1 0\n" + layer_records(1) + "8 5\n",
       "     ERROR -- INPUT LINE 8: SOIL TYPE CODE OF SOIL LAYER 2 MUST BE 1 TO 7, FOUND 8"},
      {"equal bottoms", std::string(kWall) + "0\n2 1 0\n" + layer_records(1) + "4 1.0\n",
       "     ERROR -- INPUT LINE 8: BOTTOM OF SOIL LAYER 2 (1.000E+00) MUST BE DEEPER THAN "
       "1.000E+00"},
      {"first bottom at the top", std::string(kWall) + "0\n1 1 0\n4 0\n",
       "     ERROR -- INPUT LINE 5: BOTTOM OF SOIL LAYER 1 (0.000E+00) MUST BE DEEPER THAN "
       "0.000E+00"},
      {"negative surcharge count", std::string(kWall) + "-1\n", ""},
      {"negative layer count", std::string(kWall) + "0\n-2 1 0\n", ""},
  };
  for (const BadCase& c : cases) {
    auto state = testing::new_state();
    const ReadResult r = read_records(*state, 2, c.input);
    EXPECT_TRUE(r.stopped) << c.name;
    // An empty message means nothing at all may be reported. Otherwise the message must stand
    // alone, with one newline before it and one after.
    EXPECT_EQ(r.report, c.message.empty() ? "" : "\n" + c.message + "\n") << c.name;
    // After any rejection the profile must not be marked as read.
    EXPECT_FALSE(state->soil.read) << c.name;
  }
}

}  // namespace
}  // namespace korvel
