// The layout writer against gfortran: every expected line below was produced
// by a gfortran program writing the same layout with the same values, except
// the cases marked "engine rule", where the engine deliberately differs.
// Expected text ends each line with '|' so trailing blanks show.
#include "engine/layout.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/numeric_output.h"

namespace korvel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The unit's text with each end of line shown as '|'.
std::string shown(const OutputUnit& unit) {
  std::string s = unit.text();
  for (char& c : s) {
    if (c == '\n') c = '|';
  }
  return s;
}

std::string written(std::string_view codes, std::span<const FieldValue> values) {
  OutputUnit unit;
  Layout(codes).write(unit, values);
  return shown(unit);
}

struct FieldCase {
  std::string_view codes;
  FieldValue value;
  std::string_view expected;
};

void expect_fields(std::span<const FieldCase> cases) {
  for (const FieldCase& c : cases) {
    EXPECT_EQ(written(c.codes, {&c.value, 1}), c.expected) << "layout " << c.codes;
  }
}

TEST(LayoutFixed, RoundsFromTheExactBinaryValueAndShapesTheField) {
  const FieldCase cases[] = {
      {"F5.2", 0.125, " 0.12|"},      // exact binary tie: to even
      {"F4.0", 2.5, "  2.|"},
      {"F4.0", 3.5, "  4.|"},
      {"F5.2", 2.675, " 2.67|"},      // 2.67499999... in binary
      {"F6.3", 1.0005, " 1.000|"},
      {"F4.3", 0.5, ".500|"},         // leading zero dropped for lack of room
      {"F5.3", 0.5, "0.500|"},
      {"F3.3", 0.5, "***|"},
      {"F2.1", 0.0, ".0|"},
      {"F2.0", 0.4, "0.|"},           // with no decimals the zero stays
      {"F1.0", 0.4, "*|"},
      {"F5.1", -0.04, " -0.0|"},      // a negative rounding to zero keeps its minus
      {"F3.1", -0.04, "-.0|"},
      {"F5.0", -0.5, "  -0.|"},
      {"F5.1", -0.0, " -0.0|"},
      {"F4.1", 123.45, "****|"},
      {"F5.1", 123.45, "123.5|"},     // fills the field exactly
      {"F9.3", -999.9996, "-1000.000|"},  // rounding adds a digit
      {"F8.3", -999.9996, "********|"},
      {"F10.3", 1.0e300, "**********|"},
      {"F25.3", 1.0e20, "100000000000000000000.000|"},
  };
  expect_fields(cases);
}

TEST(LayoutExponent, MantissaBelowOneAndFourCharacterExponent) {
  const FieldCase cases[] = {
      {"E10.3", 12.34, " 0.123E+02|"},
      {"E10.3", -12.34, "-0.123E+02|"},
      {"E9.3", -12.34, "-.123E+02|"},
      {"E8.3", 12.34, ".123E+02|"},
      {"E14.6", 3.14159265358979, "  0.314159E+01|"},
      {"E10.2", 0.125, "  0.12E+00|"},  // exact binary tie: to even
      {"E10.2", 0.135, "  0.14E+00|"},
      {"E12.3", 0.99996, "   0.100E+01|"},
      {"E10.3", 0.0, " 0.000E+00|"},
      {"E8.3", 0.0, ".000E+00|"},
      {"E10.3", -0.0, "-0.000E+00|"},
      {"D12.3", 12.34, "   0.123D+02|"},
      {"E12.3", 1.0e-100, "   0.100E-99|"},
      {"E10.3", 9.9996e-100, " 0.100E-98|"},  // rounding moves the exponent
      {"E12.3", 1.0e100, "   0.100+101|"},   // three digits: no letter
      {"E12.3", 9.9996e99, "   0.100+101|"},
      {"E11.3", 1.0e-310, "  0.100-309|"},
      {"E11.3", 1.7976931348623157e308, "  0.180+309|"},
      {"E8.3", 1.0e100, ".100+101|"},
      {"E7.3", 1.0e100, "*******|"},
  };
  expect_fields(cases);
}

