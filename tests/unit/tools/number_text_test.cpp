// The quick number conversions of the results page against the standard
// ones they stand in for: hand-worked texts first, then std::to_chars and
// std::from_chars themselves over decimals of every length and exponent.
#include "number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace korvel::pages {
namespace {

std::string shortest(double value) {
  char text[kShortestRoom];
  return std::string(text, write_shortest(text, value));
}

// The shortest digits that read back, in fixed or exponent form, whichever
// has fewer characters, fixed on a tie.
TEST(NumberText, WritesTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.0071266, "0.0071266"},        // a deflection of the largest problem
      {-4.0033e-09, "-4.0033e-09"},    // 11 characters against 13 in fixed form
      {5e-12, "5e-12"},                //
      {116570.5, "116570.5"},          //
      {0.001, "0.001"},                // 5 characters either way: fixed
      {0.0001, "1e-04"},               // 5 against 6
      {10000.0, "10000"},              // 5 either way: fixed
      {100000.0, "1e+05"},             // 5 against 6
      {1.5e-300, "1.5e-300"},          // a three-digit exponent
      {1e100, "1e+100"},               //
      {0.1 + 0.2, "0.30000000000000004"},  // 17 digits: the standard conversion
      {1.0 / 3.0, "0.3333333333333333"},   // 16 digits
      {12.5 / 12.0, "1.0416666666666667"}, // a depth in ft from inches
      {123456789012345.6, "123456789012345.6"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest(c.value), c.text) << c.value;
}

struct Reading {
  const char* end = nullptr;  // nullptr: no number
  double value = 0;
};

Reading read(std::string_view text) {
  Reading r{nullptr, -99};
  r.end = read_number(text.data(), text.data() + text.size(), r.value);
  return r;
}

// A number ends where std::from_chars ends it: no plus sign, a point or an
// exponent without digits left unread.
TEST(NumberText, ReadsAsFromChars) {
  const struct {
    const char* text;
    int used;  // -1: no number, the value untouched
    double value;
  } cases[] = {
      {"0.500E-11", 9, 5e-12},
      {"  7.1266E-03", -1, -99},  // no leading blank
      {"-1.5e+3x", 7, -1500.0},
      {"1.5e", 3, 1.5},
      {"1.5E+", 3, 1.5},
      {"1.", 2, 1.0},
      {".5", 2, 0.5},
      {"0.0000E+00", 10, 0.0},
      {"00012.50,3", 8, 12.5},
      {"1.2.3", 3, 1.2},
      {"+1", -1, -99},
      {"-", -1, -99},
      {"abc", -1, -99},
      {"1e400", -1, -99},  // out of range
      {"12345678901234567890123", 23, 1.2345678901234568e22},
      {"9007199254740993", 16, 9007199254740992.0},  // 2^53 + 1: the tie goes to even
      {"4.9e-324", 8, std::numeric_limits<double>::denorm_min()},
      {"inf", 3, std::numeric_limits<double>::infinity()},
  };
  for (const auto& c : cases) {
    const Reading r = read(c.text);
    if (c.used < 0) {
      EXPECT_EQ(r.end, nullptr) << c.text;
      EXPECT_EQ(r.value, -99) << c.text;
    } else {
      EXPECT_EQ(r.end, c.text + c.used) << c.text;
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

// Decimals of 1 to 17 significant digits at every exponent, their negatives
// and their neighbouring doubles: written as std::to_chars writes them, and
// that text and the engine's E format read back as std::from_chars reads.
TEST(NumberText, AgreesWithTheStandardConversions) {
  std::mt19937_64 random(11);
  auto check = [](double v) {
    char expected[64];
    const std::string_view want(expected, std::to_chars(expected, expected + 64, v).ptr);
    ASSERT_EQ(shortest(v), want) << "written";
    char engine[32];  // the E format of the engine's plot data file
    std::snprintf(engine, sizeof engine, "%.4E", v);
    for (std::string_view text : {want, std::string_view(engine)}) {
      double standard = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), standard);
      const Reading r = read(text);
      ASSERT_EQ(r.end, ec == std::errc() ? end : nullptr) << text;
      if (r.end != nullptr) {
        ASSERT_EQ(std::bit_cast<std::uint64_t>(r.value), std::bit_cast<std::uint64_t>(standard))
            << text;
      }
    }
  };
  for (int digits = 1; digits <= 17; ++digits) {
    for (int exponent = -330; exponent <= 310; exponent += 3) {
      std::string text;
      for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + random() % 9);
      text += "e" + std::to_string(exponent);
      const double v = std::strtod(text.c_str(), nullptr);
      for (double w : {v, -v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)}) {
        check(w);
        if (HasFatalFailure()) return;
      }
    }
  }
}

}  // namespace
}  // namespace korvel::pages

namespace korvel::pages {
namespace {

// A whole number from any value a file may hold where one is due: the
// conversion of a double beyond int's range or of NaN is undefined, so
// those are held to the range or taken as 0.
TEST(NumberText, WholeNumberOfAnyValue) {
  constexpr int kMax = std::numeric_limits<int>::max(), kMin = std::numeric_limits<int>::min();
  const struct {
    double value;
    int whole;
  } cases[] = {
      {3.0, 3},
      {2.9, 2},
      {-2.9, -2},
      {0.0, 0},
      {2147483647.0, kMax},
      {2147483648.0, kMax},
      {-2147483649.0, kMin},
      {1e300, kMax},
      {std::numeric_limits<double>::infinity(), kMax},
      {-std::numeric_limits<double>::infinity(), kMin},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(whole_number(c.value), c.whole) << c.value;
}

}  // namespace
}  // namespace korvel::pages
