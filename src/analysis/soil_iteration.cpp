// The soil-resistance iteration: the beam-column solution repeated with the
// tangent terms of the p-y curves at the last deflections until no station
// moves by more than the closure tolerance, a station passes the maximum
// allowable deflection, or the iteration limit is reached.
#include "analysis/soil_iteration.h"

#include <cmath>

#include "analysis/beam_solver.h"
#include "analysis/curve_table.h"
#include "analysis/finite_values.h"
#include "analysis/station_model.h"
#include "engine/layout.h"
#include "engine/problems.h"

namespace korvel {

namespace {

// Writes the header of the iteration table on the iteration monitoring file.
void write_monitoring_header(OutputUnit& iteration) {
  put<R"L(/, /, "     ITERATION MONITORING", /, "     --------------------", /, /,
          "    ITER     NODES      MAX. CHANGE     DEF.  ", "      DEF.        DEF.        DEF. ", /,
          "            EXC. TOL.    DEFLECTION    NODE 0 ", "     NODE 1      NODE 2      NODE 3", /,
          "    ----    ---------   -----------    ------ ", "     ------      ------      ------")L">(
      iteration);
}

// The stations 0..NI whose deflection moved from w1 by more than the
// closure tolerance (a deflection that is not a number counts as moved).
int count_not_closed(const AnalysisState& state) {
  const Solution& sol = state.solution;
  const double tolerance = state.control.tolerance;
  int count = 0;
  for (int s = 0; s <= state.control.ni; ++s) {
    if (!(std::fabs(sol.w[s] - sol.w1[s]) <= tolerance)) ++count;
  }
  return count;
}

// True when every station 0..NI is back within the tolerance of where it
// was two iterations ago, now (w, w2) and one iteration earlier (w1, w3).
bool oscillating(const AnalysisState& state) {
  const Solution& sol = state.solution;
  const double tolerance = state.control.tolerance;
  for (int s = 0; s <= state.control.ni; ++s) {
    if (!(std::fabs(sol.w[s] - sol.w2[s]) <= tolerance)) return false;
    if (!(std::fabs(sol.w1[s] - sol.w3[s]) <= tolerance)) return false;
  }
  return true;
}

// Moves the deflections of stations 0..NI towards the previous iteration's,
// with the next weight of the relaxation sequence.
void relax(AnalysisState& state) {
  Solution& sol = state.solution;
  const double lambda = relaxation_weight(sol.relax_count, sol.relax_divisor);
  for (int s = 0; s <= state.control.ni; ++s) {
    sol.w[s] = lambda * sol.w[s] + (1 - lambda) * sol.w1[s];
  }
  ++sol.relax_count;
}

// Shifts the deflection history of stations 0..NI after iteration `counter`:
// w3 from the fourth iteration on, w2 from the third, w1 always.
void shift_history(AnalysisState& state, int counter) {
  Solution& sol = state.solution;
  for (int s = 0; s <= state.control.ni; ++s) {
    if (counter >= 4) sol.w3[s] = sol.w2[s];
    if (counter >= 3) sol.w2[s] = sol.w1[s];
    sol.w1[s] = sol.w[s];
  }
}

// Whether the AASHTO hinge model applies: hinges at tie backs 2..n.
bool hinged(const Control& c) { return c.n_tie_backs >= 1 && c.aashto_hinge == 1; }

// The AASHTO hinge model: zero EI at the stations of tie backs 2..n, so the
// wall carries no moment there; the top tie back keeps its EI.
void zero_ei_at_hinges(AnalysisState& state) {
  const Control& c = state.control;
  if (!hinged(c)) return;
  for (int k = 2; k <= c.n_tie_backs; ++k) {
    state.stations.ei[state.stations.tie_backs[k].station] = 0;
  }
}

// One line of the iteration table: counter, stations not closed, largest
// change and the deflections of stations 0 to 3.
void write_iteration_line(const AnalysisState& state, OutputUnit& iteration, int counter,
                          const SolveMeasures& m) {
  const StationArray<double>& w = state.solution.w;
  put<R"L(3X, I4, 6X, I4, 6X, 1P, 5E12.3)L">(iteration, counter, m.n_not_closed, m.max_change,
                                              w[0], w[1], w[2], w[3]);
}

}  // namespace


// Closure is tested from the third iteration on: the first two start the
// deflection history that the test compares against.
constexpr int kFirstClosureTest = 3;

// A two-state oscillation is relaxed only from the 41st iteration on, so
// that a slowly closing iteration is left to close by itself first.
constexpr int kFirstRelaxation = 41;

// The relaxation divisor G doubles as c passes 2G - 2: G = 2 for c <= 2, 4
// for c <= 6, .. 64 for c <= 126, and it goes on doubling after that (128
// for c <= 254, ..), so every weight (c - G + 1.5)/G lies between 0 and 1:
// the weights run through 1.5/G, 3.5/G, .. (G - 0.5)/G before G doubles. A
// divisor held at 64 from the 127th relaxation on would give weights
// growing past 1, and the relaxed iteration would move away from the
// solution. The iteration limit keeps c, and so G, small.
double relaxation_weight(int c, int& divisor) {
  if (c == 0) return 0.5;
  divisor = 2;
  while (c > 2 * divisor - 2) divisor *= 2;
  return (c - divisor + 1.5) / divisor;
}

