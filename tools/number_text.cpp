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

// A decimal: digits times 10^power.
struct Decimal {
  std::uint64_t digits = 0;
  int power = 0;
};

// The decimal of `digits` significant digits (or one more) nearest `a`,
// when it reads back to `a`, with its trailing zeros dropped; false
// otherwise. 2^(b-1) <= a < 2^b, hence 10^lead <= a < 2 * 10^(lead+1) with
// lead = floor((b-1) log10 2) (78913 / 2^18 is log10 2 closely enough for
// every exponent of a double): scaled by 10^(digits-1-lead), a lies in
// [10^(digits-1), 2 * 10^digits), within 0.45 of the decimal sought when
// there is one of up to 15 significant digits.
bool decimal_of(double a, int digits, Decimal& d) {
  const int b = static_cast<int>((std::bit_cast<std::uint64_t>(a) >> 52) & 0x7ff) - 1022;
  const int lead = ((b - 1) * 78913) >> 18;
  const int k = digits - 1 - lead;
  if (k < -kLargestExactPower || k > kLargestExactPower) return false;
  const double m = static_cast<double>(static_cast<std::uint64_t>(times_power_of_ten(a, k) + 0.5));
  if (times_power_of_ten(m, -k) != a) return false;
  d = {static_cast<std::uint64_t>(m), -k};
  for (const auto& [power, factor] : kTrailingZeros) {
    if (d.digits % factor == 0) {
      d.digits /= factor;
      d.power += power;
    }
  }
  return true;
}

// The shortest decimal that reads back to `a` (0 < a < 1e15), when it has
// at most 15 significant digits: any two such decimals are different
// doubles, so the one that reads back is the shortest. Most values the
// engine writes have a few digits and are found at 6 digits, the others at
// 15 or not at all (false).
bool shortest_decimal(double a, Decimal& d) {
  return decimal_of(a, kLikelyDigits, d) ||
         (decimal_of(a, kShortestDigits, d) && d.digits < kShortestLimit);
}

// The number of decimal digits of v.
int digit_count(std::uint64_t v) {
  int n = 1;
  for (std::uint64_t power = 10; n < 20 && v >= power; power *= 10) ++n;
  return n;
}

// Writes d in the shorter of the fixed and exponent forms (fixed on a tie),
// as printf's %f and %e would with just its digits. Each digit is written
// straight into its place: `lead` characters before the first ("0." and
// zeros), a point before digit `split` (none when split is n), then
// `zeros` zeros.
char* write_decimal(char* out, const Decimal& d) {
  const int n = digit_count(d.digits);
  const int exponent = n - 1 + d.power;
  const int exponent_digits = std::abs(exponent) >= 100 ? 3 : 2;
  const int exponent_length = n + (n > 1 ? 1 : 0) + 2 + exponent_digits;
  const int decimals = -d.power;
  const int fixed_length = decimals <= 0 ? n - decimals : (n > decimals ? n + 1 : 2 + decimals);
  const bool fixed = fixed_length <= exponent_length;
  int lead = 0, split = n, zeros = 0;
  if (!fixed) {
    split = 1;
  } else if (decimals <= 0) {
    zeros = -decimals;
  } else if (n > decimals) {
    split = n - decimals;
  } else {
    lead = 2 + decimals - n;
  }
  for (int i = 0; i < lead; ++i) out[i] = i == 1 ? '.' : '0';
  char* const first = out + lead;
  std::uint64_t v = d.digits;
  for (int j = n - 1; j >= 0; --j) {
    first[j + (j >= split ? 1 : 0)] = static_cast<char>('0' + v % 10);
    v /= 10;
  }
  out = first + n;
  if (split < n) {
    first[split] = '.';
    ++out;
  }
  for (int i = 0; i < zeros; ++i) *out++ = '0';
  if (fixed) return out;
  *out++ = 'e';
  *out++ = exponent < 0 ? '-' : '+';
  const int magnitude = std::abs(exponent);
  if (magnitude < 10) *out++ = '0';
  return std::to_chars(out, out + 4, magnitude).ptr;
}

}  // namespace

const char* read_number(const char* first, const char* last, double& value) {
  if (const char* end = read_short_decimal(first, last, value)) return end;
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() ? end : nullptr;
}

char* write_shortest(char* out, double value) {
  const double a = value < 0 ? -value : value;
  Decimal d;
  // The fixed form of a whole number is its exact value, which equals its
  // shortest decimal padded with zeros only below 2^53; 1e15 keeps clear.
  if (a > 0 && a < 1e15 && shortest_decimal(a, d)) {
    if (value < 0) *out++ = '-';
    return write_decimal(out, d);
  }
  return std::to_chars(out, out + kShortestRoom, value).ptr;
}

}  // namespace korvel::pages
