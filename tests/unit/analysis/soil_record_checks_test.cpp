// Wall, water and soil records that describe no real wall are rejected with
// the input line and the value; the values next to them still run. Every
// run case is an example input with one line changed; then which layers
// the generated curves need a strength of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/soil_record_checks.h"
#include "support/example_input.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

struct OneChange {
  const char* name;
  const char* example;
  int line;                // 1-based line of the example that is replaced
  const char* replacement;
  const char* message;     // the report line that ends the run; empty: the run completes
};

void expect_outcome(const OneChange& c) {
  const std::string text = testing::example(c.example);
  const std::string changed = testing::edited(text, {{c.line, c.replacement}});
  ASSERT_NE(changed, text) << c.name << ": the change must change the input";
  const testing::RunResult r = testing::run_text(changed);
  if (std::string(c.message).empty()) {
    EXPECT_EQ(r.status, RunStatus::completed) << c.name << "\n" << r.report;
    EXPECT_EQ(r.report.find("ERROR"), std::string::npos) << c.name;
    return;
  }
  EXPECT_EQ(r.status, RunStatus::input_error) << c.name;
  const std::vector<std::string> tail = testing::last_nonblank_lines(r.report, 2);
  ASSERT_EQ(tail.size(), 2u) << c.name;
  EXPECT_EQ(tail[0], c.message) << c.name;
  EXPECT_EQ(tail[1], "     END OF ANALYSIS") << c.name;
}

