// The finite-difference beam-column solution against closed-form beam
// theory, the specified deflection and slope conditions, the three measures
// of a solve, the derived quantities, and the conditions the solver rejects.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "analysis/beam_solver.h"
#include "engine/run_stop.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

// A wall of NI increments of length h (m) with uniform EI (kN-m^2) on
// stations 0..NI, no loads, every station free, measures that never count.
std::unique_ptr<AnalysisState> uniform_wall(int ni, double h, double ei) {
  auto state = testing::new_state();
  Control& c = state->control;
  c.unit_system = 2;
  c.ni = ni;
  c.h = h;
  c.max_deflection = 1.0e30;
  c.tolerance = 1.0e30;
  state->stations.code.fill(1);
  for (int s = 0; s <= ni; ++s) state->stations.ei[s] = ei;
  return state;
}

// Appends a specified point and sets the station codes it implies
// (CASE 1: deflection; 2: slope; 3: both), in the order the records come.
void specify(AnalysisState& state, int case_code, int station, double deflection, double slope) {
  StationModel& st = state.stations;
  const int i = ++state.control.n_specified;
  st.specified[i] = SpecifiedPoint{case_code, station, deflection, slope};
  if (case_code == 1) {
    st.code[station] = 2;
    return;
  }
  st.code[station - 1] = 3;
  if (case_code == 3) st.code[station] = 4;
  st.code[station + 1] = 5;
}

// Solves on a memory report, failing the test if the run stops.
SolveMeasures solve_ok(AnalysisState& state) {
  OutputUnit report;
  take_equation_parts(state);
  const SolveMeasures m = solve(state, report);
  EXPECT_EQ(report.text() + report.line(), "");
  return m;
}

// The central-difference slope at station k (rad).
double slope_at(const AnalysisState& state, int k) {
  const StationArray<double>& w = state.solution.w;
  return (w[k + 1] - w[k - 1]) / (2.0 * state.control.h);
}

constexpr double kEi = 2.0e5;  // kN-m^2

TEST(BeamSolver, CantileverWithTipLoadMatchesBeamTheory) {
  // Fixed at the bottom (station NI: deflection 0, slope 0), a lateral load
  // P at the free top: w(0) = P L^3 / (3 EI), M(x) = P x, shear P. The base
  // station carries the reaction couple, and its moment from the deflections
  // is the mean of the moments on its two sides, (P L + 0) / 2; the halved
  // curvature there costs the tip deflection about 0.7/NI of its value.
  const int ni = 400;
  const double h = 0.025, p = 10.0, l = ni * h;
  auto state = uniform_wall(ni, h, kEi);
  specify(*state, 3, ni, 0.0, 0.0);
  state->solution.q_work[0] = p;
  solve_ok(*state);
  compute_derived(*state);
  const StationArray<double>& w = state->solution.w;
  const Results& res = state->results;
  expect_near_rel(w[0], p * l * l * l / (3.0 * kEi), 5.0e-3, "tip deflection");
  // Moments are second differences of w: rounding of 1E-15 in w shows at
  // about 1E-8 of them with 400 stations.
  for (int s : {1, ni / 2, ni - 1}) {
    expect_near_rel(res.moment[s], p * s * h, 1.0e-6, ("moment at " + std::to_string(s)).c_str());
  }
  for (int s : {1, ni / 2, ni - 2}) {  // the shear at NI-1 takes in the base moment
    expect_near_rel(res.shear[s], p, 1.0e-6, ("shear at " + std::to_string(s)).c_str());
  }
  expect_near_rel(res.moment[ni], p * l / 2.0, 1.0e-6, "base moment, mean of both sides");
  EXPECT_EQ(w[ni], 0.0) << "base deflection";
  EXPECT_NEAR(slope_at(*state, ni), 0.0, 1.0e-15) << "base slope";
  EXPECT_NEAR(res.moment[0], 0.0, 1.0e-9) << "moment at the free end";
}