// Exponent fields of random values against the C library's own correctly
// rounded %e: with 1P the mantissa is printf's d.ddd and the exponent its
// exponent; without it the mantissa is 0.ddd, one digit more of printf's
// d.dd, and the exponent one more. Values run over every binary exponent,
// subnormals included, with exact decimal halves among them.
std::string exponent_field_by_printf(double v, int width, int decimals, bool one_p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*e", one_p ? decimals : decimals - 1, std::fabs(v));
  const std::string text = buf;
  const std::size_t e = text.find('e');
  std::string digits;
  for (std::size_t i = 0; i < e; ++i) {
    if (text[i] != '.') digits += text[i];
  }
  int exponent = std::stoi(text.substr(e + 1));
  if (v == 0) exponent = one_p ? 0 : -1;
  if (!one_p) ++exponent;
  std::string mantissa = one_p ? digits.substr(0, 1) + "." + digits.substr(1) : "0." + digits;
  const int magnitude = std::abs(exponent);
  std::snprintf(buf, sizeof buf, "%s%c%0*d", magnitude <= 99 ? "E" : "", exponent < 0 ? '-' : '+',
                magnitude <= 99 ? 2 : 3, magnitude);
  std::string field = (std::signbit(v) ? "-" : "") + mantissa + buf;
  if (static_cast<int>(field.size()) > width && !one_p) field.erase(field.find("0."), 1);
  if (static_cast<int>(field.size()) > width) return std::string(width, '*');
  return std::string(width - field.size(), ' ') + field;
}

// The fields run from 3 to 17 significant digits, across the nine digits
// below which the mantissa digits are written in 32-bit arithmetic.
TEST(LayoutExponent, RandomValuesMatchTheCLibrarysRounding) {
  struct Field {
    const char* layout;
    int width, decimals;
    bool one_p;
  } fields[] = {
      {"E10.3", 10, 3, false},       {"1P, E10.3", 10, 3, true},   {"1P, E12.4", 12, 4, true},
      {"1P, E16.8", 16, 8, true},    {"E16.9", 16, 9, false},      {"1P, E17.9", 17, 9, true},
      {"E18.10", 18, 10, false},     {"1P, E25.16", 25, 16, true},
  };
  std::mt19937_64 rng(12);
  std::uniform_int_distribution<std::uint64_t> bits;
  std::uniform_int_distribution<int> digits(1, 9999);
  std::uniform_int_distribution<int> power(-320, 300);
  for (int i = 0; i < 60000; ++i) {
    double v = std::bit_cast<double>(bits(rng));
    if (i % 3 == 1) v = (digits(rng) + 0.5) * std::pow(10.0, power(rng));  // near decimal halves
    if (i % 3 == 2) v = digits(rng) * std::pow(10.0, power(rng) / 10);
    if (!std::isfinite(v)) continue;
    const FieldValue value(v);
    for (const Field& f : fields) {
      EXPECT_EQ(written(f.layout, {&value, 1}),
                exponent_field_by_printf(v, f.width, f.decimals, f.one_p) + "|")
          << f.layout << " of " << v;
    }
  }
}

TEST(LayoutScaleFactor, ShiftsTheMantissaAndMultipliesFixedPoint) {
  const FieldCase cases[] = {
      {"1PE10.3", 12.34, " 1.234E+01|"},
      {"1PE10.3", -12.34, "-1.234E+01|"},
      {"1P,E10.3", 9.9996, " 1.000E+01|"},
      {"1PE13.4", -7.5e-5, "  -7.5000E-05|"},
      {"1PE10.3", 0.0, " 0.000E+00|"},
      {"1PE10.3", -0.0, "-0.000E+00|"},
      {"1PE8.3", 0.0, "********|"},     // no optional zero with 1P
      {"1PE9.3", -1.0, "*********|"},
      {"1PE12.3", 1.0e-99, "   1.000E-99|"},
      {"1PE12.3", 1.0e-100, "   1.000-100|"},
      {"1PE12.3", 9.9996e99, "   1.000+100|"},
      {"1PD12.3", 1.0e100, "   1.000+100|"},
      {"1PE10.0", 2.5, "    2.E+00|"},
      {"1PE10.0", 3.5, "    4.E+00|"},
      {"1PE12.0", 0.0, "      0.E+00|"},
      {"2PE12.3", 12.34, "   12.34E+00|"},
      {"2PE12.3", 0.0, "   00.00E+00|"},
      {"-1PE12.3", 12.34, "   0.012E+03|"},
      {"1PF10.3", 12.34, "   123.400|"},
      {"2PF10.3", 12.34, "  1234.000|"},
      {"-1PF10.3", 12.34, "     1.234|"},
      {"1PF6.1", 0.025, "   0.3|"},       // 0.025000000000000001 scaled, then rounded
      {"-1PF6.0", 5.0, "    0.|"},        // 0.5: tie to even
      {"-1PF6.0", 15.0, "    2.|"},
      {"-2PF6.0", 51.0, "    1.|"},
      {"-3PF6.0", 2500.0, "    2.|"},
  };
  expect_fields(cases);
}

