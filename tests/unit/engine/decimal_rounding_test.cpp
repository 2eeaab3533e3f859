// Exact decimal rounding by integer arithmetic against the standard
// library's correctly rounded conversion (std::to_chars with a precision,
// which rounds the exact binary value, halves to even), over constructed
// halves and a large sample of random values.
#include "engine/decimal_rounding.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>

namespace korvel {
namespace {

// a 10^places rounded, as std::to_chars writes it in fixed form: the digits
// without the point, as a whole number (only called where it fits).
std::uint64_t reference_scaled(double a, int places) {
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, places);
  std::uint64_t n = 0;
  for (const char* p = buf; p != r.ptr; ++p) {
    if (*p != '.') n = n * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  return n;
}

// a rounded to nsig significant digits, as std::to_chars writes it in
// scientific form: the digits as a whole number and the exponent.
void reference_significant(double a, int nsig, std::uint64_t& n, int& exponent) {
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, nsig - 1);
  n = 0;
  const char* p = buf;
  for (; *p != 'e'; ++p) {
    if (*p != '.') n = n * 10 + static_cast<std::uint64_t>(*p - '0');
  }
  exponent = std::stoi(std::string(p + 1, static_cast<const char*>(r.ptr)));
}

TEST(DecimalRounding, ExactHalvesGoToEven) {
  struct Case {
    double a;
    int places;
    std::uint64_t expected;
  } const cases[] = {
      {0.125, 2, 12}, {0.375, 2, 38}, {2.5, 0, 2}, {3.5, 0, 4}, {0.5, 0, 0},
      {1.5, 0, 2},    {2.675, 2, 267},  // 2.67499999... in binary
      {1.0005, 3, 1000},                // 1.000499999... in binary
      {1e18, -18, 1}, {5e18, -19, 0},   // 5e18 is exact: a half, to even
      {1.5e19, -19, 2},
      {25, -1, 2},    {35, -1, 4},      {0, 5, 0},
  };
  for (const Case& c : cases) {
    std::uint64_t n = 99;
    if (!round_scaled(c.a, c.places, n)) {
      ADD_FAILURE() << c.a << " with " << c.places << " places: not handled";
      continue;
    }
    EXPECT_EQ(n, c.expected) << c.a << " with " << c.places << " places";
  }
}

TEST(DecimalRounding, AgreesWithTheStandardConversionOnRandomValues) {
  std::mt19937_64 random(20261214);
  std::uniform_real_distribution<double> decade(-22.0, 22.0);
  std::uniform_int_distribution<int> places_of(0, 14);
  std::uniform_int_distribution<int> digits_of(1, 17);
  int fixed_checked = 0, significant_checked = 0;
  for (int i = 0; i < 200000; ++i) {
    const double a = std::pow(10.0, decade(random));
    const int places = places_of(random);
    std::uint64_t n = 0;
    // Fixed form: only where the reference's digits fit in 64 bits.
    if (a * std::pow(10.0, places) < 1e18 && round_scaled(a, places, n)) {
      ++fixed_checked;
      ASSERT_EQ(n, reference_scaled(a, places)) << a << " with " << places << " places";
    }
    const int nsig = digits_of(random);
    int exponent = 0;
    if (round_significant(a, nsig, n, exponent)) {
      ++significant_checked;
      std::uint64_t expected = 0;
      int expected_exponent = 0;
      reference_significant(a, nsig, expected, expected_exponent);
      ASSERT_EQ(n, expected) << a << " to " << nsig << " digits";
      ASSERT_EQ(exponent, expected_exponent) << a << " to " << nsig << " digits";
    }
  }
  // The integer arithmetic must serve the values a report shows, not only
  // fall back: most of the sample lies within its reach (it leaves out
  // values beyond 1e19 and seventeen-digit roundings of the smallest ones).
  EXPECT_GT(fixed_checked, 100000);
  EXPECT_GT(significant_checked, 170000);
}

// Values a hair either side of a half at the last place, where a rounding
// short cut would go wrong: the neighbours of k + 1/2 scaled down.
TEST(DecimalRounding, NeighboursOfHalvesAgreeWithTheStandardConversion) {
  for (int places = 1; places <= 6; ++places) {
    for (int k = 0; k < 2000; ++k) {
      const double half = (k + 0.5) / std::pow(10.0, places);
      for (const double a : {std::nextafter(half, 0.0), half, std::nextafter(half, 1e300)}) {
        std::uint64_t n = 0;
        ASSERT_TRUE(round_scaled(a, places, n)) << a;
        ASSERT_EQ(n, reference_scaled(a, places)) << a << " with " << places << " places";
        int exponent = 0;
        ASSERT_TRUE(round_significant(a, 4, n, exponent)) << a;
        std::uint64_t expected = 0;
        int expected_exponent = 0;
        reference_significant(a, 4, expected, expected_exponent);
        ASSERT_EQ(n, expected) << a;
        ASSERT_EQ(exponent, expected_exponent) << a;
      }
    }
  }
}

}  // namespace
}  // namespace korvel