TEST(BeamSolver, SimplySupportedBeamUnderUniformLoadMatchesBeamTheory) {
  // Held at both ends by specified deflections, uniform load q per metre:
  // midspan w = 5 q L^4 / (384 EI), M = -q L^2 / 8 (M = EI w'').
  const int ni = 40;
  const double h = 0.25, q = 12.0, l = ni * h;
  auto state = uniform_wall(ni, h, kEi);
  specify(*state, 1, 0, 0.0, 0.0);
  specify(*state, 1, ni, 0.0, 0.0);
  for (int s = 0; s <= ni; ++s) state->solution.q_work[s] = (s == 0 || s == ni ? 0.5 : 1.0) * q * h;
  solve_ok(*state);
  compute_derived(*state);
  expect_near_rel(state->solution.w[ni / 2], 5.0 * q * l * l * l * l / (384.0 * kEi), 5.0e-3,
                  "midspan deflection");
  expect_near_rel(state->results.moment[ni / 2], -q * l * l / 8.0, 5.0e-3, "midspan moment");
  expect_near_rel(state->results.shear[ni / 4], -q * l / 4.0, 5.0e-3, "shear at quarter span");
  EXPECT_NEAR(state->results.moment[0], 0.0, 1.0e-9) << "moment at the support";
}

TEST(BeamSolver, AxialTensionAndRotationalSpringsMatchTheTieBeam) {
  // Positive P stiffens: EI w'''' - P w'' = q. Held at both ends under a
  // uniform load, with k^2 = P/EI: midspan w = q/(P k^2) (1/cosh(kL/2) - 1)
  // + q L^2 / (8 P). A rotational spring R per station enters the equations
  // exactly as H P does, so R = P H must give the same beam. The end
  // equations leave a moment of about P H theta / 2 there: an error of about
  // 1.2/NI of the midspan deflection.
  const int ni = 400;
  const double h = 0.025, q = 12.0, l = ni * h, p = 16.0 * kEi / (l * l);
  const double k = std::sqrt(p / kEi);
  const double expected =
      q / (p * k * k) * (1.0 / std::cosh(k * l / 2.0) - 1.0) + q * l * l / (8.0 * p);
  for (const bool rotational : {false, true}) {
    auto state = uniform_wall(ni, h, kEi);
    specify(*state, 1, 0, 0.0, 0.0);
    specify(*state, 1, ni, 0.0, 0.0);
    for (int s = 0; s <= ni; ++s) {
      state->solution.q_work[s] = (s == 0 || s == ni ? 0.5 : 1.0) * q * h;
      (rotational ? state->stations.r[s] : state->stations.p[s]) = rotational ? p * h : p;
    }
    solve_ok(*state);
    expect_near_rel(state->solution.w[ni / 2], expected, 5.0e-3,
                    rotational ? "rotational springs" : "axial tension");
  }
}

TEST(BeamSolver, SpecifiedSlopeAndDeflectionAreHeld) {
  // A wall on springs under a uniform load, with one specified point.
  struct Case {
    const char* name;
    int case_code, station;
    double deflection, slope;
  };
  const Case cases[] = {
      {"CASE 2 inside the wall", 2, 12, 0.0, 0.004},
      {"CASE 2 at the top", 2, 0, 0.0, -0.003},
      {"CASE 3 inside the wall", 3, 20, 0.012, 0.002},
      {"CASE 3 at the bottom", 3, 30, -0.005, 0.001},
      {"CASE 1 inside the wall", 1, 7, 0.02, 0.0},
  };
  for (const Case& c : cases) {
    auto state = uniform_wall(30, 0.5, kEi);
    for (int s = 0; s <= 30; ++s) {
      state->solution.s_work[s] = 800.0;
      state->solution.q_work[s] = 5.0;
    }
    specify(*state, c.case_code, c.station, c.deflection, c.slope);
    solve_ok(*state);
    if (c.case_code >= 2) {
      EXPECT_NEAR(slope_at(*state, c.station), c.slope, 1.0e-12) << c.name;
    }
    if (c.case_code != 2) {
      EXPECT_EQ(state->solution.w[c.station], c.deflection) << c.name;
    }
  }
}

