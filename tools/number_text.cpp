#include "number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>


namespace korvel::pages {

namespace {

// Whole numbers up to 2^53 are exact in a double.
constexpr std::uint64_t kLargestExactWhole = std::uint64_t{1} << 53;
// Significant digits a std::uint64_t always holds.
constexpr int kMostDigitsHeld = 19;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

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
  if (digits > kLargestExactWhole || power < -KORVEL_LARGEST_EXACT_POWER ||
      power > KORVEL_LARGEST_EXACT_POWER) {
    return nullptr;
  }
  const double magnitude = korvel_times_power_of_ten(static_cast<double>(digits), power);
  value = negative ? -magnitude : magnitude;
  return at;
}

}  // namespace

const char* read_number(const char* first, const char* last, double& value) {
  if (const char* end = read_short_decimal(first, last, value)) return end;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() ? end : nullptr;
}

int whole_number(double value) {
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  if (std::isnan(value)) return 0;
  return static_cast<int>(std::clamp(value, kLow, kHigh));
}

}  // namespace korvel::pages
