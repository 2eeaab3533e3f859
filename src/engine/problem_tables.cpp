/*
 * Copies a problem's numbers into its tables: pressure rows and p-y curve points as they are
 * produced, then station and tie-back results once the problem ends. Curve points take the number
 * and position set by the latest keep_curve_start, so that call must come before its points. The
 * calls taking a pointer do nothing when it is null.
 */
#include "engine/problem_tables.h"

#include <algorithm>

namespace korvel {

void keep_pressure_row(ProblemTables* tables, const std::array<double, kPressureColumns8>& row) {
  if (tables != nullptr) tables->pressure.add_row(row.data());
}

void keep_curve_start(ProblemTables* tables, double position) {
  if (tables == nullptr) return;
  ++tables->curve_count;
  tables->curve_position = position;
}

void keep_curve_point(ProblemTables* tables, double y, double p) {
  if (tables == nullptr) return;
  // A point kept before any curve start gets curve number 0 and position 0.
  const double row[kCurveColumns] = {static_cast<double>(tables->curve_count),
                                     tables->curve_position, y, p};
  tables->curves.add_row(row);
}

void keep_results(ProblemTables& tables, const AnalysisState& state, ProblemEnd end) {
  tables.unit_system = state.control.unit_system;
  // The unit system is kept for every end; rows only for a closed or single-solve end without a
  // failed analysis.
  const bool results = end == ProblemEnd::closed || end == ProblemEnd::single_solve;
  if (!results || state.frame.analysis_failed) return;
  const Results& r = state.results;
  // row_data is read from index 1 to rows but slope from 0, so station i takes slope[i - 1].
  for (int i = 1; i <= r.rows; ++i) {
    const ResultRow& row = r.row_data[i];
    const double values[kStationColumns] = {row.x,     row.w,   r.slope[i - 1],    row.moment,
                                            row.shear, row.soil_reaction, row.net_force, row.ei};
    tables.stations.add_row(values);
  }
  // Tie backs are numbered from 1 and stop at kMaxTieBacks even when the control asks for more.
  for (int k = 1; k <= std::min(state.control.n_tie_backs, kMaxTieBacks); ++k) {
    const TieBackResult& t = r.tie_backs[k];
    const double values[kTieBackColumns] = {static_cast<double>(k), static_cast<double>(t.station),
                                            t.depth, t.spacing, t.area, t.angle, t.fh, t.fa, t.ft,
                                            t.prestress};
    tables.tie_backs.add_row(values);
  }
}

}  // namespace korvel
