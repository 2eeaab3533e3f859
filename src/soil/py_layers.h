// The p-y layers of the soil below the excavation: their weight and
// strength tables, the generation depth limit, and the curve depths and the
// curve range of every layer.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the soil profile, the depth of excavation H (the free height of the
// wall) and NI and h; rebuilds state.py: p-y layers, weight and strength
// tables (friction angles in radians), depth limit, end offset, curve depths
// and ranges (place_curves). A profile the tables cannot hold (more than 20
// soil layers or more than 10 below H), a p-y layer too thin for its curves
// in order, or more curves than the tables hold stops the run with a message.
void build_py_layers(AnalysisState& state, Units& io);

// The curve end offset: the first and last curve of a p-y layer stand this
// far inside it; 0.1 in (English) or 0.01 m (SI).
double curve_end_offset(const Control& c);

}  // namespace korvel
