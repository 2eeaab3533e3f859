// The wall, water, surcharge and soil records: the description of the
// ground that the earth pressure generator and the p-y generator start from.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// True when the problem reads the records: generated earth pressure
// (option 2 or more) or generated p-y curves (p-y option 2).
bool soil_records_needed(const Control& control);

// Reads the records from the input data file into state.soil (depths and
// lengths in in or m as read; surcharge distances read in mm in SI and held
// in m) and sets the current width to WA. Writes nothing to the report
// unless it rejects the input: more surcharge lines or soil layers than the
// tables hold, a soil type code outside 1..7, a layer bottom not below the
// bottom of the layer above, or values that describe no real wall (see
// soil_record_checks.h), each with a message naming the input line.
void read_soil_records(AnalysisState& state, Units& io);

}  // namespace korvel
