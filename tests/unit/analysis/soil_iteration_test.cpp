// The soil-resistance iteration: the relaxation weights, the counter rules
// (minimum three iterations, the single pass, the deflection limit, the
// iteration limit), the oscillation relaxation from the 41st iteration, the
// AASHTO hinges, and a long beam on linear springs built from p-y curves
// against the closed-form beam on elastic foundation.
//
// Most cases use a "uniform" wall: NI = 2, H = 1, EI = 1000, the same load Q
// and the same contd-0 curve at stations 0, 1 and 2. A uniform deflection
// then satisfies every difference equation (all second differences vanish),
// so each solve gives w = Q'/S' at every station: the root of the tangent of
// the curve segment holding the last deflection.
#include "analysis/soil_iteration.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "analysis/results_report.h"
#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

// The iteration with the results it leads to, as a problem runs them.
void iterate_and_report(AnalysisState& state, Units& io) {
  iterate(state, io);
  write_results(state, io);
}

using testing::lines_of;
using testing::new_state;

TEST(RelaxationWeight, HalvesTheIntervalsInTurn) {
  const double expected[] = {0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875, 0.0625};
  int divisor = 2;
  for (int c = 0; c < 8; ++c) {
    EXPECT_EQ(relaxation_weight(c, divisor), expected[c]) << "c = " << c;
  }
}

// Regression: the divisor stopped doubling at 64 after the 126th relaxation,
// so the weights grew past 1 (127: 1.0078, 200: 2.2) and the relaxed
// iteration diverged. The halving goes on: 1/256 starts the intervals of
// 128, which end at 255/256 before those of 256 start at 1/512.
TEST(RelaxationWeight, KeepsHalvingPastTheHundredTwentySixthRelaxation) {
  const struct {
    int c;
    double weight;
  } cases[] = {{126, 0.9921875}, {127, 0.00390625}, {128, 0.01171875},
               {254, 0.99609375}, {255, 0.001953125}, {998, 0.9521484375}};
  for (const auto& k : cases) {
    int divisor = 64;
    EXPECT_EQ(relaxation_weight(k.c, divisor), k.weight) << "c = " << k.c;
  }
  for (int c = 0; c <= 998; ++c) {
    int divisor = 2;
    const double weight = relaxation_weight(c, divisor);
    EXPECT_TRUE(weight > 0 && weight < 1) << "c = " << c << ": " << weight;
  }
}

// p = -10*y, stored per station (H = 1): closes in the first solve, w = Q/10.
const std::vector<std::pair<double, double>> kLinear = {{-1, 10}, {1, -10}};
// Resistance rising to 10 at y = 1, then falling with slope +5. With Q = 12
// the tangent of the first segment puts w at 1.2 (second segment) and the
// tangent of the second, p = -15 + 5y, puts it back at 0.6: a two-state
// oscillation 1.2, 0.6, 1.2, ... from w = 0.
const std::vector<std::pair<double, double>> kOscillating = {{0, 0}, {1, -10}, {2, -5}};

struct UniformWall {
  const std::vector<std::pair<double, double>>& curve;
  int max_iterations = 10;
  double max_deflection = 10;
};

std::unique_ptr<AnalysisState> uniform_wall(const UniformWall& u) {
  auto state = new_state();
  Control& c = state->control;
  c.unit_system = 2;
  set_unit_labels(state->labels, kSiUnits);
  c.ni = 2;
  c.h = 1;
  c.wall_width = 1;
  c.max_deflection = u.max_deflection;
  c.tolerance = 1e-6;
  c.max_iterations = u.max_iterations;
  c.stage_count = 1;
  state->frame.problem_number = 1;
  StationModel& st = state->stations;
  st.code.fill(1);
  CurveTable& t = state->curves;
  t.n = 3;
  for (int s = 0; s <= 2; ++s) {
    st.ei[s] = 1000;
    st.q[s] = 12;
    Curve& curve = t.curves[s + 1];
    curve.from = curve.to = s;
    for (const auto& [y, p] : u.curve) {
      ++curve.npts;
      curve.y[curve.npts] = y;
      curve.p[curve.npts] = p;
    }
  }
  return state;
}

// The iteration lines of the iteration monitoring file, split into fields:
// counter, stations not closed, largest change, deflections at 0..3.
std::vector<std::vector<std::string>> iteration_lines(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : lines_of(text)) {
    std::istringstream in(line);
    std::vector<std::string> fields;
    for (std::string f; in >> f;) fields.push_back(f);
    if (fields.size() == 7 && fields[0].find_first_not_of("0123456789") == std::string::npos) {
      rows.push_back(fields);
    }
  }
  return rows;
}

