#include "analysis/nonlinear_ei.h"

#include <algorithm>
#include <cassert>

#include "engine/layout.h"
#include "engine/numeric_output.h"
#include "input/cross_section_echo.h"
#include "input/section_kinds.h"

namespace korvel {

namespace {

// A nonlinear section whose table is level 1 of the table group read with
// it (the report calls these internally generated).
bool has_generated_table(const AnalysisState& state, int c) {
  return has_own_table_group(state.wall.cross_sections[c]) && state.wall.tables[c].levels >= 1;
}

// Copies a user-defined EI set into a table: thrust (lb or kN), moments
// (lb-in or kN-m) and curvatures (rad/in or rad/m).
void copy_set(const EiSet& set, MomentCurvatureTable& table) {
  table.thrust = set.thrust;
  table.n = set.n;
  for (int j = 1; j <= set.n; ++j) {
    table.moment[j] = set.moment[j];
    table.curvature[j] = set.curvature[j];
  }
}

}  // namespace

// Reads the cross sections, EI sets and tables of state.wall; writes the
// echo of the generated tables to the report and sets has_table of every
// nonlinear section: its own level-1 table, or (user-defined EI type) a
// copy of the set its NONLINEAR EI INDEX names.
void fill_nonlinear_ei(AnalysisState& state, Units& io) {
  const int m = std::clamp(state.control.n_cross_sections, 0, kMaxCrossSections);
  Wall& wall = state.wall;
  bool any = false;
  for (int c = 1; c <= m; ++c) any = any || has_generated_table(state, c);
  if (any) {
    put<R"L(/, 5X, "* INTERNALLY GENERATED NONLINEAR EI *")L">(io.report);
    for (int c = 1; c <= m; ++c) {
      if (!has_generated_table(state, c)) continue;
      echo_moment_curvature(io.report, state.labels, c, wall.tables[c]);
      wall.tables[c].has_table = true;
    }
    end_line(io.report);
  }
  const int sets = state.control.n_ei_sets;
  for (int c = 1; c <= m; ++c) {
    if (!is_user_ei_section(wall.cross_sections[c])) continue;
    // The reader has checked that the index names a set that was read.
    const int s = wall.cross_sections[c].hdo[4];
    assert(s >= 1 && s <= sets);
    if (s < 1 || s > sets || s > kMaxEiSets) continue;
    copy_set(wall.ei_sets[s], wall.tables[c]);
    wall.tables[c].has_table = true;
  }
}

// Secant EI at curvature phi (rad/in or rad/m) from a table of moments
// (lb-in or kN-m): lb-in^2 or kN-m^2.
double secant_ei(const MomentCurvatureTable& table, double phi, double current) {
  const int n = table.n;
  if (n < 2) return current;  // no initial slope: the reader rejects such tables
  // 1.0E-8 as a single-precision constant holds it.
  constexpr double kZeroCurvature = static_cast<double>(1.0e-8f);
  if (phi <= kZeroCurvature) return table.moment[2] / table.curvature[2];
  if (phi >= table.curvature[n]) return table.moment[n] / table.curvature[n];
  for (int j = 2; j <= n; ++j) {
    const double phi1 = table.curvature[j - 1];
    const double phi2 = table.curvature[j];
    if (!(phi2 >= phi)) continue;  // also passes over a curvature that is not a number
    const double m1 = table.moment[j - 1];
    const double m2 = table.moment[j];
    return (m1 + (phi - phi1) * (m2 - m1) / (phi2 - phi1)) / phi;
  }
  return current;
}

}  // namespace korvel
