// The exact decimal unit changes of the named file: named values multiplied
// as decimals (hand products), classic tokens divided back to the shortest
// decimal that reads as the token does (expected texts from Python's
// decimal module at 200 digits with float() as the correctly rounded read),
// and the round trip both ways over many random values.
#include "decimal_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <string>

namespace korvel::named {
namespace {

constexpr Scale kFeet{12, 0};    // ft to in
constexpr Scale kMetres{1, 3};   // m to mm

double read(const std::string& text) {
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

TEST(DecimalText, NamedValueBecomesTheExactProduct) {
  const struct {
    const char* literal;
    Scale scale;
    const char* classic;
  } cases[] = {
      {"7.3", kFeet, "87.6"},
      {"0.1", kFeet, "1.2"},         // a binary product is 1.2000000000000002
      {"1e-3", kFeet, "0.012"},      // fixed: 5 characters against 7
      {"-2.5", kFeet, "-30.0"},
      {"+4", kFeet, "48.0"},
      {"15", kFeet, "180.0"},
      {"1.5E300", kFeet, "1.8e+301"},
      {"2.5e-8", kFeet, "3e-07"},
      {"0.60833333333333333", kFeet, "7.29999999999999996"},  // 17 digits kept whole
      {"123456789.12345678", kFeet, "1481481469.48148136"},
      {"1.5D2", kFeet, "1800.0"},    // a classic exponent letter
      {"0", kFeet, "0.0"},
      {"-0.0", kFeet, "-0.0"},
      {"1.5", kMetres, "1500.0"},
      {"0.0015", kMetres, "1.5"},
      {".5", kMetres, "500.0"},
      {"5.", kFeet, "60.0"},
      {"7.3", {}, "7.3"},
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(classic_text_of(c.literal, c.scale, out)) << c.literal;
    EXPECT_EQ(out, c.classic) << c.literal;
  }
}

TEST(DecimalText, TextThatIsNoDecimalIsRefused) {
  for (const char* text : {"", ".", "-", "0x10", "inf", "nan", "1e", "1e+", "1.2.3", "1 2", "1e99999999"}) {
    std::string out;
    EXPECT_FALSE(classic_text_of(text, kFeet, out)) << text;
    EXPECT_FALSE(named_text_of(text, kFeet, out)) << text;
  }
}

TEST(DecimalText, ClassicTokenBecomesTheShortestDecimalThatReadsAlike) {
  const struct {
    const char* token;
    Scale scale;
    const char* named;
  } cases[] = {
      {"87.6", kFeet, "7.3"},
      {"7.3", kFeet, "0.6083333333333333"},  // 12 times it reads as 7.3
      {"12", kFeet, "1.0"},
      {"180.0", kFeet, "15.0"},
      {"-30", kFeet, "-2.5"},
      {"6.0", kFeet, "0.5"},
      {"0.1", kFeet, "0.008333333333333334"},
      {"1.0E-6", kFeet, "8.333333333333333e-08"},
      {"1e300", kFeet, "8.333333333333334e+298"},
      {"1.7976931348623157e308", kFeet, "1.4980776123852631e+307"},
      {"9007199254740993", kFeet, "750599937895082.7"},  // a tie of two doubles, read to even
      {"123456789.12345678", kFeet, "10288065.760288065"},
      {"0", kFeet, "0.0"},
      {"1500", kMetres, "1.5"},
      {"1", kMetres, "0.001"},
      {"0.3", kMetres, "3e-04"},         // exponent form: 5 characters against 6,
  };
  for (const auto& c : cases) {
    std::string out;
    ASSERT_TRUE(named_text_of(c.token, c.scale, out)) << c.token;
    EXPECT_EQ(out, c.named) << c.token;
    // The engine reads the product of the named text as it reads the token.
    std::string back;
    ASSERT_TRUE(classic_text_of(out, c.scale, back)) << c.token;
    EXPECT_EQ(read(back), read(c.token)) << c.token << " -> " << out << " -> " << back;
  }
}

// Any double's shortest text divided and multiplied back reads as the same
// double; any short decimal multiplied and divided back is itself.
TEST(DecimalText, BothWaysOverRandomValues) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> power(-30, 30), digits(1, 999999);
  for (int i = 0; i < 20000; ++i) {
    const Scale scale = i % 2 == 0 ? kFeet : kMetres;
    const double value = mantissa(random) * std::pow(10.0, power(random));
    char buffer[64];
    const std::string token(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
    std::string named, classic;
    ASSERT_TRUE(named_text_of(token, scale, named)) << token;
    ASSERT_TRUE(classic_text_of(named, scale, classic)) << token;
    ASSERT_EQ(read(classic), value) << token << " -> " << named << " -> " << classic;

    const std::string decimal = std::to_string(digits(random)) + "e" + std::to_string(power(random));
    Decimal d;
    ASSERT_TRUE(decimal_of(decimal, d));
    ASSERT_TRUE(classic_text_of(decimal, scale, classic)) << decimal;
    ASSERT_TRUE(named_text_of(classic, scale, named)) << decimal;
    EXPECT_EQ(named, decimal_text(d)) << decimal << " -> " << classic;
  }
}

}  // namespace
}  // namespace korvel::named
