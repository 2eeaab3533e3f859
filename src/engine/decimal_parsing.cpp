/*
 * Turns the text of a real into a double by two routes. parse_real strips one leading '+' and
 * first tries parse_short_decimal, which gathers at most 15 significant digits into an integer
 * mantissa with a decimal scale and applies it with one multiplication or division from the exact
 * power table that times_power_of_ten also uses. Any token that falls outside that fast path is
 * copied into a buffer, with D turned into e, and handed to std::from_chars.
 */
#include "engine/decimal_parsing.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace korvel {

namespace {

constexpr int kMaxSignificantDigits = 15;  // below 2^53: exact as a double
// Four exponent digits hold the exponent at or below 9999, so the int accumulating it cannot
// overflow; any longer exponent falls to the general path.
constexpr int kMaxExponentDigits = 4;

// Entry k is 10^k for k from 0 to 22, each held exactly.
constexpr std::array<double, kLargestExactPower + 1> kPowersOfTen = {
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// e must lie in -22..22, since the table has no entries beyond that; parse_short_decimal checks
// the range before calling.
double times_power_of_ten(double m, int e) {
  return e >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(e)]
                : m / kPowersOfTen[static_cast<std::size_t>(-e)];
}

// Worked example "-12.50e1": the sign is taken, the digits give mantissa 1250 with scale -2, and
// the exponent 1 raises the scale to -1, so the result is 1250 / 10 = 125, negated to -125.
bool parse_short_decimal(std::string_view token, double& value) {
  std::size_t i = 0;
  const std::size_t n = token.size();
  const bool negative = i < n && token[i] == '-';
  if (negative) ++i;
  std::uint64_t mantissa = 0;
  int significant = 0;  // digits taken into the mantissa, leading zeros left out
  int scale = 0;        // power of ten of the mantissa's last digit
  // Counts every digit on both sides of the point, leading zeros included, so "0" and ".5" are
  // accepted while "." and "-" alone are not.
  int digits = 0;
  for (; i < n && is_digit(token[i]); ++i, ++digits) {
    // Leading zeros add nothing to the mantissa and do not count as significant, so "000123" uses
    // three of the fifteen.
    if (mantissa == 0 && token[i] == '0') continue;
    if (++significant > kMaxSignificantDigits) return false;
    mantissa = mantissa * 10 + static_cast<std::uint64_t>(token[i] - '0');
  }
  if (i < n && token[i] == '.') {
    for (++i; i < n && is_digit(token[i]); ++i, ++digits) {
      // The scale drops for every fraction digit, zeros before the first significant digit
      // included: "0.001" gives mantissa 1 with scale -3.
      --scale;
      if (mantissa == 0 && token[i] == '0') continue;
      // A sixteenth significant digit sends the token to the general conversion, because the
      // mantissa could then reach 2^53 and stop being exact.
      if (++significant > kMaxSignificantDigits) return false;
      mantissa = mantissa * 10 + static_cast<std::uint64_t>(token[i] - '0');
    }
  }
  if (digits == 0) return false;
  if (i < n) {
    const char letter = token[i];
    // Any other character after the number, as in "1.5x", fails here.
    if (letter != 'e' && letter != 'E' && letter != 'd' && letter != 'D') return false;
    ++i;
    const bool exponent_negative = i < n && token[i] == '-';
    if (i < n && (token[i] == '-' || token[i] == '+')) ++i;
    int exponent = 0;
    int exponent_digits = 0;
    for (; i < n && is_digit(token[i]); ++i) {
      if (++exponent_digits > kMaxExponentDigits) return false;
      exponent = exponent * 10 + (token[i] - '0');
    }
    // An exponent letter with no digits, or text left after the exponent, fails.
    if (exponent_digits == 0 || i != n) return false;
    scale += exponent_negative ? -exponent : exponent;
  }
  double v = static_cast<double>(mantissa);
  // A zero mantissa skips the range check, so "0e99" gives 0 (or -0 after a '-').
  if (mantissa != 0) {
    // A scale beyond ±22, as in "1e23", has no exact power in the table and goes to the general
    // path.
    if (scale < -kLargestExactPower || scale > kLargestExactPower) return false;
    v = times_power_of_ten(v, scale);
  }
  value = negative ? -v : v;
  return true;
}

bool parse_real(std::string_view token, double& value) {
  // Rejected before the '+' is stripped, since "-5" would then parse.
  if (token.size() > 1 && token[0] == '+' && token[1] == '-') return false;
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  // 256 is the buffer size below, so a longer token is refused rather than copied past its end.
  if (token.empty() || token.size() > 256) return false;
  if (parse_short_decimal(token, value)) return true;
  char buffer[256];
  for (std::size_t i = 0; i < token.size(); ++i) {
    const char c = token[i];
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E' || c == 'd' || c == 'D')) {
      return false;  // keeps out "inf", "nan" and hexadecimal forms
    }
    // std::from_chars knows only 'e' as the exponent letter, so D is rewritten. It also takes no
    // leading '+', which is why the strip above matters for tokens that leave the fast path.
    buffer[i] = (c == 'd' || c == 'D') ? 'e' : c;
  }
  const char* end = buffer + token.size();
  auto [ptr, ec] = std::from_chars(buffer, end, value, std::chars_format::general);
  // Accepted only when there is no error code and the whole buffer was consumed; a value beyond
  // double range comes back as an error and yields false.
  return ec == std::errc() && ptr == end && std::isfinite(value);
}

}  // namespace korvel
