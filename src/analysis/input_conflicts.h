// Input that contradicts itself: two records that give the same quantity
// with different values. Where the engine can still say which value it
// uses for what, the problem gets a warning in the report; where the two
// values describe two different walls, the input is rejected.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// After control record 2 of a problem with wall sections: the height of
// wall (in or m) against the wall the stations describe, NI times H. The
// engine analyses NI x H and only echoes the height; a difference of more
// than half an increment warns.
void check_wall_height(const AnalysisState& state, Units& io);

// After the wall sections: a first section that starts more than half an
// increment below the top of the wall, or a last one that ends more than
// half an increment above the tip (NI x H), has its stiffness extended to
// the top or the tip; each warns, naming the depth it is extended to.
void check_wall_section_extent(const AnalysisState& state, Units& io);

// After the wall, water, surcharge and soil records: the depth of
// excavation of control record 2 against the free height of the wall and
// water record. Both are the excavation surface below the top of the wall;
// the earth pressure and the generated p-y curves take the free height,
// the width switch from WA to WP, the pressure curves of earth pressure
// option 4 and the chaining of user curves the depth of excavation.
// More than half an increment apart they put the excavation at two places
// and the input is rejected; closer but not equal, a warning says which
// value is used for what.
void check_excavation_depths(const AnalysisState& state, Units& io);

}  // namespace korvel