const char* const kMonitoringHeader =
    "\n\n"
    "     ITERATION MONITORING\n"
    "     --------------------\n"
    "\n"
    "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. \n"
    "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3\n"
    "    ----    ---------   -----------    ------      ------      ------      ------\n";

TEST(Iterate, LinearProblemRunsThreeIterationsAndTracesThem) {
  auto state = uniform_wall({kLinear});
  Units io;
  iterate_and_report(*state, io);
  EXPECT_EQ(state->results.iterations, 3);
  EXPECT_EQ(io.iteration.text(),
            std::string(kMonitoringHeader) +
                "      1         3         1.200E+00   1.200E+00   1.200E+00   1.200E+00   1.200E+00\n"
                "      2         0         0.000E+00   1.200E+00   1.200E+00   1.200E+00   1.200E+00\n"
                "      3         0         0.000E+00   1.200E+00   1.200E+00   1.200E+00   1.200E+00\n");
  EXPECT_EQ(io.report.text().substr(0, 14), "\n\n     RESULTS") << "no stage line for one stage";
}

TEST(Iterate, CounterAndOutcomeRules) {
  const std::string exceeded =
      "\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***   3  *** STATIONS *****\n";
  const std::string not_closed =
      "\n     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****\n"
      "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n";
  const struct {
    const char* what;
    UniformWall wall;
    int iterations, lines;
    std::string message;  // empty: no outcome message, result tables written
    double w0;            // deflection left at station 0
  } cases[] = {
      {"limit 2, closed in the first solve: no message", {kLinear, 2}, 2, 2, "", 1.2},
      {"limit 0: one solve, no lines, tables despite the deflection limit",
       {kOscillating, 0, 0.1}, 0, 0, "", 1.2},
      {"deflection limit passed in the first iteration", {kOscillating, 10, 1.0}, 1, 1,
       exceeded, 1.2},
      {"oscillating, limit 5: not closed", {kOscillating, 5}, 5, 5, not_closed, 1.2},
  };
  for (const auto& c : cases) {
    auto state = uniform_wall(c.wall);
    Units io;
    iterate_and_report(*state, io);
    EXPECT_EQ(state->results.iterations, c.iterations) << c.what;
    EXPECT_EQ(iteration_lines(io.iteration.text()).size(), static_cast<std::size_t>(c.lines))
        << c.what;
    expect_near_rel(state->solution.w[0], c.w0, 1e-12, c.what);
    const std::string& report = io.report.text();
    const bool tables = report.find("   STA I      X") != std::string::npos;
    if (c.message.empty()) {
      EXPECT_TRUE(tables) << c.what;
      EXPECT_FALSE(state->frame.analysis_failed) << c.what;
    } else {
      EXPECT_FALSE(tables) << c.what;
      EXPECT_TRUE(state->frame.analysis_failed) << c.what;
      EXPECT_TRUE(report.ends_with(c.message)) << c.what << "\n" << report;
      EXPECT_TRUE(io.iteration.text().ends_with(c.message)) << c.what;
    }
  }
}

TEST(Iterate, SinglePassWritesBlankLineAndStageLine) {
  auto state = uniform_wall({kOscillating, 0});
  state->control.stage_count = 2;
  state->frame.run_title.assign("WALL A");
  Units io;
  iterate_and_report(*state, io);
  EXPECT_EQ(io.iteration.text(), std::string(kMonitoringHeader) + "                    \n");
  const std::string stage = "\n      Stage No : 1  WALL A" + std::string(64, ' ') + "\n";
  EXPECT_EQ(io.report.text().substr(0, stage.size()), stage);
}