TEST(LayoutInteger, RightAlignedWithOptionalMinimumDigits) {
  const FieldCase cases[] = {
      {"I5", 42, "   42|"},
      {"I5", -42, "  -42|"},
      {"I3", -42, "-42|"},
      {"I2", -42, "**|"},
      {"I5.3", 7, "  007|"},
      {"I5.3", -7, " -007|"},
      {"I3.3", -7, "***|"},
      {"I5.0", 0, "     |"},  // zero with no minimum digits: all blanks
      {"I2.2", 5, "05|"},
      {"I20", std::numeric_limits<long long>::min(), "-9223372036854775808|"},
  };
  expect_fields(cases);
}

TEST(LayoutLogicalAndText, RightAlignedOrCut) {
  const FieldCase cases[] = {
      {"L3", true, "  T|"},
      {"L1", false, "F|"},
      {"A5", "ab", "   ab|"},
      {"A2", "abcd", "ab|"},
      {"A", "abcd ", "abcd |"},
  };
  expect_fields(cases);
}

TEST(LayoutNonFinite, InfinityAndNaNFitWhatTheFieldHolds) {
  const FieldCase cases[] = {
      {"F8.2", kInf, "Infinity|"},
      {"F8.2", -kInf, "    -Inf|"},
      {"F4.1", -kInf, "-Inf|"},
      {"F3.1", -kInf, "***|"},
      {"F2.1", kInf, "**|"},
      {"E12.3", -kInf, "   -Infinity|"},
      {"1PE12.3", kNaN, "         NaN|"},
      {"F2.1", kNaN, "**|"},
  };
  expect_fields(cases);
}

struct LineCase {
  std::string_view codes;
  std::vector<FieldValue> values;
  std::string_view expected;
};

void expect_lines(std::span<const LineCase> cases) {
  for (const LineCase& c : cases) {
    EXPECT_EQ(written(c.codes, c.values), c.expected) << "layout " << c.codes;
  }
}