// tieback_sand_rock (SI, NI = 88, H = 0.125 m: tip at 11 m, generated earth
// pressure and p-y curves on a continuous wall): line 15 wall and water, 18
// soil record, 19 to 21 sand to 9 m, 22 to 24 weak rock to 20 m.
// soft_clay_cantilever (English, tip 360 in, both generators): line 18 soft
// clay to 480 in, 19 its top set. braced_clay (English, tip 480 in,
// apparent pressure, user curves): line 20 soft clay to 540 in, 21 its top.
constexpr OneChange kRejected[] = {
    {"backfill water above the top", "tieback_sand_rock", 15,
     "7.0 1.0 1.0 -1.0 7.0 1.0 0 0.0 0.0",
     "     ERROR -- INPUT LINE 15: DEPTH TO THE WATER TABLE AT BACKFILL IS -1.000E+00: DEPTHS "
     "ARE MEASURED DOWN FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE"},
    {"backfill water far above the top", "tieback_sand_rock", 15,
     "7.0 1.0 1.0 -1.0E3 7.0 1.0 0 0.0 0.0",
     "     ERROR -- INPUT LINE 15: DEPTH TO THE WATER TABLE AT BACKFILL IS -1.000E+03: DEPTHS "
     "ARE MEASURED DOWN FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE"},
    {"excavation water above the top", "tieback_sand_rock", 15,
     "7.0 1.0 1.0 4.0 -0.5 1.0 0 0.0 0.0",
     "     ERROR -- INPUT LINE 15: DEPTH TO THE WATER TABLE AT EXCAVATION IS -5.000E-01: DEPTHS "
     "ARE MEASURED DOWN FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE"},
    {"excavation above the top", "tieback_sand_rock", 15, "-7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 0.0",
     "     ERROR -- INPUT LINE 15: FREE HEIGHT OF WALL IS -7.000E+00: DEPTHS ARE MEASURED DOWN "
     "FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE"},
    {"sand at 90 degrees", "tieback_sand_rock", 20, "19.0 0.0 90.0 0.0 16300.0 0.0",
     "     ERROR -- INPUT LINE 20: FRICTION ANGLE AT THE TOP OF SOIL LAYER 1 (SAND) MUST BE "
     "GREATER THAN 0 AND LESS THAN 90 DEGREES, FOUND 9.000E+01"},
    {"sand at 0 degrees at its bottom", "tieback_sand_rock", 21, "19.0 0.0 0.0 0.0 16300.0 0.0",
     "     ERROR -- INPUT LINE 21: FRICTION ANGLE AT THE BOTTOM OF SOIL LAYER 1 (SAND) MUST BE "
     "GREATER THAN 0 AND LESS THAN 90 DEGREES, FOUND 0.000E+00"},
    {"sand at a negative angle", "tieback_sand_rock", 20, "19.0 0.0 -32.0 0.0 16300.0 0.0",
     "     ERROR -- INPUT LINE 20: FRICTION ANGLE AT THE TOP OF SOIL LAYER 1 (SAND) MUST BE "
     "GREATER THAN 0 AND LESS THAN 90 DEGREES, FOUND -3.200E+01"},
    // The reading rule and the continuous wall's passive coefficient agree:
    // 89.9 is stopped by the sand generator, 90 no longer slips through.
    {"sand at 89.9 degrees on a continuous wall", "tieback_sand_rock", 20,
     "19.0 0.0 89.9 0.0 16300.0 0.0",
     "     ERROR -- P-Y LAYER 1 (SAND) AT X = 7.010E+00: FRICTION ANGLE 8.961E+01 AND "
     "EXCAVATION SLOPE 0.000E+00 DEGREES GIVE NO PASSIVE COEFFICIENT FOR A CONTINUOUS WALL"},
    {"weak rock at 90 degrees", "tieback_sand_rock", 23, "22.0 1500.0 90.0 0.0005 150000.0 50.0",
     "     ERROR -- INPUT LINE 23: FRICTION ANGLE AT THE TOP OF SOIL LAYER 2 MUST BE AT LEAST 0 "
     "AND LESS THAN 90 DEGREES, FOUND 9.000E+01"},
    {"weak rock at a negative angle", "tieback_sand_rock", 24,
     "22.0 1500.0 -1.0 0.0005 150000.0 50.0",
     "     ERROR -- INPUT LINE 24: FRICTION ANGLE AT THE BOTTOM OF SOIL LAYER 2 MUST BE AT LEAST "
     "0 AND LESS THAN 90 DEGREES, FOUND -1.000E+00"},
    {"sand without weight", "tieback_sand_rock", 20, "0.0 0.0 32.0 0.0 16300.0 0.0",
     "     ERROR -- INPUT LINE 20: UNIT WEIGHT AT THE TOP OF SOIL LAYER 1 MUST BE GREATER THAN "
     "ZERO, FOUND 0.000E+00"},
    {"weak rock of negative weight", "tieback_sand_rock", 24,
     "-22.0 1500.0 0.0 0.0005 150000.0 50.0",
     "     ERROR -- INPUT LINE 24: UNIT WEIGHT AT THE BOTTOM OF SOIL LAYER 2 MUST BE GREATER "
     "THAN ZERO, FOUND -2.200E+01"},
    {"sand of negative cohesion", "tieback_sand_rock", 20, "19.0 -5.0 32.0 0.0 16300.0 0.0",
     "     ERROR -- INPUT LINE 20: STRENGTH AT THE TOP OF SOIL LAYER 1 MUST NOT BE NEGATIVE, "
     "FOUND -5.000E+00"},
    {"weak rock of negative strength", "tieback_sand_rock", 23,
     "22.0 -1500.0 0.0 0.0005 150000.0 50.0",
     "     ERROR -- INPUT LINE 23: STRENGTH AT THE TOP OF SOIL LAYER 2 MUST NOT BE NEGATIVE, "
     "FOUND -1.500E+03"},
    {"weak rock without strength", "tieback_sand_rock", 24, "22.0 0.0 0.0 0.0005 150000.0 50.0",
     "     ERROR -- INPUT LINE 24: STRENGTH AT THE BOTTOM OF SOIL LAYER 2 (SOIL TYPE 7) MUST BE "
     "GREATER THAN ZERO: ITS GENERATED P-Y CURVES ARE PROPORTIONAL TO IT, FOUND 0.000E+00"},
    {"soft clay without strength", "soft_clay_cantilever", 19,
     "0.0665509 0.0 0.0 0.02 0.0 0.0",
     "     ERROR -- INPUT LINE 19: STRENGTH AT THE TOP OF SOIL LAYER 1 (SOIL TYPE 1) MUST BE "
     "GREATER THAN ZERO: ITS GENERATED P-Y CURVES ARE PROPORTIONAL TO IT, FOUND 0.000E+00"},
    {"weak rock ending above the tip", "tieback_sand_rock", 22, "7 10.9",
     "     ERROR -- INPUT LINE 22: THE SOIL PROFILE ENDS AT 1.090E+01, ABOVE THE WALL TIP AT "
     "1.100E+01 (STATION 88): THE GENERATED EARTH PRESSURE NEEDS SOIL DOWN TO THE TIP"},
    // Within half an increment of the tip the pressure reaches the tip
    // station, but the last curve stands 0.01 m higher: 10.94 - 0.01 is
    // less than 87.5 * 0.125 = 10.9375.
    {"profile ending just short for the curves", "tieback_sand_rock", 22, "7 10.94",
     "     ERROR -- INPUT LINE 22: THE SOIL PROFILE ENDS AT 1.094E+01, ABOVE THE WALL TIP AT "
     "1.100E+01 (STATION 88): THE GENERATED P-Y CURVES NEED SOIL DOWN TO THE TIP"},
    {"soil layer count one too low", "tieback_sand_rock", 18, "1 1 0",
     "     ERROR -- INPUT LINE 19: THE SOIL PROFILE ENDS AT 9.000E+00, ABOVE THE WALL TIP AT "
     "1.100E+01 (STATION 88): THE GENERATED EARTH PRESSURE NEEDS SOIL DOWN TO THE TIP"},
    {"soil depth typed in feet", "soft_clay_cantilever", 18, "1 40.0",
     "     ERROR -- INPUT LINE 18: THE SOIL PROFILE ENDS AT 4.000E+01, ABOVE THE WALL TIP AT "
     "3.600E+02 (STATION 60): THE GENERATED EARTH PRESSURE NEEDS SOIL DOWN TO THE TIP"},
    {"soil depth in feet under an apparent diagram", "braced_clay", 20, "1 45.0",
     "     ERROR -- INPUT LINE 20: THE SOIL PROFILE ENDS AT 4.500E+01, ABOVE THE WALL TIP AT "
     "4.800E+02 (STATION 80): THE GENERATED EARTH PRESSURE NEEDS SOIL DOWN TO THE TIP"},
};

