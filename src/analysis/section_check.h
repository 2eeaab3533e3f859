// The bending check of the wall's cross sections against the moment
// capacities the user gives: the utilisation |M| / M capacity at every
// station of an analysis with results, and its largest value.
#pragma once

#include <span>
#include <vector>

#include "engine/state.h"

namespace korvel {

struct SectionCheck {
  bool made = false;                // a capacity was given for a section of the wall and the
                                    // analysis has results
  int unit_system = 2;              // 1 English (depths in ft), 2 SI (m)
  double max_utilisation = 0;       // the largest |M| / M capacity over the stations
  double depth = 0;                 // where it occurs (the first such station): ft or m
  int cross_section = 0;            // the cross section it occurs in
  std::vector<double> utilisation;  // stations 0..NI; 0 where no capacity was given
};

// The check of the current problem from its results: `capacities[k - 1]`
// is the moment capacity of cross section k (lb-in or kN-m; 0, or a cross
// section beyond the list: none). A station takes the cross section of the
// wall section it lies in (the larger utilisation where two sections meet;
// the nearest section above the first or below the last). Not made when
// the analysis did not close or no capacity applies.
SectionCheck check_sections(const AnalysisState& state, std::span<const double> capacities);

}  // namespace korvel
