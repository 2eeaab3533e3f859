// The short-decimal fast path of the reader against the standard library's
// correctly rounded std::from_chars: every token it takes must give the
// same double, bit for bit; tokens outside its reach are left to the
// general conversion.
#include "engine/decimal_parsing.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <random>
#include <string>

namespace korvel {
namespace {

// from_chars with the reader's D exponent letter turned into E.
bool reference(std::string token, double& value) {
  for (char& c : token) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  const char* end = token.data() + token.size();
  const auto r = std::from_chars(token.data(), end, value, std::chars_format::general);
  return r.ec == std::errc() && r.ptr == end;
}

void expect_same(const std::string& token) {
  double fast = 0;
  if (!parse_short_decimal(token, fast)) return;
  double slow = 0;
  ASSERT_TRUE(reference(token, slow)) << token << " taken by the fast path only";
  ASSERT_EQ(std::bit_cast<std::uint64_t>(fast), std::bit_cast<std::uint64_t>(slow)) << token;
}

TEST(DecimalParsing, FormsOfTheInputFiles) {
  struct Case {
    const char* token;
    bool taken;
    double value;
  } const cases[] = {
      {"12", true, 12},          {"-3.5", true, -3.5},      {".25", true, 0.25},
      {"4.", true, 4},           {"1.234E-03", true, 1.234e-3}, {"2.5D+01", true, 25},
      {"7e2", true, 700},        {"0.1", true, 0.1},        {"-0", true, -0.0},
      {"0.000", true, 0},        {"123456789012345", true, 123456789012345.0},
      // Left to the general conversion:
      {"1234567890123456", false, 0},  // sixteen significant digits
      {"1e23", false, 0},              // beyond the exact powers of ten
      {"1e", false, 0},          {".", false, 0},           {"1.5x", false, 0},
      {"--1", false, 0},         {"1e+", false, 0},         {"", false, 0},
  };
  for (const Case& c : cases) {
    double value = 99;
    EXPECT_EQ(parse_short_decimal(c.token, value), c.taken) << c.token;
    if (c.taken) {
      EXPECT_EQ(value, c.value) << c.token;
      expect_same(c.token);
    }
  }
}

TEST(DecimalParsing, AgreesWithTheStandardConversionOnRandomTokens) {
  std::mt19937_64 random(1214);
  std::uniform_int_distribution<int> digit(0, 9);
  std::uniform_int_distribution<int> length(1, 17);
  std::uniform_int_distribution<int> exponent(-30, 30);
  std::uniform_int_distribution<int> form(0, 5);
  const char* letters[] = {"E", "e", "D", "d"};
  int taken = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string token = form(random) == 0 ? "-" : "";
    const int n = length(random);
    const int point = std::uniform_int_distribution<int>(0, n)(random);
    for (int k = 0; k < n; ++k) {
      if (k == point) token += '.';
      token += static_cast<char>('0' + digit(random));
    }
    if (form(random) < 3) {
      token += letters[form(random) % 4];
      const int e = exponent(random);
      if (e >= 0 && form(random) < 2) token += '+';
      token += std::to_string(e);
    }
    double value = 0;
    if (parse_short_decimal(token, value)) ++taken;
    expect_same(token);
  }
  EXPECT_GT(taken, 100000);
}

}  // namespace
}  // namespace korvel
