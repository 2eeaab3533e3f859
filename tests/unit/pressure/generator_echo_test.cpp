// The generator's echo of wall, surcharge and soil data, the single
// surcharge it keeps, and the stop codes that follow the echo.
#include <gtest/gtest.h>

#include <string>

#include "engine/run_stop.h"
#include "pressure/generator_echo.h"
#include "pressure/pressure_layers.h"
#include "support/pressure_harness.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::Ground;

// This runs only the echo, into a fresh OutputUnit, and returns what it wrote.
std::string echo_of(const AnalysisState& state) {
  OutputUnit report;
  echo_generator_input(state, report);
  return report.text();
}

TEST(GeneratorEcho, EnglishWallBlockShowsDepthsInFeetAndWidthsInInches) {
  Ground ground;
  // Units 1 echoes inch input in feet: a free height of 240 in shows as 2.000E+01 FT, dwb 120 in
  // as 10 ft and dwe 300 in as 25 ft.
  ground.units = 1;
  ground.free_height = 240;
  ground.wa = 12;
  ground.wp = 12;
  ground.dwb = 120;
  ground.dwe = 300;
  ground.slope = 10;
  ground.layers = {{4, 240.0, 0.07, 0, 32}, {1, 480.0, 0.065, 10, 0}};
  auto state = testing::pressure_state(ground);
  // This must run before the echo, because the soil rows list pressure layers rather than input
  // layers. The water table at 120 in splits the first 240 in layer into two 10 ft rows at ZTOP 0
  // and 10, and the second input layer becomes one 20 ft row at ZTOP 20.
  build_pressure_layers(state->soil, 1, state->generator);
  const std::string expected =
      "\n\n\n      **************************************************\n"
      "      *                WALL INFORMATION                *\n"
      "      **************************************************\n"
      "\n\n"
      "      FREE HEIGHT OF WALL                    =  2.000E+01 FT\n"
      "      WIDTH FOR EARTH PRESSURE, WA           =  1.200E+01 IN\n"
      "      WIDTH FOR SOIL RESISTANCE, WP          =  1.200E+01 IN\n"
      "      DEPTH TO THE WATER TABLE AT BACKFILL   =  1.000E+01 FT\n"
      "      DEPTH TO THE WATER TABLE AT EXCAVATION =  2.500E+01 FT\n"
      "      UNIT WEIGHT OF WATER                   =  3.600E-02 LBS/IN**3\n"
      "      SLOPE OF THE BACKFILL (deg.)           =  1.000E+01\n"
      "      SLOPE OF THE EXCAVATION GROUND (deg.)  =  0.000E+00\n"
      "      MODIFICATION FOR ACTIVE EARTH PRESSURE =  1.000E+00\n"
      "\n\n\n"
      "      **************************************************\n"
      "      *              SURCHARGE INFORMATION             *\n"
      "      **************************************************\n"
      "\n\n"
      "      UNIFORM SURFACE PRESSURE     = 0.000E+00 LBS/IN**2\n"
      "\n\n"
      "      **************************************************\n"
      "      *                SOIL INFORMATION                *\n"
      "      **************************************************\n"
      "\n\n"
      "                TOTAL   COHESION/       TOTAL UNIT\n"
      "       LAYER  THICKNESS STRENGTH    PHI   WEIGHT   DRAINED  ZTOP\n"
      "       NO.      FT        PSI       DEG     PCI     T OR F   FT\n"
      "         1     10.0       0.0      32.0    0.070     T      0.00\n"
      "         2     10.0       0.0      32.0    0.070     T     10.00\n"
      "         3     20.0      10.0       0.0    0.065     F     20.00\n";
  EXPECT_EQ(echo_of(*state), expected);
}