TEST(SoilRecordChecks, ValuesNoRealWallCanHaveAreRejectedWithTheirLine) {
  for (const OneChange& c : kRejected) expect_outcome(c);
}

// The values at the edge of each rule still describe a real wall.
constexpr OneChange kAccepted[] = {
    {"backfill water at the surface", "tieback_sand_rock", 15,
     "7.0 1.0 1.0 0.0 7.0 1.0 0 0.0 0.0", ""},
    {"excavation water at the top", "tieback_sand_rock", 15, "7.0 1.0 1.0 4.0 0.0 1.0 0 0.0 0.0",
     ""},
    {"profile ending within the tip station's reach", "tieback_sand_rock", 22, "7 10.95", ""},
    {"weak rock at 89 degrees for its earth pressure", "tieback_sand_rock", 23,
     "22.0 1500.0 89.0 0.0005 150000.0 50.0", ""},
    // Under user curves the clay's strength is only its cohesion.
    {"clay without strength under user curves", "braced_clay", 21,
     "0.0636574 0.0 0.0 0.02 0.0 0.273", ""},
};

TEST(SoilRecordChecks, ValuesAtTheEdgeOfEachRuleStillRun) {
  for (const OneChange& c : kAccepted) expect_outcome(c);
}

// Which layers' generated curves need a strength: a wall of 40 increments of
// 0.25 m (tip 10 m, generation depth limit 10.5 m), free height 4 m.
TEST(SoilRecordChecks, StrengthIsNeededWhereGeneratedCurvesScaleWithIt) {
  struct Case {
    const char* name;
    int py_option;
    int type;
    double top, bottom;
    bool needed;
  };
  constexpr Case cases[] = {
      {"soft clay across the excavation", 2, 1, 0.0, 6.0, true},
      {"stiff clay below the excavation", 2, 3, 6.0, 9.0, true},
      {"rock across the depth limit", 2, 6, 9.0, 20.0, true},
      {"weak rock just above the depth limit", 2, 7, 10.49, 20.0, true},
      {"weak rock from the depth limit down", 2, 7, 10.5, 20.0, false},
      {"clay ending at the excavation", 2, 1, 0.0, 4.0, false},
      {"sand below the excavation", 2, 4, 4.0, 9.0, false},
      {"silt below the excavation", 2, 5, 4.0, 9.0, false},
      {"clay under user curves", 1, 1, 4.0, 9.0, false},
  };
  Control control;
  control.ni = 40;
  control.h = 0.25;
  SoilProfile soil;
  soil.free_height = 4.0;
  for (const Case& c : cases) {
    control.py_option = c.py_option;
    EXPECT_EQ(curves_need_strength(control, soil, c.type, c.top, c.bottom), c.needed) << c.name;
  }
}

}  // namespace
}  // namespace korvel
