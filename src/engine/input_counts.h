// Checks of the counts read from the input data file, made before anything
// is stored under them: a negative count stops the run without a message,
// a count above its table stops it with one.
#pragma once

#include <string>
#include <string_view>

#include "engine/output_unit.h"

namespace korvel {

// "<what> IS <count>, MORE THAN THE <capacity> THE ENGINE CAN HOLD".
std::string capacity_message(int count, int capacity, std::string_view what);

// Stops the run with "     ERROR -- <what> IS <count>, MORE THAN THE
// <capacity> THE ENGINE CAN HOLD" when count exceeds capacity.
void reject_above_capacity(OutputUnit& report, int count, int capacity, std::string_view what);

// The number of records a count asks to read: a count above the capacity
// stops the run with the message above; a negative one reads nothing, as 0.
int records_to_read(OutputUnit& report, int count, int capacity, std::string_view what);

}  // namespace korvel
