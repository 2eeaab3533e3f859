// Numbers read from text by the results page and the CSV tables: the same
// results as std::from_chars, reached quickly for the short decimals the
// engine writes (five significant digits and the like), with the standard
// conversion behind for every other case. They are written back with
// write_shortest, the engine's number text of the public interface.
#pragma once

#include "korvel/korvel.h"

namespace korvel::pages {

// Room enough for any text write_shortest writes.
inline constexpr int kShortestRoom = KORVEL_SHORTEST_ROOM;

// Writes `value` at `out` as std::to_chars(out, out + kShortestRoom, value)
// does; returns the end.
inline char* write_shortest(char* out, double value) {
  return out + korvel_shortest_text(value, out);
}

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