// The oscillation 1.2, 0.6, ... changes by 0.6 per iteration. The test for
// it starts at iteration 41 (w = 1.2, w1 = 0.6): w is relaxed to
// 0.5*1.2 + 0.5*0.6 = 0.9, so iteration 42 lands at 1.2 having moved 0.3,
// and the cycle goes on one step out of phase. It is caught again at
// iteration 45 (w = 0.6, w1 = 1.2, w2 = 0.6, w3 = 1.2):
// weight 0.25 gives 0.25*0.6 + 0.75*1.2 = 1.05, and iteration 46 goes to
// 0.6, a change of 0.45.
TEST(Iterate, TwoStateOscillationRelaxedFromTheFortyFirstIteration) {
  auto state = uniform_wall({kOscillating, 46});
  Units io;
  iterate_and_report(*state, io);
  const auto rows = iteration_lines(io.iteration.text());
  ASSERT_EQ(rows.size(), 46u);
  for (int i = 1; i <= 46; ++i) {
    const char* change = i == 1 ? "1.200E+00" : i == 42 ? "3.000E-01" : i == 46 ? "4.500E-01"
                                                                                  : "6.000E-01";
    // Odd iterations sit at 1.2 up to 41; the relaxed step shifts the phase.
    const bool high = i <= 41 ? i % 2 == 1 : i % 2 == 0 && i != 46;
    const char* w0 = high ? "1.200E+00" : "6.000E-01";
    EXPECT_EQ(rows[static_cast<std::size_t>(i - 1)][2], change) << "iteration " << i;
    EXPECT_EQ(rows[static_cast<std::size_t>(i - 1)][3], w0) << "iteration " << i;
  }
  EXPECT_EQ(state->results.iterations, 46);
  EXPECT_TRUE(state->frame.analysis_failed);
}

TEST(Iterate, AashtoHingesZeroEiAtTieBacksBelowTheTopOne) {
  for (int option : {0, 1}) {
    auto state = uniform_wall({kLinear});
    state->control.n_tie_backs = 2;
    state->control.aashto_hinge = option;
    state->stations.tie_backs[1].station = 0;
    state->stations.tie_backs[2].station = 2;
    Units io;
    iterate_and_report(*state, io);
    EXPECT_EQ(state->stations.ei[0], 1000) << "option " << option;
    EXPECT_EQ(state->stations.ei[1], 1000) << "option " << option;
    EXPECT_EQ(state->stations.ei[2], option == 1 ? 0 : 1000) << "option " << option;
  }
}

// Resistance growing to 10 at y = 1 and to 12 at y = 2, flat beyond. With
// Q = 11 the wall closes at 1.5 from zero deflections (first segment 1.1,
// then the second, p = -8 - 2y); on the flat segment the soil gives no
// spring at all, so from far out there the wall has nothing to stand on.
const std::vector<std::pair<double, double>> kLevelling = {
    {-1, 10}, {1, -10}, {2, -12}, {1000, -12}};

// The uniform wall on kLevelling under Q = 11, with its EI from a
// moment-curvature table (1000 at zero curvature, less when bent) and
// hinges at two tie backs: what the iteration changes besides the
// deflections.
std::unique_ptr<AnalysisState> levelling_wall() {
  auto state = uniform_wall({kLevelling, 3, 10});
  Control& c = state->control;
  for (int s = 0; s <= 2; ++s) state->stations.q[s] = 11;
  c.n_wall_sections = 1;
  state->wall.sections[1] = {0, 100, 1};
  MomentCurvatureTable& table = state->wall.tables[1];
  table.has_table = true;
  table.n = 3;
  table.curvature[1] = 0, table.curvature[2] = 0.001, table.curvature[3] = 0.01;
  table.moment[1] = 0, table.moment[2] = 1, table.moment[3] = 2;
  c.n_tie_backs = 2;
  c.aashto_hinge = 1;
  state->stations.tie_backs[1].station = 0;
  state->stations.tie_backs[2].station = 2;
  return state;
}

