// The common short form of a real in the input files read without a
// general conversion: at most 15 significant digits and a power of ten
// within 1e22 make the value one exact integer times or divided by one
// exact power of ten, a single correctly rounded operation (Clinger's fast
// path), so the result is the one a general conversion gives.
#pragma once

#include <string_view>

namespace korvel {

// The largest power of ten a double holds exactly: 1e22.
inline constexpr int kLargestExactPower = 22;

// m times 10^e for |e| <= 22: one multiplication or division by an exact
// power of ten. For a whole m below 2^53 it is the correctly rounded value
// of the decimal m 10^e.
double times_power_of_ten(double m, int e);

// token: optional '-', digits with an optional point, optional exponent
// letter (e, E, d or D) with optional sign and digits. True with the value
// when the token has that form and lies within the fast path; false
// otherwise, and the caller converts it the general way.
bool parse_short_decimal(std::string_view token, double& value);

// A real of a free-format record: an optional sign, then decimal or
// exponent form (D stands for E), finite. False for any other text.
bool parse_real(std::string_view token, double& value);

}  // namespace korvel
