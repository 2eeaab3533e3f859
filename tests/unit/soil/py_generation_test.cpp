// The p-y generation driver: the soil echo on the report, the console line,
// the generated file without p-y layers, the number of cycles, and the
// inputs it rejects, each with its message.
#include "soil/py_generation.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::last_nonblank_lines;
using testing::LayerSpec;
using testing::lines_of;
using testing::new_state;
using testing::set_soil_problem;
using testing::soil_values;

// The report up to the "P-Y CURVES DATA" heading, lines ended with "|".
std::string echo_of(const std::string& report) {
  std::string shown;
  for (const std::string& line : lines_of(report.substr(0, report.find("P-Y CURVES DATA") + 15))) {
    shown += line + "|\n";
  }
  return shown;
}

TEST(GeneratePyCurves, EchoesTheSoilInSIUnits) {
  auto state = new_state();
  // H = 5 m, wall tip 20 m (Lmax 17 m), water table at 8 m; clay over
  // clay, cyclic loading, one p-y modification factor.
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 8);
  state->soil.loading = 0;
  add_soil_layer(*state, {1, 6, soil_values(18, 20, 0, 0.01, 0), soil_values(18, 24, 0, 0.01, 0)});
  add_soil_layer(*state, {9, 30, soil_values(19, 30, 0, 0.005, 0), soil_values(19, 30, 0, 0, 0)});
  state->control.n_py_factors = 1;
  state->stations.py_factors[1] = {6.5, 0.8, 1.2};
  Units io;
  std::ostringstream console;
  io.console = &console;
  generate_py_curves(*state, io);
  EXPECT_EQ(console.str(), " READ SOIL DATA....\n");
  EXPECT_EQ(state->soil.cycles, 100) << "cyclic loading with no number of cycles";
  // Layer 2 (code 9, generated as soft clay) has no soil line and no cyclic
  // line; the water table at 8 m splits it, so the weight table ends with
  // two effective points (19 - 9.81); E50 at Lmax = 17 m below the
  // excavation is 0.005 * (1 - 16/24).
  EXPECT_EQ(echo_of(io.report.text()),
            "|\n"
            "|\n"
            "      **************************************************|\n"
            "      *        SOIL LAYERS AND STRENGTH DATA           *|\n"
            "      **************************************************|\n"
            "|\n"
            "|\n"
            "         X AT THE SURFACE OF EXCAVATION SIDE     =       5.00  M|\n"
            "|\n"
            "         2 LAYER(S) OF SOIL|\n"
            "|\n"
            "         LAYER  1|\n"
            "         THE SOIL IS A SOFT CLAY|\n"
            "                       CYCLIC MODEL|\n"
            "|\n"
            "         LAYER  2|\n"
            "|\n"
            "|\n"
            "         DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH|\n"
            "                            6 POINTS|\n"
            "|\n"
            "                X, M   WEIGHT, KN/ M**3|\n"
            "              5.0000     1.8000E+01|\n"
            "              6.0000     1.8000E+01|\n"
            "              6.0000     1.9000E+01|\n"
            "              8.0000     1.9000E+01|\n"
            "              8.0000     9.1900E+00|\n"
            "             22.0000     9.1900E+00|\n"
            "|\n"
            "|\n"
            "         DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH|\n"
            "                            4 POINTS|\n"
            "|\n"
            "                X, M     S, KN/ M**2      PHI,DEGREE       E50      KPY, KN/ M**3  |\n"
            "                5.00     2.0000E+01          0.000     1.0000E-02     0.0000E+00|\n"
            "                6.00     2.4000E+01          0.000     1.0000E-02     0.0000E+00|\n"
            "                6.00     3.0000E+01          0.000     5.0000E-03     0.0000E+00|\n"
            "               22.00     3.0000E+01          0.000     1.6667E-03     0.0000E+00|\n"
            "|\n"
            "         REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS|\n"
            "                                        |\n"
            "             DEPTH     P-FACTOR     Y-FACTOR        |\n"
            "|\n"
            "               6.50      0.80        1.20|\n"
            "|\n"
            "|\n"
            "        P-Y CURVES DATA|\n");
}

// English units: depths shown in feet, the English labels, and a count of
// ten p-y layers printed in two columns.
TEST(GeneratePyCurves, EchoesTheSoilInEnglishUnits) {
  auto state = new_state();
  // H = 10 ft, ten 2 ft clay layers below it, wall tip 40 ft, water table
  // at 29 ft inside the last layer: 22 weight points.
  set_soil_problem(*state, 1, 40, 12.0, 120.0, 48.0, 12.0, 348);
  add_soil_layer(*state, {1, 120, soil_values(0.07, 5, 0, 0.01, 0), {}});
  for (int l = 1; l <= 10; ++l) {
    const SoilValues v = soil_values(0.07, 5, 0, 0.01, 0);
    add_soil_layer(*state, {1, 120.0 + 24 * l, v, v});
  }
  Units io;
  generate_py_curves(*state, io);
  const auto lines = lines_of(io.report.text());
  struct Case {
    std::size_t line;
    const char* text;
  } cases[] = {
      {7, "         X AT THE SURFACE OF EXCAVATION SIDE     =      10.00 FT"},
      {9, "         10 LAYER(S) OF SOIL"},
      {43, "                           22 POINTS"},
      {45, "                X,FT   WEIGHT,LBS/IN**3"},
      {46, "             10.0000     7.0000E-02"},
      {65, "             29.0000     7.0000E-02"},
      {66, "             29.0000     3.4000E-02"},
      {67, "             30.0000     3.4000E-02"},
      {71, "                           20 POINTS"},
      {73, "                X,FT     S,LBS/IN**2      PHI,DEGREE       E50      KPY,LBS/IN**3  "},
      {74, "               10.00     5.0000E+00          0.000     1.0000E-02     0.0000E+00"},
  };
  for (const Case& c : cases) {
    ASSERT_LT(c.line, lines.size());
    EXPECT_EQ(lines[c.line], c.text) << "line " << c.line;
  }
  EXPECT_EQ(state->py.n_curves, 50);
}