TEST(BeamSolver, SpecifiedBaseRotationTurnsAnUnloadedWallRigidly) {
  // CASE 3 at the bottom with deflection 0 and slope theta, nothing else:
  // w(s) = theta (s - NI) H on every station, no moment.
  const int ni = 30;
  const double h = 0.5, theta = 0.002;
  auto state = uniform_wall(ni, h, kEi);
  specify(*state, 3, ni, 0.0, theta);
  solve_ok(*state);
  compute_derived(*state);
  for (int s = -1; s <= ni + 1; ++s) {
    EXPECT_NEAR(state->solution.w[s], theta * (s - ni) * h, 1.0e-14) << "station " << s;
    EXPECT_NEAR(state->results.moment[s], 0.0, 1.0e-6) << "station " << s;
  }
}

TEST(BeamSolver, SlopeAgreeingWithALinearSolutionLeavesItUnchanged) {
  // Springs k and loads k (a + b x) at every station: w = a + b x exactly,
  // with no moment anywhere. A specified point that agrees with it needs no
  // reaction, so the solution must come out unchanged on every station.
  const int ni = 30;
  const double h = 0.5, k = 900.0, a = 0.004, b = -0.0006;
  struct Case {
    int case_code, station;
  };
  const Case cases[] = {{2, 9}, {2, 0}, {2, ni}, {3, 17}, {3, 0}, {3, ni}};
  for (const Case& c : cases) {
    auto state = uniform_wall(ni, h, kEi);
    for (int s = 0; s <= ni; ++s) {
      state->solution.s_work[s] = k;
      state->solution.q_work[s] = k * (a + b * s * h);
    }
    specify(*state, c.case_code, c.station, a + b * c.station * h, b);
    solve_ok(*state);
    for (int s = -1; s <= ni + 1; ++s) {
      EXPECT_NEAR(state->solution.w[s], a + b * s * h, 1.0e-12)
          << "CASE " << c.case_code << " at " << c.station << ", station " << s;
    }
  }
}

TEST(BeamSolver, UniformSpringsAndLoadGiveRigidTranslation) {
  // Free ends, spring k and load q at every station: w = q / k everywhere.
  const int ni = 25;
  auto state = uniform_wall(ni, 0.4, kEi);
  for (int s = 0; s <= ni; ++s) {
    state->solution.s_work[s] = 2500.0;
    state->solution.q_work[s] = 7.5;
  }
  solve_ok(*state);
  for (int s = -1; s <= ni + 1; ++s) {
    EXPECT_NEAR(state->solution.w[s], 7.5 / 2500.0, 1.0e-15) << "station " << s;
  }
}

TEST(BeamSolver, MeasuresCountOnlyBeyondTheirLimits) {
  // Every station 0..4 held at a specified deflection, from deflections of 0:
  // |w| = 1, 1, 0.5, 0.25, 2 and changes the same. The free end stations -1
  // and 5 move further (to 3 and 3.75) but take part in no measure.
  struct Case {
    double max_deflection, tolerance;
    int exceeding, not_closed;
  };
  const Case cases[] = {
      {1.0, 0.5, 1, 3},   // values equal to a limit do not count
      {0.99, 0.25, 3, 4},
      {2.0, 2.0, 0, 0},
  };
  const double values[] = {1.0, -1.0, 0.5, 0.25, 2.0};
  for (const Case& c : cases) {
    auto state = uniform_wall(4, 1.0, 1.0);
    state->control.max_deflection = c.max_deflection;
    state->control.tolerance = c.tolerance;
    for (int s = 0; s <= 4; ++s) specify(*state, 1, s, values[s], 0.0);
    const SolveMeasures m = solve_ok(*state);
    EXPECT_EQ(m.n_exceeding, c.exceeding) << "limit " << c.max_deflection;
    EXPECT_EQ(m.n_not_closed, c.not_closed) << "tolerance " << c.tolerance;
    EXPECT_EQ(m.max_change, 2.0);
    EXPECT_EQ(state->solution.w[-1], 3.0);
    EXPECT_EQ(state->solution.w[5], 3.75);
  }
}

