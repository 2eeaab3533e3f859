// What the strip beside the depth plots shows of a run: the wall's toe, the
// soil layers of the earth pressure generator with their key values and,
// where the p-y layers can be matched to them, their soil models, the water
// tables of both sides, the excavation level of every stage and the tie
// backs.
#pragma once

#include <vector>

#include "stage_results.h"
#include "svg_plot.h"

namespace korvel::pages {

// The strip of `stages` on the depth scale of plots that run to `depth_max`
// (ft or m).
GroundStrip ground_strip(const std::vector<Stage>& stages, double depth_max);

}  // namespace korvel::pages
