// The results of a problem on the report: the iteration count, the outcome
// message or the station table, the restraint and tie back forces and the
// node reactions; the station and tie back rows kept for the plot data file.
#include "analysis/results_report.h"

#include <cmath>

#include "analysis/beam_solver.h"
#include "analysis/finite_values.h"
#include "analysis/soil_iteration.h"
#include "analysis/station_model.h"
#include "engine/stations.h"
#include "engine/layout.h"
#include "engine/unit_labels.h"

namespace korvel {

namespace {

// X of station s as the tables show it: s*H, in feet in English units.
double shown_x(const Control& c, int s) {
  return s * c.h / inches_per_depth_unit(c);
}

// Writes the outcome message of an iteration that failed, to the report and
// the iteration monitoring file.
void write_outcome(ProblemEnd end, const Results& r, Units& io) {
  for (OutputUnit* out : {&io.report, &io.iteration}) {
    if (end == ProblemEnd::deflection_limit_exceeded) {
      put<R"L(/, "     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT ***", I4, "  *** STATIONS *****")L">(
          *out, r.n_exceeding);
    } else {
      put<R"L(/, "     ***** MAXIMUM NUMBER OF ITERATIONS  REACHED *****", /,
              "     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED", " TOLERANCE *****")L">(*out);
    }
  }
}

// The station table, stations 0..NI: X (ft or m), deflection, slope,
// moment, shear, soil reaction, net force per station and EI; keeps the rows
// (X in in or m) for the plot data file.
void write_station_table(AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  const UnitLabels& u = state.labels;
  put<R"L(/, "   STA I      X         DEFL.       SLOPE     ",
          " MOMENT      SHEAR    SOIL_REACT NET_FORCE/STA ", "   EI")L">(report);
  put<R"L(12X, A3, 9X, A3, 10X, "RAD", 6X, A3, A1, A2, 7X, A4, 3X, 4X, A3, "/", A2, 7X, A4,
          6X, A3, A1, A2, A2, A1, /,
          "   ------    ----        ----       -----     ",
          " ------      ------    ---------   ---------   ", "---------")L">(
      report, u.depth, u.length, u.short_force, kDash, u.short_length, u.force, u.short_force,
      u.short_length, u.force, u.short_force, kDash, u.short_length, kPower, kTwo);

  Results& r = state.results;
  const StationArray<double>& w = state.solution.w;
  const StationArray<double>& p = state.solution.soil_reaction;
  const StationArray<double>& ei = state.stations.ei;
  for (int s = 0; s <= c.ni; ++s) {
    put<R"L(2X, I4, 2X, 1P, E10.3, 1P, 7E12.3)L">(report, s, shown_x(c, s), w[s], r.slope[s],
                                                   r.moment[s], r.shear[s], p[s],
                                                   r.net_force[s], ei[s]);
    r.row_data[s + 1] = {s * c.h, w[s], r.moment[s], r.shear[s], r.net_force[s], ei[s], p[s]};
  }
  r.rows = c.ni + 1;
}

// The restraint forces: for every restraint record and every station of
// its range, FORCE = S*w (lb or kN) and MOMENT = R*slope (in-lb or m-kN).
// The header line stops after the "-" of its third label: the layout has a
// fourth label field and is given three labels.
void write_restraint_results(const AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  const StationModel& st = state.stations;
  const UnitLabels& u = state.labels;
  put<R"L(/, /, "     LATERAL AND ROTATIONAL RESTRAINT RESULTS", /,
          "     ----------------------------------------", /, /,
          "     STA         X             FORCE           MOMENT", /,
          "               ", A3, 14X, A3, 11X, A3, "-", A3, /,
          "    -----    ---------       ---------       ---------")L">(
      report, u.depth, u.short_force, u.short_force);
  for (int k = 1; k <= st.n_restraints; ++k) {
    const Restraint& rs = st.restraints[k];
    for (int s = rs.from; s <= rs.to; ++s) {
      const double force = rs.s * state.solution.w[s];
      const double moment = rs.r * state.results.slope[s];
      require_finite(report, force, "RESTRAINT FORCE", s);
      require_finite(report, moment, "RESTRAINT MOMENT", s);
      put<R"L(3X, I5, 2X, 1P, E12.3, 3(2X, 1P, E15.4))L">(report, s, shown_x(c, s), force, moment);
    }
  }
}

