// The quick shortest text of the free-format records against the standard
// conversion it stands in for: hand-worked texts first, then std::to_chars
// itself over decimals of every length and exponent and their neighbours.
#include "engine/shortest_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <string_view>

namespace korvel {
namespace {

std::string shortest(double value) {
  char text[kShortestRoom];
  return std::string(text, write_shortest(text, value));
}

// The shortest digits that read back, in fixed or exponent form, whichever
// has fewer characters, fixed on a tie.
TEST(ShortestText, WritesTheShortestTextThatReadsBack) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {-0.15, "-0.15"},                    // a point of a p-y curve
      {2454.0, "2454"},                    //
      {-4.0033e-09, "-4.0033e-09"},        // 11 characters against 13 in fixed form
      {0.001, "0.001"},                    // 5 characters either way: fixed
      {0.0001, "1e-04"},                   // 5 against 6
      {10000.0, "10000"},                  // 5 either way: fixed
      {100000.0, "1e+05"},                 // 5 against 6
      {1.0e6, "1e+06"},                    //
      {1.5e-300, "1.5e-300"},              // a three-digit exponent
      {0.1 + 0.2, "0.30000000000000004"},  // 17 digits: the standard conversion
      {1.0 / 3.0, "0.3333333333333333"},   // 16 digits
      {123456789012345.6, "123456789012345.6"},
      {1e15, "1e+15"},                     // whole numbers from 1e15 on: the standard conversion
      {0.0, "0"},
      {-0.0, "-0"},
      {std::numeric_limits<double>::infinity(), "inf"},
      {-std::numeric_limits<double>::quiet_NaN(), "-nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(shortest(c.value), c.text) << c.value;
}

// Decimals of 1 to 17 significant digits at every exponent, their negatives
// and their neighbouring doubles: written as std::to_chars writes them.
TEST(ShortestText, AgreesWithStdToChars) {
  std::mt19937_64 random(7);
  for (int digits = 1; digits <= 17; ++digits) {
    for (int exponent = -330; exponent <= 310; exponent += 2) {
      std::string text;
      for (int i = 0; i < digits; ++i) text += static_cast<char>('1' + random() % 9);
      text += "e" + std::to_string(exponent);
      const double v = std::strtod(text.c_str(), nullptr);
      for (double w : {v, -v, std::nextafter(v, 0.0), std::nextafter(v, 1e308)}) {
        char expected[64];
        const std::string_view want(expected, std::to_chars(expected, expected + 64, w).ptr);
        ASSERT_EQ(shortest(w), want) << text;
      }
    }
  }
}

}  // namespace
}  // namespace korvel
