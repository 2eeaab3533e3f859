// What the strip beside the depth plots shows of a run: the wall's toe, the
// soil layers of the earth pressure generator with their key values and,
// where the p-y layers can be matched to them, their soil models, the water
// tables of both sides, the excavation level of every stage and the tie
// backs.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "stage_results.h"
#include "svg_plot.h"

namespace korvel::pages {

// The strip of the stages of a run, gathered stage by stage: what it shows
// of each stage is kept as the stage is added.
class GroundStripBuilder {
 public:
  // Adds stage `k` (from 0) of the run.
  void add(const Stage& s, std::size_t k);
  // The strip of the stages added, on the depth scale of plots that run to
  // `depth_max` (ft or m); the marks are handed over, not copied.
  GroundStrip finish(double depth_max);

 private:
  std::size_t stages_ = 0;
  const char* depth_unit_ = "m";   // of the first stage
  double toe_ = 0;
  std::vector<StripBand> layers_;  // of the first stage with a soil table
  bool layers_found_ = false;
  std::vector<StripMark> marks_;   // excavation labels as in a run of stages
  std::string single_excavation_;  // the excavation label of a run of one stage
};

}  // namespace korvel::pages
