// Inputs the generators once turned into a rejected run or a silent wrong
// wall, each made from an example by one change, run whole: the expected
// outcome is a rejection with its message and input line, or a closed
// analysis whose results agree with an independent expectation (a hand
// pressure, the unchanged example, the same input written another way).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel {
namespace {

std::string example(const std::string& name) {
  return testing::read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name +
                            ".dat");
}

using Change = std::pair<std::string, std::string>;  // first occurrence of `from` becomes `to`

std::string changed(std::string text, const std::vector<Change>& changes) {
  for (const auto& [from, to] : changes) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
  }
  return text;
}

// The example's layered cantilever with stations every 0.05 m down to a tip
// at `length` (its user curves moved to the same depths), without the strip
// surcharge and with the excavation-side water table below the tip, so that
// below the excavation the pressure on the wall is the Rankine active
// pressure held at its excavation-level value plus the water pressure from
// the backfill water table: the station loads have a closed form.
std::string layered_cantilever_at_5cm(int ni, const std::string& length) {
  std::vector<Change> changes = {
      {"48 0.25 1.0 0.00001 5.0 1.0 12.0 100",
       std::to_string(ni) + " 0.05 1.0 0.00001 5.0 1.0 " + length + " 100"},
      {"0.0 12.0 1 ", "0.0 " + length + " 1 "},
      {"5.0 1.0 1.0 2.0 6.0 1.0 1", "5.0 1.0 1.0 2.0 20.0 1.0 1"},
      {"1                        ! surcharge lines\n3 20.0 2000.0 2000.0 0.0 1.0", "0"}};
  for (int station = 20; station <= 48; station += 4) {
    changes.push_back({"\n" + std::to_string(station) + " 9 1.0 1.0",
                       "\n" + std::to_string(5 * station) + " 9 1 1"});
  }
  return changed(example("layered_cantilever"), changes);
}

// Half a unit of the third significant digit: the rounding of a value in
// the generated earth pressure file.
double three_digit_rounding(double x) {
  return 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(x))) - 2);
}

// Pressure on the wall below the excavation (5 m), kN/m^2: sigma'v(5) =
// 18*2 + 8.19*1 + 10.19*2 = 64.57; sand to 8 m Ka = tan^2(27.5 deg), clay
// Ka = 1 less 2c = 40; water 9.81 (z - 2).
double hand_pressure_below_excavation(double z) {
  const double sigma = 18 * 2 + (18 - 9.81) * 1 + (20 - 9.81) * 2;
  const double t = std::tan((45 - 35 / 2.0) * std::acos(-1.0) / 180);
  const double active = z <= 8 + 1e-9 ? t * t * sigma : sigma - 2 * 20;
  return active + 9.81 * (z - 2);
}

// The file writes depths to three significant digits: the tip of a 12.15 m
// wall read back as 12.2 m loaded the station below the tip and the run was
// rejected ("NON-ZERO TABLE 4 DATA BEYOND END"); above 10 m two points
// 0.05 m apart read back as one depth. The wall now runs; every station
// below the excavation carries the hand pressure within the file's rounding
// of the value (stations and points coincide, so no interpolation enters);
// and the stations it shares with a 12.0 m wall, whose tip the file holds
// exactly, carry the same loads.
TEST(GeneratorInputs, AWallOf12_15mIn5cmStepsRunsWithTheLoadsOfItsDepths) {
  struct Wall {
    int ni;
    const char* length;
  };
  const Wall walls[] = {{243, "12.15"}, {240, "12.0"}};
  std::vector<double> loads[2];
  for (int w = 0; w < 2; ++w) {
    const Wall& wall = walls[w];
    auto state = testing::new_state();
    const testing::RunResult r =
        testing::run_text(*state, layered_cantilever_at_5cm(wall.ni, wall.length));
    ASSERT_EQ(r.status, RunStatus::completed) << wall.length << "\n" << r.report;
    EXPECT_EQ(state->frame.analysis_end, ProblemEnd::closed) << wall.length;
    ASSERT_GT(state->results.rows, 0) << wall.length;
    EXPECT_EQ(state->pressure.depth[state->pressure.m], wall.ni * 0.05) << wall.length;
    for (int k = 101; k <= wall.ni; ++k) {
      const double z = k * 0.05;
      const double expected = hand_pressure_below_excavation(z);
      const double per_area = state->stations.q[k] / 0.05;
      EXPECT_LE(std::fabs(per_area - expected), three_digit_rounding(expected) + 1e-6)
          << wall.length << " m wall, station " << k << " at " << z << " m: " << per_area
          << " against " << expected;
    }
    for (int k = 0; k <= wall.ni + 3; ++k) loads[w].push_back(state->stations.q[k]);
    EXPECT_EQ(state->stations.q[wall.ni + 1], 0.0) << wall.length;
  }
  for (std::size_t k = 0; k <= 240; ++k) {
    EXPECT_NEAR(loads[0][k], loads[1][k], three_digit_rounding(130) * 0.05) << "station " << k;
  }
}

