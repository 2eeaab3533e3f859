// User-specified p-y curves: the reading, echo and plot records of the
// curves.
#include "analysis/user_curves.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::lines_of;
using testing::new_state;

// ---------------------------------------------------------------- reading

constexpr const char* kHeader =
    "\n\n"
    "      **************************************************\n"
    "      *     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *\n"
    "      **************************************************\n"
    "\n";

// A state for reading curves: English units, H = 6 in, NI = 40, depth of
// excavation 60 in (station 10).
std::unique_ptr<AnalysisState> reading_state(int option, int n) {
  // Sets English units (1) with their labels, H = 6 in and NI = 40. The excavation depth of 60 in
  // falls on station 60 / 6 = 10. The option and the curve count are up to the caller.
  auto state = new_state();
  Control& c = state->control;
  c.unit_system = 1;
  set_unit_labels(state->labels, kEnglishUnits);
  c.ni = 40;
  c.h = 6;
  c.excavation_depth = 60;
  c.py_option = option;
  c.n_user_curves = n;
  return state;
}

// Each curve line gives station, point count, p-multiplier and y-multiplier. The multipliers scale
// the points before echo and plot: the first curve's (-1, 100) with p x2.0 and y x0.5 becomes
// (-0.5, 200). Free format also takes the commas of "10, 3, 1., 1.".
TEST(ReadUserCurves, EchoesPlotsAndStoresEachCurve) {
  auto state = reading_state(1, 3);
  Units io;
  io.input.set_text(
      "5 2 2.0 0.5\n-1 100\n1 -100\n"
      "10, 3, 1., 1.\n-1 10\n0 0\n2 -30\n"
      "20 2 1.5 2.0\n0 0\n1 -4\n");
  read_user_curves(*state, io);

  const std::string columns =
      "\n\n     FROM TO CONTD      P-MULTIPLIER  Y-MULTIPLIER      POINTS     \n";
  const std::string points_header =
      "\n"
      "                      Y                   P    \n"
      "                     IN                 LBS/IN\n"
      "                  ---------            --------\n";
  const std::string expected =
      std::string(kHeader) + columns +
      "        5   5  0          0.200E+01     0.500E+00           2\n" + points_header +
      "                 -5.000E-01           2.000E+02\n"
      "                  5.000E-01          -2.000E+02\n" +
      columns + "       10      1          1.000E+00     1.000E+00            3\n" +
      points_header +
      "                 -1.000E+00           1.000E+01\n"
      "                  0.000E+00           0.000E+00\n"
      "                  2.000E+00          -3.000E+01\n" +
      columns + "           20  1          1.500E+00     2.000E+00            2\n" +
      points_header +
      "                  0.000E+00           0.000E+00\n"
      "                  2.000E+00          -6.000E+00\n";
  EXPECT_EQ(io.report.text(), expected);
  // The plot text gets a leading line, then each curve's station and point count, then the
  // multiplied points without the factor H.
  EXPECT_EQ(io.plot.text(),
            " 1 3\n 5 2\n -0.5 200\n 0.5 -200\n 10 3\n -1 10\n 0 0\n 2 -30\n"
            " 20 2\n 0 0\n 2 -6\n");

  const CurveTable& t = state->curves;
  ASSERT_EQ(t.n, 3);
  const struct {
    int station, contd, npts;
    std::vector<double> y, p;  // p times H = 6
  } stored[] = {{5, 0, 2, {-0.5, 0.5}, {1200, -1200}},
                {10, 1, 3, {-1, 0, 2}, {60, 0, -180}},
                {20, 1, 2, {0, 2}, {0, -36}}};
  for (int i = 1; i <= 3; ++i) {
    const auto& e = stored[i - 1];
    const Curve& c = t.curves[i];
    EXPECT_EQ(c.from, e.station) << "curve " << i;
    EXPECT_EQ(c.to, e.station) << "curve " << i;
    EXPECT_EQ(c.contd, e.contd) << "curve " << i;
    ASSERT_EQ(c.npts, e.npts) << "curve " << i;
    for (int j = 1; j <= c.npts; ++j) {
      // Stored curves and points are indexed from 1, while the expected vectors start at 0.
      const auto k = static_cast<std::size_t>(j - 1);
      EXPECT_DOUBLE_EQ(c.y[j], e.y[k]) << "curve " << i << " point " << j;
      EXPECT_DOUBLE_EQ(c.p[j], e.p[k]) << "curve " << i << " point " << j;
    }
  }
}

