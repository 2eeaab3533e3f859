// The secant EI rule and the filling of the moment-curvature tables. The
// expected EI values are worked by hand from the table below.
#include "analysis/nonlinear_ei.h"

#include <gtest/gtest.h>

#include <cmath>

#include <string>
#include <vector>

#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::lines_of;
using testing::new_state;

// Points (curvature, moment): (0, 0), (0.001, 1000), (0.003, 2000), (0.006, 2500).
MomentCurvatureTable table_of(const std::vector<std::pair<double, double>>& points) {
  MomentCurvatureTable t;
  t.n = static_cast<int>(points.size());
  for (int j = 1; j <= t.n; ++j) {
    t.curvature[j] = points[static_cast<std::size_t>(j - 1)].first;
    t.moment[j] = points[static_cast<std::size_t>(j - 1)].second;
  }
  return t;
}

TEST(SecantEi, FollowsTheMomentCurvatureTable) {
  const MomentCurvatureTable t = table_of({{0, 0}, {0.001, 1000}, {0.003, 2000}, {0.006, 2500}});
  struct Case {
    const char* name;
    double phi, expected;
  };
  const Case cases[] = {
      {"zero curvature: initial slope M(2)/phi(2)", 0.0, 1000 / 0.001},
      {"beyond the last point: secant to it", 0.01, 2500 / 0.006},
      {"on the last point", 0.006, 2500 / 0.006},
      {"on point 3: M(3)/phi(3)", 0.003, 2000 / 0.003},
      // M = 1000 + (0.002 - 0.001) * (2000 - 1000) / (0.003 - 0.001) = 1500.
      {"between points 2 and 3", 0.002, 1500 / 0.002},
      // M = 2000 + 0.0015 * 500 / 0.003 = 2250.
      {"between points 3 and 4", 0.0045, 2250 / 0.0045},
  };
  for (const Case& c : cases) expect_near_rel(secant_ei(t, c.phi, -1.0), c.expected, 1e-14, c.name);
}

TEST(SecantEi, ZeroCurvatureThresholdIsTheSinglePrecisionValue) {
  // A table whose point 1 is off the origin tells the initial slope
  // (1000/0.001) from the secant to the interpolated moment.
  const MomentCurvatureTable t = table_of({{0, 10}, {0.001, 1000}});
  // 1.0E-8 in single precision is 9.99999993922529E-09: at and below it the
  // initial slope; the double 1.0E-8 lies above it.
  expect_near_rel(secant_ei(t, 9.99999993922529e-09, -1.0), 1.0e6, 1e-14, "at threshold");
  const double phi = 1.0e-8;
  const double moment = 10 + phi * (1000 - 10) / 0.001;
  expect_near_rel(secant_ei(t, phi, -1.0), moment / phi, 1e-12, "above threshold");
}

TEST(SecantEi, NoQualifyingPointKeepsTheCurrentEi) {
  EXPECT_EQ(secant_ei(table_of({{0, 0}}), 0.0, 123.0), 123.0);
  EXPECT_EQ(secant_ei(table_of({}), 0.5, 123.0), 123.0);
  // A curvature that is not a number matches no point either.
  EXPECT_EQ(secant_ei(table_of({{0, 0}, {0.001, 1000}}), std::nan(""), 123.0), 123.0);
}

TEST(FillNonlinearEi, EchoesGeneratedTablesAndCopiesUserSets) {
  auto state = new_state();
  set_unit_labels(state->labels, kEnglishUnits);
  state->control.n_cross_sections = 4;
  state->control.n_ei_sets = 2;
  Wall& w = state->wall;
  // 1 elastic with a table (not used), 2 nonlinear with its own table,
  // 3 user-defined EI naming set 2, 4 nonlinear without levels.
  w.tables[1] = table_of({{0, 0}, {0.001, 1000}});
  w.tables[1].levels = 1;
  w.cross_sections[2].nonlinear = 1;
  w.cross_sections[2].nonlinear_type = 2;
  w.tables[2] = table_of({{0, 0}, {0.001, 1000}});
  w.tables[2].levels = 3;
  w.tables[2].thrust = 100.0;
  w.cross_sections[3].nonlinear = 1;
  w.cross_sections[3].nonlinear_type = 10;
  w.cross_sections[3].hdo[4] = 2;
  w.ei_sets[2].thrust = -50.0;
  w.ei_sets[2].n = 3;
  for (int j = 1; j <= 3; ++j) {
    w.ei_sets[2].moment[j] = 10.0 * j;
    w.ei_sets[2].curvature[j] = 0.5 * j;
  }
  w.cross_sections[4].nonlinear = 1;
  w.cross_sections[4].nonlinear_type = 1;
  Units io;
  fill_nonlinear_ei(*state, io);

  const std::string b = "     ";
  const std::vector<std::string> expected = {
      "", b + "* INTERNALLY GENERATED NONLINEAR EI *", "", b + "   SET          =  " + "    2", "",
      b + "   AXIAL THRUST =  " + "  100.0000" + "  " + " LBS", "",
      b + "   N  " + std::string(9, ' ') + " CURVATURE " + std::string(7, ' ') + " MOMENT " +
          std::string(7, ' ') + "   EI   ",
      b + std::string(17, ' ') + "RAD/IN" + std::string(9, ' ') + " LBS-IN" + std::string(9, ' ') +
          " LBS-IN**2",
      b + "    1" + "    " + "       0.00000" + "    " + "       0.00000" + "    " + " ",
      b + "    2" + "    " + "   1.00000E-03" + "    " + "       1000.00" + "    " +
          "   1.00000E+06" + " ",
      " "};
  EXPECT_EQ(lines_of(io.report.text()), expected);
  EXPECT_FALSE(w.tables[1].has_table);
  EXPECT_TRUE(w.tables[2].has_table);
  EXPECT_TRUE(w.tables[3].has_table);
  EXPECT_FALSE(w.tables[4].has_table);
  EXPECT_EQ(w.tables[3].thrust, -50.0);
  EXPECT_EQ(w.tables[3].n, 3);
  EXPECT_EQ(w.tables[3].moment[3], 30.0);
  EXPECT_EQ(w.tables[3].curvature[2], 1.0);
}

TEST(FillNonlinearEi, NoGeneratedTableWritesNothing) {
  auto state = new_state();
  state->control.n_cross_sections = 1;
  state->wall.tables[1].levels = 1;  // elastic section: not a generated table
  Units io;
  fill_nonlinear_ei(*state, io);
  EXPECT_EQ(io.report.text(), "");
}

}  // namespace
}  // namespace korvel
