// Numbers read from and written to text by the results page and the CSV
// tables: the same results as std::from_chars and std::to_chars, reached
// quickly for the short decimals the engine writes (five significant digits
// and the like), with the standard conversions behind for every other case.
#pragma once

namespace korvel::pages {

// Room enough for any number write_shortest writes.
inline constexpr int kShortestRoom = 32;

// Reads a number at [first, last) as std::from_chars(first, last, value)
// does (general format: an optional minus sign, no plus sign, no leading
// blank). Returns the end of the number, or nullptr when no number starts
// at `first` or it is out of range; `value` is set only on success.
const char* read_number(const char* first, const char* last, double& value);

// Writes `value` at `out` as std::to_chars(out, out + kShortestRoom, value)
// does (the shortest text that reads back to the same value, fixed or
// exponent form, whichever is shorter, fixed on a tie). Returns the end.
char* write_shortest(char* out, double value);

}  // namespace korvel::pages
