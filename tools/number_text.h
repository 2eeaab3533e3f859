// Numbers read from text by the results page and the CSV tables: the same
// results as std::from_chars, reached quickly for the short decimals the
// engine writes (five significant digits and the like), with the standard
// conversion behind for every other case. They are written back with the
// engine's write_shortest (engine/shortest_text.h).
#pragma once

#include "engine/shortest_text.h"

namespace korvel::pages {

// Reads a number at [first, last) as std::from_chars(first, last, value)
// does (general format: an optional minus sign, no plus sign, no leading
// blank). Returns the end of the number, or nullptr when no number starts
// at `first` or it is out of range; `value` is set only on success.
const char* read_number(const char* first, const char* last, double& value);

// A value read as a whole number (a unit system code, a count written in a
// report, a tie back's number): truncated toward zero and held within the
// range of int, 0 for NaN, since a file may hold any value where a whole
// number is due.
int whole_number(double value);

}  // namespace korvel::pages
