// Exact decimal rounding of a double by integer arithmetic, for the fields
// of the layout writer: a = m 2^e is a ratio of integers, so a 10^k rounded
// to a whole number (halves to even, on the exact binary value) is one
// integer division. This is what a general conversion to decimal computes
// too, at a fraction of its cost; values outside the range the integer
// arithmetic covers are left to the general conversion.
#pragma once

#include <cstdint>

namespace korvel {

// a >= 0 finite: n = a 10^places rounded to the nearest whole number,
// exact halves to even. False (n unset) when the result or the arithmetic
// on the way would not fit in 64 bits; the caller then converts otherwise.
bool round_scaled(double a, int places, std::uint64_t& n);

// a > 0 finite rounded to nsig significant digits (1 <= nsig <= 18): the
// digits as a whole number n of exactly nsig digits and the decimal
// exponent of the first, so that the rounded value is n 10^(exponent -
// nsig + 1). A value that rounds up to the next power of ten gives 100..0
// and that power's exponent. False when round_scaled cannot serve.
bool round_significant(double a, int nsig, std::uint64_t& n, int& exponent);

}  // namespace korvel
