// The shortest text of a double: a decimal of up to 15 significant digits
// that reads back to the value is its shortest, since any two such decimals
// are different doubles; it is found by one scaling by an exact power of
// ten and checked by reading it back the same way. Other values go to
// std::to_chars.
#include "engine/shortest_text.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "engine/decimal_parsing.h"

namespace korvel {

namespace {

// Any two decimals of up to 15 significant digits are different doubles.
constexpr int kShortestDigits = 15;
// Most values have a few significant digits: tried first.
constexpr int kLikelyDigits = 6;
constexpr std::uint64_t kShortestLimit = 1'000'000'000'000'000;
// Trailing zeros dropped 8, 4, 2 and 1 at a time: up to 15 of them.
constexpr std::pair<int, std::uint64_t> kTrailingZeros[] = {
    {8, 100'000'000}, {4, 10'000}, {2, 100}, {1, 10}};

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
// at most 15 significant digits: found at 6 digits for most values, the
// others at 15 or not at all (false).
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

}  // namespace korvel