TEST(GeneratorEcho, SurchargeLinesOfEachTypeAndTheOneKept) {
  Ground ground;
  ground.q = 12;
  // The fields run type, load, horizontal distance, width, vertical distance and factor, as the
  // echoed blocks show. Type 5 is the only one that is not echoed.
  ground.surcharges = {{3, 20, 2.5, 1.0, 0.0, 1.0}, {5, 7, 9, 9, 9, 9}, {1, 100, 1.5, 0, 0.5, 0.8}};
  ground.layers = {{4, 10.0}};
  auto state = testing::pressure_state(ground);
  const std::string echo = echo_of(*state);
  const std::string point_block =
      "\n      SURCHARGE LOADING NO.        =          3\n"
      "      POINT LOAD                   =  0.100E+03  KN\n"
      "      HORIZONTAL DISTANCE BETWEEN  =  0.150E+01  M\n"
      "      THE WALL AND SURCHARGE         \n"
      "      VERTICAL DISTANCE BETWEEN    =  0.500E+00  M\n"
      "      THE WALL AND SURCHARGE         \n"
      "      FACTOR FOR SURCHARGE LOAD    =  0.800E+00\n\n";
  const std::string strip_block =
      "\n      SURCHARGE LOADING NO.        =          1\n"
      "      STRIP LOAD                   =  0.200E+02  KN/ M**2\n"
      "      WIDTH OF THE STRIP LOAD      =  0.100E+01  M\n"
      "      HORIZONTAL DISTANCE BETWEEN  =  0.250E+01  M\n"
      "      WALL AND MIDDLE OF STRIP WIDTH          \n"
      "      VERTICAL DISTANCE BETWEEN    =  0.000E+00  M\n"
      "      THE WALL AND SURCHARGE         \n"
      "      FACTOR FOR SURCHARGE LOAD    =  0.100E+01\n\n";
  // Each block is numbered by its place in the list, so the strip is 1 and the point load 3. The
  // blocks follow the uniform pressure in list order.
  EXPECT_NE(echo.find("      UNIFORM SURFACE PRESSURE     = 1.200E+01  KN/ M**2\n" + strip_block +
                      point_block),
            std::string::npos)
      << echo;
  EXPECT_EQ(echo.find("NO.        =          2"), std::string::npos);  // type 5 is not listed

  PressureGenerator& g = state->generator;
  // This value is preset so the test can see take_last_listed_surcharge overwrite it.
  g.strip_width = 4;
  // The last listed surcharge, the point load, is kept and the strip and line loads are zeroed.
  // The width comes from the strip listed before it.
  take_last_listed_surcharge(state->soil, g);
  EXPECT_EQ(g.point_load, 100.0);  // without its factor
  EXPECT_EQ(g.x, 1.5);
  EXPECT_EQ(g.strip_load, 0.0);
  EXPECT_EQ(g.line_load, 0.0);
  EXPECT_EQ(g.strip_width, 1.0);   // the width of the strip listed before it
}

TEST(GeneratorEcho, LineLoadBlock) {
  Ground ground;
  ground.units = 1;
  // Type 2 with English units echoes its load of 50 in LBS/IN.
  ground.surcharges = {{2, 50, 24, 0, 0, 1}};
  ground.layers = {{4, 100.0, 0.07, 0, 30}};
  auto state = testing::pressure_state(ground);
  EXPECT_NE(echo_of(*state).find("      LINE LOAD                    =  0.500E+02 LBS/IN\n"),
            std::string::npos);
}

struct StopCase {
  const char* name;
  Ground ground;
  int code;
};

// The stops come after the echo: the report ends with the soil rows and
// nothing is written after them.
TEST(GeneratorEcho, StopCodesAfterTheEcho) {
  // In deep, the only layer ends at 10, above a free height of 12. In many, twenty layers of unit
  // thickness and a water table at 7.5 give code 2. Both uses many's layers with a free height of
  // 30, below the deepest bottom of 20, and gets code 1, so the excavation check runs first.
  Ground deep;
  deep.free_height = 12;
  deep.layers = {{4, 10.0}};
  Ground many;
  many.ni = 100;
  many.free_height = 2.5;
  many.dwb = 7.5;
  for (int i = 1; i <= 20; ++i) many.layers.push_back({4, double(i)});
  Ground both = many;
  both.free_height = 30;
  const StopCase cases[] = {
      {"no layer starts at H", deep, 1},
      {"more than 21 pressure layers", many, 2},
      {"both: the excavation check first", both, 1},
  };
  for (const StopCase& c : cases) {
    auto state = testing::pressure_state(c.ground);
    Units io;
    OutputUnit file;
    // The code stays 0 when no StopCode is thrown, which fails the check in every case.
    int code = 0;
    try {
      generate_earth_pressure(*state, io, file);
    } catch (const StopCode& stop) {
      code = stop.code;
    }
    EXPECT_EQ(code, c.code) << c.name;
    const std::vector<std::string> last = testing::last_nonblank_lines(io.report.text(), 1);
    ASSERT_EQ(last.size(), 1u) << c.name;
    // The last soil row: 7 blanks and the layer number in I3.
    const std::string number = std::to_string(state->generator.nsub);
    EXPECT_EQ(last[0].substr(0, 10), std::string(10 - number.size(), ' ') + number) << c.name;
    // A stopped run writes nothing to the generated file.
    EXPECT_EQ(file.text(), "") << c.name;
  }
}

}  // namespace
}  // namespace korvel
