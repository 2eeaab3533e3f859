// Checks of the counts read from the input data file, made before anything
// is stored under them: a negative count stops the run without a message,
// a count above its table stops it with one.
#pragma once

#include <string_view>

#include "engine/output_unit.h"

namespace korvel {

// Stops the run with "     ERROR -- <what> IS <count>, MORE THAN THE
// <capacity> THE ENGINE CAN HOLD" when count exceeds capacity.
void reject_above_capacity(OutputUnit& report, int count, int capacity, std::string_view what);

// A count that must be 0..capacity: a negative one stops the run silently,
// one above the capacity stops it with the message above.
void check_count(OutputUnit& report, int count, int capacity, std::string_view what);

}  // namespace korvel
