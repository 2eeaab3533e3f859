#include "number_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace korvel::pages {

namespace {

// The powers of ten a double holds exactly: 10^0 to 10^22.
constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kLargestExactPower = 22;
// Whole numbers up to 2^53 are exact in a double.
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;
// Significant digits a std::uint64_t always holds.
constexpr int kMostDigitsHeld = 19;
// Any two decimals of up to 15 significant digits are different doubles, so
// one of them that reads back to a double is its shortest text.
constexpr int kShortestDigits = 15;
// Most values the engine writes have a few significant digits: tried first.
constexpr int kLikelyDigits = 6;
constexpr std::uint64_t kShortestLimit = 1'000'000'000'000'000;
// Trailing zeros dropped 8, 4, 2 and 1 at a time: up to 15 of them.
constexpr std::pair<int, std::uint64_t> kTrailingZeros[] = {
    {8, 100'000'000}, {4, 10'000}, {2, 100}, {1, 10}};

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// m times 10^e, with m and 10^|e| exact doubles: one multiplication or
// division, hence the correctly rounded value of the decimal.
double times_power_of_ten(double m, int e) {
  return e >= 0 ? m * kExactPowers[e] : m / kExactPowers[-e];
}

// Appends the digits at `at` to `digits`; returns the end of the digits.
const char* take_digits(const char* at, const char* last, std::uint64_t& digits) {
  for (; at < last && is_digit(*at); ++at) {
    digits = digits * 10 + static_cast<std::uint64_t>(*at - '0');
  }
  return at;
}

// Reads [-]digits[.digits][(e|E)[+|-]digits] of at most 19 digits after the
// leading zeros whose value is a whole number up to 2^53 times an exact
// power of ten; nullptr (value untouched) for anything else.
const char* read_short_decimal(const char* at, const char* last, double& value) {
  const bool negative = at < last && *at == '-';
  if (negative) ++at;
  const char* const whole = at;
  while (at < last && *at == '0') ++at;
  const char* const counted = at;
  std::uint64_t digits = 0;
  at = take_digits(at, last, digits);
  if (at == whole) return nullptr;
  int scale = 0;
  if (at < last && *at == '.') {
    const char* const fraction = ++at;
    at = take_digits(at, last, digits);
    if (at == fraction) return nullptr;
    scale = static_cast<int>(fraction - at);
  }
  if (at - counted - (scale < 0 ? 1 : 0) > kMostDigitsHeld) return nullptr;
  int exponent = 0;
  if (at < last && (*at == 'e' || *at == 'E')) {
    const char* e = at + 1;
    const bool negative_exponent = e < last && *e == '-';
    if (e < last && (*e == '+' || *e == '-')) ++e;
    if (e == last || !is_digit(*e)) return nullptr;
    for (; e < last && is_digit(*e); ++e) {
      if (exponent > 1000) return nullptr;
      exponent = exponent * 10 + (*e - '0');
    }
    if (negative_exponent) exponent = -exponent;
    at = e;
  }
  const int power = digits == 0 ? 0 : scale + exponent;
  if (digits > kLargestExactWhole || power < -kLargestExactPower || power > kLargestExactPower) {
    return nullptr;
  }
  const double magnitude = times_power_of_ten(static_cast<double>(digits), power);
  value = negative ? -magnitude : magnitude;
  return at;
}

}  // namespace

const char* read_number(const char* first, const char* last, double& value) {
  if (const char* end = read_short_decimal(first, last, value)) return end;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() ? end : nullptr;
}

}  // namespace korvel::pages
