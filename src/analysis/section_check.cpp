#include "analysis/section_check.h"

#include <cmath>

#include "engine/depths.h"

namespace korvel {

namespace {

// The capacity of cross section c, 0 when none was given.
double capacity_of(std::span<const double> capacities, int c) {
  return c >= 1 && static_cast<std::size_t>(c) <= capacities.size() ? capacities[c - 1] : 0.0;
}

// The utilisation |m| / capacity at depth z (ft or m) and the cross section
// it comes from: the largest over the wall sections that hold z, or the
// nearest end section when none does.
struct Utilisation {
  double value = 0;
  int cross_section = 0;
};

Utilisation utilisation_at(const AnalysisState& state, std::span<const double> capacities, double z,
                           double m) {
  const Wall& wall = state.wall;
  const int n = std::min(state.control.n_wall_sections, kMaxWallSections);
  Utilisation u;
  auto take = [&](const WallSection& w) {
    const double cap = capacity_of(capacities, w.cross_section);
    if (cap > 0 && (u.cross_section == 0 || std::fabs(m) / cap > u.value)) {
      u = {std::fabs(m) / cap, w.cross_section};
    }
  };
  bool held = false;
  for (int i = 1; i <= n; ++i) {
    const WallSection& w = wall.sections[i];
    if (z < w.top - kDepthTolerance || z > w.bottom + kDepthTolerance) continue;
    held = true;
    take(w);
  }
  if (!held && n >= 1) take(z < wall.sections[1].top ? wall.sections[1] : wall.sections[n]);
  return u;
}

}  // namespace

SectionCheck check_sections(const AnalysisState& state, std::span<const double> capacities) {
  SectionCheck check;
  check.unit_system = state.control.unit_system;
  const ProblemEnd end = state.frame.analysis_end;
  const Results& r = state.results;
  const int ni = state.control.ni;
  if ((end != ProblemEnd::closed && end != ProblemEnd::single_solve) || r.rows != ni + 1 ||
      state.control.n_wall_sections < 1) {
    return check;
  }
  const double shown = check.unit_system == 1 ? 1.0 / 12.0 : 1.0;  // in to ft
  check.utilisation.assign(static_cast<std::size_t>(ni + 1), 0.0);
  for (int s = 0; s <= ni; ++s) {
    const double z = s * state.control.h * shown;
    const Utilisation u = utilisation_at(state, capacities, z, r.row_data[s + 1].moment);
    check.utilisation[static_cast<std::size_t>(s)] = u.value;
    if (u.cross_section == 0) continue;
    if (!check.made || u.value > check.max_utilisation) {
      check.made = true;
      check.max_utilisation = u.value;
      check.depth = z;
      check.cross_section = u.cross_section;
    }
  }
  // Without a capacity the outcome keeps no utilisation, nor its storage.
  if (!check.made) check.utilisation = std::vector<double>();
  return check;
}

}  // namespace korvel
