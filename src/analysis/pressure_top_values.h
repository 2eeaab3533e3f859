// The earth pressure generator gives each soil layer the unit weight,
// strength, friction angle and optional earth coefficient of its top set
// (and the pressure curves of earth pressure option 4 its k at the top),
// while the p-y generator follows the change from the top set to the
// bottom set. A layer whose two sets differ in such a value gets a warning
// in the report, so that the simplification is seen where it applies.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// After the wall, water, surcharge and soil records of a problem with
// generated earth pressure (option 2 or more): one warning for each soil
// layer that reaches the wall (its top above NI x H) and whose top and
// bottom values differ by more than 0.1 % in a value the earth pressure
// uses, naming the layer's input line, each such value at the top and at
// the bottom, and that the top value holds throughout the layer. Nothing
// for other problems.
void warn_values_taken_at_layer_top(const AnalysisState& state, Units& io);

}  // namespace korvel