TEST(LayoutLines, LiteralsGroupsRepeatsAndSlashes) {
  const LineCase cases[] = {
      {R"("say ""hi""")", {}, R"(say "hi"|)"},
      {"'it''s'", {}, "it's|"},
      {R"(5("-"))", {}, "-----|"},
      {"3I4", {1, 2, 3}, "   1   2   3|"},
      {"I2, 2(1X, F4.1, 1X, L1)", {1, 2.5, true, 3.5, false}, " 1  2.5 T  3.5 F|"},
      {R"(2(2(I2,"a"),"b"),"c")", {1, 2, 3, 4, 5, 6, 7, 8}, " 1a 2ab 3a 4abc| 5a 6ab 7a 8abc|"},
      {R"(5X,A,I2.2,":",I2.2)", {"Time ", 9, 5}, "     Time 09:05|"},
      {"I3/I3//", {1, 2}, "  1|  2|||"},
      {"I3,2/,I3", {1, 2}, "  1||  2|"},
      {R"(/,"x")", {}, "|x|"},
      {R"("x",/)", {}, "x||"},  // a final slash adds an empty line
  };
  expect_lines(cases);
}

TEST(LayoutLines, ScaleFactorHoldsUntilTheNextOne) {
  const LineCase cases[] = {
      {"1PE10.3,E10.3,0PE10.3", {1.5, 1.5, 1.5}, " 1.500E+00 1.500E+00 0.150E+01|"},
      {"2X, I4, 2X, 1P, E10.3, 1P, 7E12.3",
       {7, 1.0, -2.0, 3e-3, 4e4, 5e5, 6e-6, 7e7, -8e-8},
       "     7   1.000E+00  -2.000E+00   3.000E-03   4.000E+04   5.000E+05   6.000E-06   "
       "7.000E+07  -8.000E-08|"},
      // The 1P of the first line still holds when the reused line starts,
      // and a fixed-point field under 1P shows ten times its value.
      {"F6.1, 1P, E10.3", {1.0, 2.0, 3.0, 4.0}, "   1.0 2.000E+00|  30.0 4.000E+00|"},
      {"1PE10.3/F6.1,2I3", {1.0, 2.0, 3, 4}, " 1.000E+00|  20.0  3  4|"},
  };
  expect_lines(cases);
}

TEST(LayoutLines, ExtraValuesReuseTheLayoutFromItsStart) {
  const LineCase cases[] = {
      {R"(2(I3,"x"),"y")", {1, 2, 3, 4, 5}, "  1x  2xy|  3x  4xy|  5x|"},
      // Engine rule: the reuse starts at the first code; gfortran would
      // start at the last group and print "  3" without the "a".
      {R"("a", 2(I3))", {1, 2, 3}, "a  1  2|a  3|"},
  };
  expect_lines(cases);
}

TEST(LayoutLines, StopsAtTheFirstValueFieldWithoutAValue) {
  const LineCase cases[] = {
      {R"(I3, "a", I3, "b")", {1}, "  1a|"},
      {R"(I3, 2X, "a", I3, "b")", {1}, "  1  a|"},
      // Engine rule: blanks before the stopping field are written; gfortran
      // leaves trailing blanks out of the record.
      {R"(2X,I3,"a",2X,I3)", {1}, "    1a  |"},
      {"2X, I3", {}, "  |"},
      {"1X,I5,2X,I5,2X,1P,E12.3,8(2X,1P,E15.4)", {1, 2, 3.0, 4.0, 5.0},
       "     1      2     3.000E+00       4.0000E+00       5.0000E+00  |"},
  };
  expect_lines(cases);
}

TEST(LayoutParse, SpellingsOfTheSameLayoutWriteTheSameLine) {
  const FieldValue values[] = {3, 12.34, 0.5};
  const std::string_view spellings[] = {
      "I2, 1P, E10.3, 0P, F5.2",
      "I2,1PE10.3,0PF5.2",
      "i2 1p e10.3 0p f5.2",
      " I2 , 1P , E10.3 , 0P , F5.2 ",
  };
  for (std::string_view codes : spellings) {
    EXPECT_EQ(written(codes, values), " 3 1.234E+01 0.50|") << "layout " << codes;
  }
}

TEST(LayoutHoldLine, DollarOrBackslashLeavesTheLineForTheNextWrite) {
  OutputUnit unit;
  put<R"L(5X, " - REBAR ", I4, $)L">(unit, 12);
  EXPECT_TRUE(unit.line_open());
  EXPECT_EQ(unit.text(), "");
  put<R"L(A2, ";")L">(unit, "in");
  put<R"L("x", \)L">(unit);
  write_integer(unit, 3, 7);
  put<R"L(/, "y")L">(unit);
  EXPECT_FALSE(unit.line_open());
  EXPECT_EQ(shown(unit), "      - REBAR   12in;|x  7|y|");
}

TEST(LayoutHoldLine, OpenLineIsEndedWhenTheUnitIsClosed) {
  OutputUnit unit;
  put<R"L("tail", $)L">(unit);
  unit.close();
  EXPECT_EQ(shown(unit), "tail|");
}

#ifndef NDEBUG
TEST(LayoutDeathTest, EngineFaultsAbortInDebugBuilds) {
  const char* malformed[] = {"I3,(", "I3)", "F10", "E10.", "L2.1", "3", "Q4", R"("open)",
                             "$, I3", "0I3", "-2I3", "9(9(9(9(9(9(9(9(9(I1)))))))))"};
  for (const char* codes : malformed) {
    EXPECT_DEATH(Layout{codes}, "malformed layout") << "layout " << codes;
  }
  // The report's own layouts are checked when the engine compiles (see the
  // layout_kind compile checks); layouts built at run time keep these asserts.
  const FieldValue text[] = {"text"};
  const FieldValue real[] = {1.5};
  const FieldValue integer[] = {1};
  EXPECT_DEATH(written("I5", text), "wrong kind");
  EXPECT_DEATH(written("A5", real), "wrong kind");
  EXPECT_DEATH(written("F5.1", integer), "wrong kind");
  EXPECT_DEATH(written("2X", integer), "without value fields");
  EXPECT_DEATH(written("E12.0", real), "scale factor out of range");
}
#endif

}  // namespace
}  // namespace korvel