// What a closed run is compared with.
enum class Against {
  nothing,
  same_results,      // the reference input gives the same wall
  more_deflection,   // the reference input's wall deflects less (more resistance)
};

struct InputCase {
  const char* what;
  const std::string* base;
  std::vector<Change> changes;
  std::string message;  // the report's last line before END OF ANALYSIS; empty: closed
  Against against;
  const std::string* reference;  // the input the results are compared with
};

// The largest deflection and moment by size (m, kN-m or in, lb-in).
struct Extremes {
  double deflection = 0, moment = 0;
};

Extremes extremes_of(const AnalysisState& state) {
  Extremes e;
  for (int i = 1; i <= state.results.rows; ++i) {
    const ResultRow& row = state.results.row_data[i];
    if (std::fabs(row.w) > std::fabs(e.deflection)) e.deflection = row.w;
    if (std::fabs(row.moment) > std::fabs(e.moment)) e.moment = row.moment;
  }
  return e;
}

Extremes closed_run(const std::string& input, const char* what) {
  auto state = testing::new_state();
  const testing::RunResult r = testing::run_text(*state, input);
  EXPECT_EQ(r.status, RunStatus::completed) << what << "\n" << r.report;
  EXPECT_EQ(state->frame.analysis_end, ProblemEnd::closed) << what;
  EXPECT_GT(state->results.rows, 0) << what;
  return extremes_of(*state);
}