// An iteration that fails from the deflections a previous problem left is
// run again from zero deflections and ends as the problem alone does:
// same deflections, EI (table and hinges), soil reactions and iteration
// count; both attempts on the iteration file, the note on both files.
TEST(Iterate, AFailedStartFromThePreviousDeflectionsIsRunAgainFromZero) {
  auto alone = levelling_wall();
  Units alone_io;
  iterate_and_report(*alone, alone_io);
  ASSERT_FALSE(alone->frame.analysis_failed) << alone_io.report.text();
  ASSERT_FALSE(alone->results.restart.restarted);
  expect_near_rel(alone->solution.w[0], 1.5, 1e-9, "alone");

  const struct {
    const char* what;
    double w0, w1, w2;  // left by the previous problem at stations 0..2
  } cases[] = {
      {"far out on the flat segment", 500, 800, 300},
      {"on the flat segment, bent the other way", 300, 100, 900},
      {"one station on the flat segment", 0, 0, 900},
  };
  for (const auto& c : cases) {
    auto state = levelling_wall();
    state->solution.w[0] = c.w0;
    state->solution.w[1] = c.w1;
    state->solution.w[2] = c.w2;
    Units io;
    iterate_and_report(*state, io);
    const Restart& restart = state->results.restart;
    EXPECT_TRUE(restart.restarted) << c.what << "\n" << io.iteration.text();
    EXPECT_FALSE(state->frame.analysis_failed) << c.what;
    EXPECT_EQ(state->results.iterations, alone->results.iterations) << c.what;
    for (int s = -1; s <= 3; ++s) {
      EXPECT_EQ(state->solution.w[s], alone->solution.w[s]) << c.what << ", station " << s;
      EXPECT_EQ(state->stations.ei[s], alone->stations.ei[s]) << c.what << ", station " << s;
      EXPECT_EQ(state->solution.soil_reaction[s], alone->solution.soil_reaction[s])
          << c.what << ", station " << s;
    }
    const std::string note =
        "\n     ***** FROM THE DEFLECTIONS OF THE PREVIOUS PROBLEM THE ITERATION *****\n";
    const std::string& itr = io.iteration.text();
    const std::size_t at = itr.find(note);
    ASSERT_NE(at, std::string::npos) << c.what << "\n" << itr;
    // The second attempt: the monitoring header and the lines of the
    // problem alone, exactly.
    EXPECT_TRUE(itr.ends_with(alone_io.iteration.text())) << c.what << "\n" << itr;
    EXPECT_EQ(itr.substr(0, std::string(kMonitoringHeader).size()), kMonitoringHeader) << c.what;
    EXPECT_NE(io.report.text().find("NUMBER OF ITERATIONS :   " +
                                    std::to_string(alone->results.iterations) + "\n" + note),
              std::string::npos)
        << c.what << "\n" << io.report.text();
  }
}

// A long free beam on a continuous elastic foundation of modulus k (force
// per length per deflection) with a lateral load P at its top end
// (Hetenyi): w(x) = (2*P*beta/k)*exp(-beta*x)*cos(beta*x), beta =
// (k/(4*EI))^(1/4). The foundation is made of linear p-y curves p = -k*y at
// every fourth station, all chained (contd 1), so every station gets the
// spring k*H and the two ends half of it.
//
// EI = 1e5 kN-m^2, k = 4000 kN/m^2: beta = 0.01^(1/4) = 0.3162 /m; H = 0.05 m,
// NI = 400: L = 20 m, beta*L = 6.3, so the far end changes the top
// deflection by about exp(-2*beta*L) = 3e-6 of itself. The difference
// scheme is second order in beta*H = 0.016: the top deflection comes out
// 5.7e-5 of itself low (2.4e-4 with H doubled, a ratio of 4.3). The
// tolerance, 1e-3 of the top deflection (about 4*(beta*H)^2), leaves room
// for rounding but not for a misplaced half spring (k*H/2 more at the top
// moves it by 1.6e-2, about beta*H) or a wrong span weight.
TEST(Iterate, LongBeamOnLinearCurvesMatchesBeamOnElasticFoundation) {
  const double ei = 1e5, k = 4000, p_load = 100, h = 0.05;
  const int ni = 400;
  auto state = new_state();
  Control& c = state->control;
  c.unit_system = 2;
  set_unit_labels(state->labels, kSiUnits);
  c.ni = ni;
  c.h = h;
  c.wall_width = 1;
  c.max_deflection = 1;
  c.tolerance = 1e-9;
  c.max_iterations = 10;
  c.stage_count = 1;
  StationModel& st = state->stations;
  st.code.fill(1);
  for (int s = 0; s <= ni; ++s) st.ei[s] = ei;
  st.q[0] = p_load;
  CurveTable& t = state->curves;
  for (int s = 0; s <= ni; s += 4) {
    Curve& curve = t.curves[++t.n];
    curve.from = curve.to = s;
    curve.contd = 1;
    curve.npts = 2;
    curve.y[1] = -1;
    curve.p[1] = k * h;
    curve.y[2] = 1;
    curve.p[2] = -k * h;
  }
  Units io;
  iterate_and_report(*state, io);
  EXPECT_EQ(state->results.iterations, 3);

  const double beta = std::pow(k / (4 * ei), 0.25);
  const double w_top = 2 * p_load * beta / k;
  for (int s : {0, 20, 40, 60, 100}) {
    const double x = s * h;
    const double exact = w_top * std::exp(-beta * x) * std::cos(beta * x);
    EXPECT_NEAR(state->solution.w[s], exact, 1e-3 * w_top) << "station " << s;
  }
  expect_near_rel(state->solution.w[0], w_top, 1e-3, "top deflection");
}

}  // namespace
}  // namespace korvel
