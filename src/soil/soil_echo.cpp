/*
 * Echoes the soil input on the report; it only reads the state and writes only to the report unit.
 * write_soil_echo prints a banner and the excavation depth, then the layer list, the effective
 * unit weight table and the strength table, in that order. Table depths are stored below the
 * excavation surface; the excavation depth is added to them before shown_depth, so they appear as
 * depths below the top of the wall. write_reduction_factor_echo writes the p-y factor table when
 * there are factors, and it always ends with the P-Y CURVES DATA heading.
 */
#include "soil/soil_echo.h"

#include <string_view>

#include "engine/layout.h"
#include "soil/curve_output.h"

namespace korvel {

namespace {

// Degrees per radian as the strength table shows friction angles.
constexpr double kDegreesPerRadian = 180 / 3.1416;

// The line that names the soil model of a p-y layer, by soil type code
// 1..7; other codes have none.
constexpr std::string_view kSoilLines[] = {
    "THE SOIL IS A SOFT CLAY",
    "THE SOIL IS A STIFF CLAY WITH FREE WATER      ",
    "THE SOIL IS A STIFF CLAY WITHOUT FREE WATER   ",
    "THE SOIL IS A SAND",
    "THE SOIL IS A SILT",
    "THE LAYER IS ROCK",
    "THE LAYER IS WEAK ROCK",
};

// Lists the p-y layers, indexed from 1 to n_layers, each with the line that names its soil model.
// A layer whose code is below kSoilRock also gets a CYCLIC MODEL line whenever the loading code is
// anything other than 1.
void write_layer_lines(const AnalysisState& state, OutputUnit& report) {
  const PyGeneration& py = state.py;
  // The count of layers has one digit up to 9; ten layers take two.
  if (py.n_layers < 10) {
    put<R"L(/, 9X, I1, " LAYER(S) OF SOIL")L">(report, py.n_layers);
  } else {
    put<R"L(/, 9X, I2, " LAYER(S) OF SOIL")L">(report, py.n_layers);
  }
  const bool cyclic = state.soil.loading != 1;
  for (int i = 1; i <= py.n_layers; ++i) {
    const int code = py.layers[i].type;
    put<R"L(/, 9X, "LAYER", I3)L">(report, i);
    // A code outside 1 to 7 prints only the layer number. Code 3, for example, picks
    // kSoilLines[2].
    if (code >= 1 && code <= 7) put<R"L(9X, A)L">(report, kSoilLines[code - 1]);
    if (code < kSoilRock && cyclic) put<R"L(9X, "              CYCLIC MODEL")L">(report);
  }
}

void write_weight_table(const AnalysisState& state, OutputUnit& report) {
  const PyGeneration& py = state.py;
  const UnitLabels& u = state.labels;
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, /, 9X, "DISTRIBUTION OF EFFECTIVE UNIT WEIGHT WITH DEPTH", /, 27X, I2, " POINTS", /,
          /, 16X, "X,", A2, 3X, "WEIGHT,", A3, A1, A2, A2, A1)L">(
      report, py.n_weight, u.short_depth, weight.force, weight.slash, weight.length, weight.power,
      weight.exponent);
  const double h = state.control.excavation_depth;
  // A weight point at depth 5 under an excavation depth of 12 is shown at 17, before shown_depth
  // converts the units.
  for (int j = 1; j <= py.n_weight; ++j) {
    put<R"L(5X, F15.4, 1P, E15.4)L">(report, shown_depth(state, h + py.weight[j].depth),
                                     py.weight[j].weight);
  }
}

void write_strength_table(const AnalysisState& state, OutputUnit& report) {
  const PyGeneration& py = state.py;
  const UnitLabels& u = state.labels;
  const UnitFields stress = stress_fields(u);
  const UnitFields weight = unit_weight_fields(u);
  put<R"L(/, /, 9X, "DISTRIBUTION OF STRENGTH PARAMETERS WITH DEPTH", /, 27X, I2, " POINTS", /, /,
          16X, "X,", A2, 5X, "S,", A3, A1, A2, A2, A1, 6X, "PHI,DEGREE ", 6X, "E50", 3X, 3X,
          "KPY,", A3, A1, A2, A2, A1, 2X)L">(
      report, py.n_strength, u.short_depth, stress.force, stress.slash, stress.length,
      stress.power, stress.exponent, weight.force, weight.slash, weight.length, weight.power,
      weight.exponent);
  const double h = state.control.excavation_depth;
  for (int j = 1; j <= py.n_strength; ++j) {
    const StrengthPoint& p = py.strength[j];
    const double depth = shown_depth(state, h + p.depth);
    // Friction angles are stored in radians and converted to degrees for the table.
    const double degrees = p.friction * kDegreesPerRadian;
    // An e50 of 1e-6 or less prints dashes instead of a value. The 7X, the five dashes and the 3X
    // fill the same 15 columns as E15.4, so the KPY column stays aligned.
    if (p.e50 <= 1e-6) {
      put<R"L(5X, F15.2, 2X, 1P, E13.4, 2X, 0P, F13.3, 7X, "-----", 3X, 2X, 1P, E13.4)L">(
          report, depth, p.strength, degrees, p.k);
    } else {
      put<R"L(5X, F15.2, 2X, 1P, E13.4, 2X, 0P, F13.3, 1P, E15.4, 2X, 1P, E13.4)L">(
          report, depth, p.strength, degrees, p.e50, p.k);
    }
  }
}

}  // namespace

void write_soil_echo(const AnalysisState& state, OutputUnit& report) {
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*        SOIL LAYERS AND STRENGTH DATA           *", /,
          6X, "**************************************************", /)L">(report);
  put<R"L(/, 9X, "X AT THE SURFACE OF EXCAVATION SIDE     = ", F10.2, A3)L">(
      report, shown_depth(state, state.control.excavation_depth), state.labels.depth);
  write_layer_lines(state, report);
  write_weight_table(state, report);
  write_strength_table(state, report);
}

void write_reduction_factor_echo(const AnalysisState& state, OutputUnit& report) {
  const int nr = state.control.n_py_factors;
  // With no factors, only the heading at the end is written.
  if (nr > 0) {
    put<R"L(/, 9X, "REDUCTION FACTORS FOR CLOSELY-SPACED WALL ELEMENTS", /, 7X, 33X, /,
            7X, "      DEPTH     P-FACTOR     Y-FACTOR        ", /)L">(report);
    for (int j = 1; j <= nr; ++j) {
      const PyFactor& f = state.stations.py_factors[j];
      put<R"L(12X, F7.2, 4X, F6.2, 6X, F6.2)L">(report, f.depth, f.p_factor, f.y_factor);
    }
  }
  put<R"L(/, /, 8X, "P-Y CURVES DATA", /)L">(report);
}

}  // namespace korvel