TEST(GeneratorInputs, EachFaultOfTheGeneratorsIsRejectedOrClosesWithTheRightWall) {
  const std::string sand_rock = example("tieback_sand_rock");
  const std::string soft_clay = example("soft_clay_cantilever");
  const std::string braced = example("braced_clay");
  const std::string layered = example("layered_cantilever");
  const std::string wall_12_15 = layered_cantilever_at_5cm(243, "12.15");

  const std::string sand = "19.0 0.0 32.0 0.0 16300.0 0.0\n19.0 0.0 32.0 0.0 16300.0 0.0\n";
  const std::string clay = "0.0636574 2.7778 0.0 0.02 0.0 0.273\n"
                           "0.0636574 2.7778 0.0 0.02 0.0 0.273\n";
  const std::string clay_no_k = "0.0636574 2.7778 0.0 0.02 0.0 0.0\n"
                                "0.0636574 2.7778 0.0 0.02 0.0 0.0\n";
  const std::string sand_layers =
      "2 1 0                    ! two soil layers, static loading\n4 9.0";
  const std::string sand_wall = "7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 0.0";
  // The braced wall's one soil layer: its count record, bottom and values.
  const std::size_t clay_at = braced.find("1 1 0                    ! soil layers");
  const std::string clay_layer = braced.substr(clay_at, braced.find("40 9 1.0 1.0") - clay_at);
  const std::string strip = "3 20.0 2000.0 2000.0 0.0 1.0";
  const std::string sloping_20 =
      changed(sand_rock, {{sand_wall, "7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 20"}});

  const InputCase cases[] = {
      // The point spacing of the last layer (6.04 m in 121 points) puts the
      // record the count ends at 0.02 m below the tip of 12.15 m.
      {"12.15 m wall, last layer not a whole number of point spacings", &wall_12_15,
       {{"4 8.0 ", "4 8.02 "}, {"1 14.0 ", "1 14.04 "}}, "", Against::nothing, nullptr},
      // 1.4 + 4.3 + 1.3 = 7 + 8.9E-16: the bottom of the third layer is the
      // free height for the p-y layers as for the pressure layers.
      {"sand above the excavation in layers to 1.4, 5.7 and 7.0 m", &sand_rock,
       {{sand_layers, "5 1 0\n4 1.4\n" + sand + "4 5.7\n" + sand + "4 7.0\n" + sand + "4 9.0"}},
       "", Against::same_results, &sand_rock},
      {"ground falling away 20 degrees in front of the sand", &sand_rock,
       {{sand_wall, "7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 20"}}, "", Against::more_deflection, &sand_rock},
      {"excavation slope of -20 degrees", &sand_rock,
       {{sand_wall, "7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 -20"}}, "", Against::same_results, &sloping_20},
      {"excavation slope steeper than the sand", &sand_rock,
       {{sand_wall, "7.0 1.0 1.0 4.0 7.0 1.0 0 0.0 40"}},
       "     ERROR -- INPUT LINE 15: THE SLOPE OF THE EXCAVATION GROUND, 4.000E+01 DEGREES, IS "
       "STEEPER THAN THE FRICTION ANGLE, 3.200E+01 DEGREES, OF P-Y LAYER 1 (SAND) AT X = "
       "7.010E+00", Against::nothing, nullptr},
      {"excavation slope of 95 degrees over soft clay", &soft_clay,
       {{"120.0 12.0 12.0 600.0 600.0 1.0 0 0.0 0.0", "120.0 12.0 12.0 600.0 600.0 1.0 0 0.0 95"}},
       "     ERROR -- INPUT LINE 14: SLOPE OF THE EXCAVATION GROUND IS 9.500E+01 DEGREES; "
       "GENERATED P-Y CURVES NEED LESS THAN 9.000E+01 DEGREES EITHER WAY",
       Against::nothing, nullptr},
      {"option 5, second clay layer above the tip without its coefficient", &braced,
       {{clay_layer, "2 1 0\n1 300.0\n" + clay + "1 540.0\n" + clay_no_k}},
       "     ERROR -- INPUT LINE 24: EARTH PRESSURE OPTION 5 NEEDS THE OPTIONAL EARTH COEFFICIENT "
       "OF SOIL LAYER 2 (SIXTH VALUE AT ITS TOP, ABOVE 1.000E-07; ROCK HAS NONE), FOUND 0.000E+00 "
       "FOR SOIL TYPE 1", Against::nothing, nullptr},
      {"option 5, rock above the tip", &braced,
       {{clay_layer, "2 1 0\n1 300.0\n" + clay + "6 540.0\n" + clay}},
       "     ERROR -- INPUT LINE 24: EARTH PRESSURE OPTION 5 NEEDS THE OPTIONAL EARTH COEFFICIENT "
       "OF SOIL LAYER 2 (SIXTH VALUE AT ITS TOP, ABOVE 1.000E-07; ROCK HAS NONE), FOUND 2.730E-01 "
       "FOR SOIL TYPE 6", Against::nothing, nullptr},
      {"option 5, a layer without coefficient below the tip", &braced,
       {{clay_layer, "2 1 0\n1 480.0\n" + clay + "1 540.0\n" + clay_no_k}}, "",
       Against::same_results, &braced},
      {"strip surcharge of 1E100", &layered, {{strip, "3 1E100 2000.0 2000.0 0.0 1.0"}},
       "     ERROR -- INPUT LINE 17: SURCHARGE LINE 1 PUTS A PRESSURE OF 1.000E+99 OR MORE ON "
       "THE WALL; THE GENERATED EARTH PRESSURE FILE HOLDS SURCHARGE PRESSURES FROM 1.000E-99 TO "
       "5.000E+97 IN SIZE", Against::nothing, nullptr},
      {"strip surcharge of 1E-110", &layered, {{strip, "3 1E-110 2000.0 2000.0 0.0 1.0"}},
       "     ERROR -- INPUT LINE 17: SURCHARGE LINE 1 PUTS A PRESSURE OF LESS THAN 1.000E-99 ON "
       "THE WALL; THE GENERATED EARTH PRESSURE FILE HOLDS SURCHARGE PRESSURES FROM 1.000E-99 TO "
       "5.000E+97 IN SIZE", Against::nothing, nullptr},
  };
  for (const InputCase& c : cases) {
    const std::string input = changed(*c.base, c.changes);
    if (!c.message.empty()) {
      const testing::RunResult r = testing::run_text(input);
      EXPECT_EQ(r.status, RunStatus::input_error) << c.what;
      const std::vector<std::string> last = testing::last_nonblank_lines(r.report, 2);
      ASSERT_EQ(last.size(), 2u) << c.what;
      EXPECT_EQ(last[0], c.message) << c.what;
      EXPECT_EQ(last[1], "     END OF ANALYSIS") << c.what;
      continue;
    }
    const Extremes e = closed_run(input, c.what);
    if (c.against == Against::nothing) continue;
    const Extremes ref = closed_run(*c.reference, c.what);
    if (c.against == Against::same_results) {
      EXPECT_NEAR(e.deflection, ref.deflection, 1e-9 * std::fabs(ref.deflection)) << c.what;
      EXPECT_NEAR(e.moment, ref.moment, 1e-9 * std::fabs(ref.moment)) << c.what;
    } else {
      EXPECT_GT(std::fabs(e.deflection), std::fabs(ref.deflection) * 1.01) << c.what;
      EXPECT_GT(e.deflection * ref.deflection, 0.0) << c.what << ": the same direction";
    }
  }
}

}  // namespace
}  // namespace korvel