namespace {

// Whether the deflection table holds anything but zeros (a value that is
// not a number counts): the deflections the previous problem left, which
// the iteration starts from.
bool has_deflections(const Solution& sol) {
  for (int s = kFirstStation; s <= kLastStation; ++s) {
    if (sol.w[s] != 0) return true;
  }
  return false;
}

// EI of stations 0..NI at the deflections the iteration starts from, which
// a wall section must have greater than zero.
void start_ei(AnalysisState& state, Units& io) {
  assign_ei(state);
  check_wall_stiffness(state, io.report);
}

// One iteration from the deflections in the table and the EI they give:
// the monitoring header and table, then soil terms, solve, closure test,
// relaxation and new EI until the iteration ends; leaves the iteration
// count and the two outcome counts in the results. With `may_restart` a
// deflection that is not a finite number counts among those beyond the
// limit without stopping the run: the iteration is then run again from
// zero deflections. With a maximum of 0 iterations it makes one solve and
// counts 0 iterations.
void run_iteration(AnalysisState& state, Units& io, bool may_restart) {
  const Control& c = state.control;
  Solution& sol = state.solution;
  write_monitoring_header(io.iteration);
  const bool single_pass = c.max_iterations == 0;
  if (single_pass) {
    put<R"L("                    ")L">(io.iteration);
  } else {
    sol.w1 = sol.w;
  }
  sol.relax_count = 0;
  sol.relax_divisor = 2;
  const bool ei_varies = ei_follows_deflections(state);
  take_curve_tangents(state);
  take_equation_parts(state);

  int counter = 1;
  SolveMeasures m;
  int not_closed = 0;
  for (;;) {
    m = solve_with_soil_terms(state, io.report);
    // A deflection that is not a finite number counts among those beyond
    // the limit; the stations are searched for one only then, and after the
    // single solve, so the iteration pays nothing for the check.
    if (single_pass || (m.n_exceeding > 0 && !may_restart)) {
      require_finite_stations(io.report, sol.w, -1, c.ni + 1, "DEFLECTION");
    }
    not_closed = m.n_not_closed;
    if (single_pass) {
      counter = 0;
      break;
    }
    write_iteration_line(state, io.iteration, counter, m);
    if (m.n_exceeding > 0) break;
    not_closed = count_not_closed(state);
    if (counter >= kFirstClosureTest) {
      if (not_closed == 0) break;
      if (counter >= kFirstRelaxation && oscillating(state)) relax(state);
    }
    shift_history(state, counter);
    if (ei_varies) assign_ei(state);
    zero_ei_at_hinges(state);
    if (ei_varies || hinged(c)) take_equation_parts(state);
    if (++counter > c.max_iterations) {
      counter = c.max_iterations;
      break;
    }
  }

  Results& r = state.results;
  r.iterations = counter;
  r.n_exceeding = m.n_exceeding;
  r.n_not_closed = not_closed;
}

}  // namespace

ProblemEnd iteration_end(const Control& c, const Results& r) {
  if (c.max_iterations == 0) return ProblemEnd::single_solve;
  if (r.n_exceeding > 0) return ProblemEnd::deflection_limit_exceeded;
  if (r.n_not_closed > 0) return ProblemEnd::not_closed;
  return ProblemEnd::closed;
}

void write_restart_note(const Restart& restart, OutputUnit& out) {
  put<R"L(/, "     ***** FROM THE DEFLECTIONS OF THE PREVIOUS PROBLEM THE ITERATION *****")L">(out);
  if (restart.end == ProblemEnd::deflection_limit_exceeded) {
    put<R"L("     ***** EXCEEDED THE MAXIMUM ALLOWABLE DEFLECTION AT", I4, " STATIONS IN ITERATION",
            I4, " *****")L">(out, restart.n_exceeding, restart.iterations);
  } else {
    put<R"L("     ***** DID NOT CLOSE WITHIN THE TOLERANCE IN", I4, " ITERATIONS *****")L">(
        out, restart.iterations);
  }
  put<R"L("     ***** ITERATION RESTARTED FROM ZERO DEFLECTIONS *****")L">(out);
}

// Reads the station tables, the curve table and the control values; writes
// EI, the working tables, the deflections and their history, the iteration
// table (iteration monitoring file), the soil reactions, and the iteration
// count, the two outcome counts and the restart in the results. A restart
// starts from what the problem alone would: zero deflections, EI at zero
// curvature and hinges undone (start_ei), curve tangents searched afresh,
// working tables, history and relaxation rebuilt (run_iteration); the
// station model, tie back springs and loads included, is read-only here.
void iterate(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  Results& r = state.results;
  r.restart = Restart{};
  const bool from_previous = has_deflections(state.solution);
  start_ei(state, io);
  if (c.stage_count > 1) write_title_line(state, io.report);
  run_iteration(state, io, from_previous);
  const ProblemEnd end = iteration_end(c, r);
  if (from_previous &&
      (end == ProblemEnd::deflection_limit_exceeded || end == ProblemEnd::not_closed)) {
    r.restart = {true, end, r.iterations, r.n_exceeding};
    write_restart_note(r.restart, io.iteration);
    state.solution.w.fill(0.0);
    start_ei(state, io);
    run_iteration(state, io, false);
  }
  take_soil_reaction(state, io.report);
}

}  // namespace korvel