TEST(GeneratePyCurves, NoSoilBelowTheExcavationWritesOnlyTheHeldCurves) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
  const SoilValues v = soil_values(18, 20, 0, 0.01, 0);
  add_soil_layer(*state, {1, 5, v, v});
  state->py.n_held = 1;
  HeldCurve& held = state->py.held[1];
  held.station = 2;
  held.npts = 2;
  held.y[1] = 0;
  held.y[2] = 0.5;
  held.p[1] = 0;
  held.p[2] = -3.25;
  Units io;
  generate_py_curves(*state, io);
  EXPECT_EQ(io.generated_py.text(), " 1\n 2 2\n 1 0 0\n 2 -3.25 0.5\n");
  const auto lines = lines_of(io.report.text());
  EXPECT_EQ(lines[9], "         0 LAYER(S) OF SOIL");
  EXPECT_EQ(lines[13], "                            0 POINTS");
}

// Inputs the generator cannot accept: each stops the run with its message
// as the last line of the report.
TEST(GeneratePyCurves, RejectsWhatTheTablesCannotHold) {
  const SoilValues v = soil_values(18, 20, 0, 0.01, 0);
  struct Case {
    const char* what;
    void (*adjust)(AnalysisState&);
    const char* message;
  } cases[] = {
      {"no soil records in this problem", [](AnalysisState& s) { s.soil.read = false; },
       "     ERROR -- GENERATED P-Y CURVES NEED THE WALL, WATER, SURCHARGE AND SOIL RECORDS, "
       "WHICH THIS PROBLEM DID NOT READ"},
      {"no width for soil resistance", [](AnalysisState& s) { s.soil.wp = 0; },
       "     ERROR -- THE WIDTH FOR SOIL RESISTANCE IS 0.000E+00: GENERATED P-Y CURVES NEED A "
       "POSITIVE WIDTH"},
      {"eleven layers below the excavation",
       [](AnalysisState& s) {
         for (int l = 1; l <= 10; ++l) {
           const SoilValues w = soil_values(18, 20, 0, 0.01, 0);
           testing::add_soil_layer(s, {1, 10.0 + l, w, w});
         }
       },
       "     ERROR -- NUMBER OF SOIL LAYERS BELOW THE DEPTH OF EXCAVATION IS 11, MORE THAN THE "
       "10 THE ENGINE CAN HOLD"},
      {"twenty-one soil layers", [](AnalysisState& s) { s.soil.n_layers = 21; },
       "     ERROR -- NUMBER OF SOIL LAYERS IS 21, MORE THAN THE 20 THE ENGINE CAN HOLD"},
      {"a generated file that cannot be created",
       [](AnalysisState& s) { s.names.generated_py.assign("/nonexistent-dir/curves.pyg"); },
       "     ERROR -- THE GENERATED P-Y CURVE FILE /nonexistent-dir/curves.pyg CANNOT BE "
       "CREATED"},
      {"a p-y layer too thin for its curves",
       [](AnalysisState& s) {
         const SoilValues w = soil_values(18, 20, 0, 0.01, 0);
         testing::add_soil_layer(s, {1, 10.03, w, w});
       },
       "     ERROR -- P-Y LAYER 2 IS 3.000E-02 THICK BELOW THE EXCAVATION, LESS THAN FOUR TIMES "
       "THE CURVE END OFFSET OF 1.000E-02 THAT ITS FIVE CURVES NEED"},
  };
  for (const Case& c : cases) {
    auto state = new_state();
    set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
    add_soil_layer(*state, {1, 10, v, v});
    c.adjust(*state);
    Units io;
    bool stopped = false;
    try {
      generate_py_curves(*state, io);
    } catch (const RunStop&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << c.what;
    const auto last = last_nonblank_lines(io.report.text(), 1);
    ASSERT_EQ(last.size(), 1u) << c.what;
    EXPECT_EQ(last[0], c.message) << c.what;
  }
}

// The whole run: a problem that asks for generated curves but has no wall
// section, so no soil records were read, ends with the message and END OF
// ANALYSIS, its report closed as after any input error.
TEST(GeneratePyCurves, AProblemWithoutSoilRecordsEndsTheRunWithAMessage) {
  const testing::RunResult r = testing::run_text(
      "SI wall\n"
      "2 0 0 0 0 0 2 0 1 0 0 0\n"
      "20 0.5 0.1 0.0001 4.0 1.0 10.0 0 0 0\n"
      "0\n");
  EXPECT_EQ(r.status, RunStatus::input_error);
  EXPECT_EQ(last_nonblank_lines(r.report, 2),
            (std::vector<std::string>{
                "     ERROR -- GENERATED P-Y CURVES NEED THE WALL, WATER, SURCHARGE AND SOIL "
                "RECORDS, WHICH THIS PROBLEM DID NOT READ",
                "     END OF ANALYSIS"}));
}

}  // namespace
}  // namespace korvel