// No curve text is given, so the outcome depends only on option and count. Options 0 and 1 with no
// curves write the header and a blank line, and only option 0 writes a plot line.
TEST(ReadUserCurves, OptionAndCountDecideWhatIsWritten) {
  const std::string blanks_line = "\n                    \n";
  const struct {
    int option, n;
    std::string report, plot;
    int curves_after;  // the table held 7 curves before
  } cases[] = {
      {0, 0, kHeader + blanks_line, " 1 0\n", 0},
      {1, 0, kHeader + blanks_line, "", 0},
      {2, 5, "", "", 7},   // generated curves: the read-back fills the table
      {3, 5, "", "", 0},   // no soil-resistance curves at all
  };
  for (const auto& c : cases) {
    auto state = reading_state(c.option, c.n);
    // Seeding 7 curves shows whether an option clears the table (count 0) or leaves it.
    state->curves.n = 7;
    Units io;
    read_user_curves(*state, io);
    EXPECT_EQ(io.report.text(), c.report) << "option " << c.option << ", count " << c.n;
    EXPECT_EQ(io.plot.text(), c.plot) << "option " << c.option << ", count " << c.n;
    EXPECT_EQ(state->curves.n, c.curves_after) << "option " << c.option << ", count " << c.n;
  }
}

// Every case must throw RunStop. Counts 401 and 201, both over the limit of 200, give different
// messages. Point counts must lie from 2 to 34. Depths in feet are station x 6 in / 12: station 44
// is 22 ft, past NI + 3 = 43, and -2 is -1 ft, above station -1.
TEST(ReadUserCurves, RejectsWhatTheTablesCannotHold) {
  const struct {
    int n;
    const char* input;
    const char* message;  // last line of the report; empty: stops silently
  } cases[] = {
      {401, "", "     TOO MUCH DATA FOR AVAILABLE STORAGE"},
      {201, "", "     ERROR -- NUMBER OF USER-SPECIFIED P-Y CURVES IS 201, MORE THAN THE 200 "
                "THE ENGINE CAN HOLD"},
      {-1, "", ""},
      {1, "5 1 1 1\n0 0\n", "     ERROR -- P-Y CURVE 1 HAS 1 POINTS, A CURVE NEEDS 2 TO 34 POINTS"},
      {2, "5 2 1 1\n0 0\n1 1\n5 35 1 1\n",
       "     ERROR -- P-Y CURVE 2 HAS 35 POINTS, A CURVE NEEDS 2 TO 34 POINTS"},
      {1, "-2 2 1 1\n",
       "     ERROR -- INPUT LINE 1: STATION -2 (DEPTH -1.000E+00 FT) OF P-Y CURVE 1 IS ABOVE "
       "STATION -1 (DEPTH -5.000E-01 FT)"},
      {1, "44 2 1 1\n",
       "     ERROR -- INPUT LINE 1: STATION 44 (DEPTH 2.200E+01 FT) OF P-Y CURVE 1 IS OUTSIDE "
       "STATIONS -3 TO 43 (DEPTHS -1.500E+00 TO 2.150E+01 FT)"},
  };
  for (const auto& c : cases) {
    auto state = reading_state(1, c.n);
    Units io;
    io.input.set_text(c.input);
    EXPECT_THROW(read_user_curves(*state, io), RunStop) << c.message;
    const std::vector<std::string> lines = lines_of(io.report.text());
    std::string last;
    // Keeps the last non-empty line, so trailing empty lines cannot hide the message.
    for (const std::string& line : lines) {
      if (!line.empty()) last = line;
    }
    if (*c.message == '\0') {
      // The silent stop on count -1 comes after the header is written, and nothing follows the
      // header.
      EXPECT_EQ(io.report.text(), kHeader) << "count " << c.n;
    } else {
      EXPECT_EQ(last, c.message);
    }
  }
}

}  // namespace
}  // namespace korvel
