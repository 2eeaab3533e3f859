#include "engine/decimal_rounding.h"

#include <array>
#include <bit>
#include <cmath>

namespace korvel {

namespace {

__extension__ typedef unsigned __int128 Wide;  // 128-bit integer arithmetic

constexpr int kMaxPow5 = 27;   // 5^27 < 2^63
constexpr int kMaxPow10 = 19;  // 10^19 < 2^64

constexpr std::array<std::uint64_t, kMaxPow5 + 1> pow5_table() {
  std::array<std::uint64_t, kMaxPow5 + 1> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 5;
  return t;
}
constexpr std::array<std::uint64_t, kMaxPow10 + 1> pow10_table() {
  std::array<std::uint64_t, kMaxPow10 + 1> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}
constexpr auto kPow5 = pow5_table();
constexpr auto kPow10 = pow10_table();

int bit_length(Wide x) {
  int n = 0;
  while (x != 0) {
    x >>= 1;
    ++n;
  }
  return n;
}

// n = num / (den 2^shift) rounded, halves to even; false when n does not
// fit in 64 bits or den 2^shift does not fit in 127.
bool divide_rounded(Wide num, std::uint64_t den, int shift, std::uint64_t& n) {
  Wide q = 0;
  Wide r2 = 0;  // twice the remainder
  Wide d = 0;   // the divisor
  if (den == 1) {
    // num < 2^117: from a shift of 118 on the quotient is below one half.
    if (shift >= 118) {
      n = 0;
      return true;
    }
    d = Wide{1} << shift;
    q = num >> shift;
    r2 = (num & (d - 1)) << 1;
  } else {
    if (shift > 63) return false;
    d = Wide{den} << shift;
    q = num / d;
    r2 = (num % d) << 1;
  }
  if (r2 > d || (r2 == d && (q & 1) != 0)) ++q;
  if (q >> 64 != 0) return false;
  n = static_cast<std::uint64_t>(q);
  return true;
}

// a = m 2^e with a whole m below 2^53, read off the bits of a >= 0.
void split_binary(double a, std::uint64_t& m, int& e) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>(bits >> 52);  // sign bit clear
  m = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) {
    e = -1074;  // subnormal
  } else {
    m |= std::uint64_t{1} << 52;
    e = biased - 1075;
  }
}

// The powers of ten a double holds exactly: 10^0 to 10^22.
constexpr int kMaxExactPow10 = 22;
constexpr std::array<double, kMaxExactPow10 + 1> exact_pow10_table() {
  std::array<double, kMaxExactPow10 + 1> t{};
  t[0] = 1;
  for (std::size_t k = 1; k < t.size(); ++k) t[k] = t[k - 1] * 10;
  return t;
}
constexpr auto kExactPow10 = exact_pow10_table();

// round_scaled by one multiplication (or division) by an exact power of
// ten, where that serves: x = a 10^places is then the exact product
// rounded once, within x 2^-53 of it. Unless the fraction of x lies within
// x 2^-52 of one half, the exact product rounds to the same whole number
// as x. False (n unset) otherwise: near a half, or out of the range where
// the fraction of x is held exactly.
bool round_scaled_quickly(double a, int places, std::uint64_t& n) {
  if (places < -kMaxExactPow10 || places > kMaxExactPow10) return false;
  const double x = places >= 0 ? a * kExactPow10[static_cast<std::size_t>(places)]
                               : a / kExactPow10[static_cast<std::size_t>(-places)];
  if (!(x < 0x1p52)) return false;
  const auto whole = static_cast<std::uint64_t>(x);  // x >= 0: its whole part
  const double fraction = x - static_cast<double>(whole);  // exact below 2^52
  if (std::fabs(fraction - 0.5) <= x * 0x1p-52) return false;
  n = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

}  // namespace

bool round_scaled(double a, int places, std::uint64_t& n) {
  if (a == 0) {
    n = 0;
    return true;
  }
  std::uint64_t m = 0;
  int e = 0;
  split_binary(a, m, e);  // a = m 2^e exactly, m < 2^53
  if (places >= 0) {
    // a 10^p = m 5^p 2^(e + p)
    if (places > kMaxPow5) return false;
    const Wide num = Wide{m} * kPow5[static_cast<std::size_t>(places)];
    const int s = e + places;
    if (s < 0) return divide_rounded(num, 1, -s, n);
    if (bit_length(num) + s > 64) return false;
    n = static_cast<std::uint64_t>(num << s);
    return true;
  }
  // a / 10^j = m 2^e / 10^j
  const int j = -places;
  if (j > kMaxPow10) return false;
  const std::uint64_t den = kPow10[static_cast<std::size_t>(j)];
  if (e >= 0) {
    if (e > 64) return false;
    return divide_rounded(Wide{m} << e, den, 0, n);
  }
  return divide_rounded(Wide{m}, den, -e, n);
}

bool round_significant(double a, int nsig, std::uint64_t& n, int& exponent) {
  if (nsig < 1 || nsig > 18) return false;
  std::uint64_t m = 0;
  int e = 0;
  split_binary(a, m, e);
  const int x = e + std::bit_width(m);  // 2^(x-1) <= a < 2^x
  // 78913 / 2^18 = 0.30103 = log10(2): a first guess of floor(log10(a)),
  // off by at most one and corrected below (>> floors a negative product).
  int guess = ((x - 1) * 78913) >> 18;
  const std::uint64_t low = kPow10[static_cast<std::size_t>(nsig - 1)];
  const std::uint64_t high = kPow10[static_cast<std::size_t>(nsig)];
  for (int attempt = 0; attempt < 4; ++attempt) {
    std::uint64_t q = 0;
    const int places = nsig - 1 - guess;
    if (!round_scaled_quickly(a, places, q) && !round_scaled(a, places, q)) return false;
    if (q < low) {
      --guess;
    } else if (q > high) {
      ++guess;
    } else if (q == high) {  // rounded up to the next power of ten
      n = low;
      exponent = guess + 1;
      return true;
    } else {
      n = q;
      exponent = guess;
      return true;
    }
  }
  return false;
}

}  // namespace korvel