TEST(BeamSolver, CoupleOnSimplySupportedBeamGivesConstantShear) {
  // A couple C0 at midspan of a beam held at both ends. The equations load
  // the beam as EI w'''' = dT/dx, so M = -C0 x / L with a jump of +C0 at the
  // couple: the shear is -C0/L on the whole span and the net force zero
  // between the supports, once the torque corrections are made at the couple.
  const int ni = 20, mid = 10;
  const double h = 0.5, c0 = 40.0, l = ni * h;
  auto state = uniform_wall(ni, h, kEi);
  specify(*state, 1, 0, 0.0, 0.0);
  specify(*state, 1, ni, 0.0, 0.0);
  state->stations.t[mid] = c0;
  state->stations.n_load_records = 1;
  state->stations.torques[1] = TorqueEntry{mid, c0 / (2.0 * h)};
  solve_ok(*state);
  compute_derived(*state);
  for (int s = 1; s < ni; ++s) {
    expect_near_rel(state->results.shear[s], -c0 / l, 1.0e-9,
                    ("shear at station " + std::to_string(s)).c_str());
    EXPECT_NEAR(state->results.net_force[s], 0.0, 1.0e-9) << "net force at station " << s;
  }
  expect_near_rel(state->results.moment[mid + 1] - state->results.moment[mid - 1],
                  c0 - 2.0 * h * c0 / l, 1.0e-9, "moment jump across the couple");
}

TEST(BeamSolver, ExtrapolatesOuterFictitiousDeflections) {
  auto state = uniform_wall(10, 1.0, kEi);
  specify(*state, 3, 10, 0.0, 0.0);
  state->solution.q_work[0] = 3.0;
  solve_ok(*state);
  compute_derived(*state);
  const StationArray<double>& w = state->solution.w;
  EXPECT_EQ(w[-2], 2.0 * w[-1] - w[0]);
  EXPECT_EQ(w[12], 2.0 * w[11] - w[10]);
  EXPECT_EQ(state->results.moment[-1], 0.0);
  EXPECT_EQ(state->results.moment[-2], 0.0);
}

TEST(BeamSolver, RejectsConditionsItCannotHold) {
  struct Case {
    const char* name;
    int line;  // the input line of the slope record; -1: no record at all
    const char* message;
  };
  const Case cases[] = {
      {"zero pivot", 0,
       "\n     ERROR -- SLOPE SPECIFIED AT STATION 5 (DEPTH 5.000E+00 M) CANNOT BE HELD: ZERO "
       "PIVOT\n"},
      {"zero pivot of a record read on line 7", 7,
       "\n     ERROR -- INPUT LINE 7: SLOPE SPECIFIED AT STATION 5 (DEPTH 5.000E+00 M) CANNOT BE "
       "HELD: ZERO PIVOT\n"},
      {"no record left", -1,
       "\n     ERROR -- STATION 5 (DEPTH 5.000E+00 M) NEEDS A SPECIFIED DEFLECTION OR SLOPE BUT "
       "NONE IS LEFT\n"},
  };
  for (const Case& c : cases) {
    auto state = uniform_wall(10, 1.0, kEi);
    if (c.line >= 0) {
      // No stiffness at all: every pivot is zero, also before the slope.
      state->stations.ei.fill(0.0);
      specify(*state, 2, 5, 0.0, 0.01);
      state->stations.specified[1].line = c.line;
    } else {
      state->stations.code[5] = 2;  // a code no record stands behind
    }
    OutputUnit report;
    take_equation_parts(*state);
    EXPECT_THROW(solve(*state, report), RunStop) << c.name;
    EXPECT_NE((report.text() + report.line()).find(c.message), std::string::npos)
        << c.name << ": " << report.text();
  }
}

}  // namespace
}  // namespace korvel