// The tie back forces: horizontal force per station Fh = Qt - St*w, force
// along the tie back Fa = Fh/cos(angle), force per tie back Ft = Fa*12*
// SPACING/W (English) or Fa*SPACING/W (SI), all lb or kN; kept for the plot
// data file.
void write_tie_back_results(AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  const UnitLabels& u = state.labels;
  put<R"L(/, /, "     TIE BACK RESULTS", /, "     ----------------", /, /,
          "     N     STA         X       ", " HOR.FORCE/STA.     FORCE/STA.     FORCE/TIE BACK", /,
          "                     ", A3, 12X, A3, 15X, A3, 15X, A3, /,
          "   -----  -----    --------    ",
          " --------------   --------------   --------------")L">(
      report, u.depth, u.short_force, u.short_force, u.short_force);
  const double spacing_factor = inches_per_depth_unit(c);
  for (int k = 1; k <= c.n_tie_backs; ++k) {
    const TieBack& tb = state.stations.tie_backs[k];
    TieBackResult& t = state.results.tie_backs[k];
    t = {tb.station, tb.depth, tb.spacing, tb.area, tb.angle, tb.prestress, 0, 0, 0};
    t.fh = tb.qt - tb.st * state.solution.w[tb.station];
    t.fa = t.fh / std::cos(tie_back_angle(tb));
    t.ft = t.fa * spacing_factor * tb.spacing / c.wall_width;
    require_finite(report, t.ft, "FORCE PER TIE BACK", tb.station);
    require_finite(report, t.fa, "FORCE ALONG THE TIE BACK", tb.station);
    put<R"L(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))L">(report, k, tb.station, tb.depth,
                                                               t.fh, t.fa, t.ft);
  }
}

// The reactions at the specified deflection and slope records: the net
// force per station (lb or kN) at each record's station.
void write_node_reactions(const AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  const UnitLabels& u = state.labels;
  put<R"L(/, /, "     NODE REACTIONS", /, "     --------------", /, /,
          "     N     STA         X            FORCE    ", /,
          "                     ", A3, 12X, A3, /,
          "   -----  -----    --------    --------------")L">(report, u.depth, u.short_force);
  for (int k = 1; k <= c.n_specified; ++k) {
    const int s = state.stations.specified[k].station;
    put<R"L(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))L">(report, k, s, shown_x(c, s),
                                                               state.results.net_force[s]);
  }
}

// The derived quantities of stations 0..NI that the station table and the
// plot data file show, and the values they come from.
void check_derived_finite(const AnalysisState& state, OutputUnit& report) {
  const int ni = state.control.ni;
  const Results& r = state.results;
  require_finite_stations(report, state.solution.w, -1, ni + 1, "DEFLECTION");
  require_finite_stations(report, state.stations.ei, 0, ni, "FLEXURAL RIGIDITY");
  require_finite_stations(report, state.solution.soil_reaction, 0, ni, "SOIL REACTION");
  require_finite_stations(report, r.slope, 0, ni, "SLOPE");
  require_finite_stations(report, r.moment, 0, ni, "BENDING MOMENT");
  require_finite_stations(report, r.shear, 0, ni, "SHEAR");
  require_finite_stations(report, r.net_force, 0, ni, "NET FORCE PER STATION");
}

}  // namespace

// Reads the iteration count and outcome counts of the results, the station
// tables, the deflections and soil reactions of the last solve, and the
// restraint, tie back and specified deflection lists. Writes the report
// section RESULTS, with the restart note after the iteration count when the
// iteration was run again from zero deflections; an iteration that failed
// (with a nonzero iteration limit) gets its message, also on the iteration
// monitoring file, sets the analysis failed flag and ends the section. Otherwise fills the derived
// quantities and the kept rows and clears the flag. Either way the run frame
// keeps how the analysis ended.
void write_results(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  Results& r = state.results;
  put<R"L(/, /, "     RESULTS", /, "     -------", /, "     NUMBER OF ITERATIONS : ", I3)L">(
      io.report, r.iterations);
  if (r.restart.restarted) write_restart_note(r.restart, io.report);
  const ProblemEnd end = iteration_end(c, r);
  state.frame.analysis_end = end;
  if (end == ProblemEnd::deflection_limit_exceeded || end == ProblemEnd::not_closed) {
    write_outcome(end, r, io);
    state.frame.analysis_failed = true;
    return;
  }
  compute_derived(state);
  check_derived_finite(state, io.report);
  write_station_table(state, io.report);
  if (state.stations.n_restraints > 0) write_restraint_results(state, io.report);
  if (c.n_tie_backs > 0) write_tie_back_results(state, io.report);
  if (c.n_specified > 0) write_node_reactions(state, io.report);
  state.frame.analysis_failed = false;
}

}  // namespace korvel
