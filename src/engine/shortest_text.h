// The shortest text of a double that reads back to it, as std::to_chars
// writes it, reached quickly for the short decimals that input values and
// the engine's results mostly are, with std::to_chars behind for the rest.
#pragma once

namespace korvel {

// Room enough for any text write_shortest writes.
inline constexpr int kShortestRoom = 32;

// Writes `value` at `out` as std::to_chars(out, out + kShortestRoom, value)
// does (the shortest text that reads back to the same value, fixed or
// exponent form, whichever is shorter, fixed on a tie). Returns the end.
char* write_shortest(char* out, double value);

}  // namespace korvel
