// The finite-difference beam-column solution: five-point equations per
// station, forward recursion and back substitution, and the derived
// quantities (slope, moment, shear, net force).
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// What a solve measured over the real stations 0..NI.
struct SolveMeasures {
  int n_exceeding = 0;     // |w| > maximum allowable deflection, or w not a finite number
  int n_not_closed = 0;    // |w_new - w_old| > deflection closure tolerance
  double max_change = 0;   // largest |w_new - w_old|
};

// Takes the parts of the difference equations of stations -1..NI+1 that
// EI, T, R, P and H set into Solution::equations: before the first solve,
// and again after any of them changed.
void take_equation_parts(AnalysisState& state);

// Solves with the equation parts last taken and the working loads and
// springs (Solution::q_work, s_work) and overwrites the deflections of
// stations -1..NI+1. A slope condition that the
// equations cannot hold stops the run with a message on the report.
SolveMeasures solve(AnalysisState& state, OutputUnit& report);

// The solve of the soil iteration: as solve, with working loads Q' = Q and
// springs S' = S plus the soil terms of the curve table at the deflections
// the table holds (those of the last solve), each station's taken as the
// forward pass reaches it and kept in the working tables; keeps those
// deflections for take_soil_reaction. A span of the curve table that ends
// before it starts stops the run with a message on the report.
SolveMeasures solve_with_soil_terms(AnalysisState& state, OutputUnit& report);

// After the last solve: extrapolates w(-2), w(NI+2) and fills slope, moment,
// shear and net force for stations -1..NI+1, with the torque corrections.
void compute_derived(AnalysisState& state);

}  // namespace korvel
