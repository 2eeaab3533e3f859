// Numeric output helpers. The write_real cases were checked against gfortran
// running the same choice of form with run-time edit descriptions
// ("(   1Fww.dd,$)" and "(1P,1Eww.dd,$)"). Expected text ends each line
// with '|' so trailing blanks show.
#include "engine/numeric_output.h"

#include <gtest/gtest.h>

#include <string>

namespace korvel {
namespace {

std::string shown(const OutputUnit& unit) {
  std::string s = unit.text();
  for (char& c : s) {
    if (c == '\n') c = '|';
  }
  return s;
}

struct RealCase {
  int w;
  int d;
  double x;
  const char* expected;
};

TEST(WriteReal, ChoosesFixedOrExponentFormFromTheSize) {
  const RealCase cases[] = {
      {14, 5, 0.0, "       0.00000|"},
      {14, 5, -0.0, "       0.00000|"},
      {14, 5, 1.0e-60, "       0.00000|"},   // below 1.0E-50: zero
      {14, 5, -1.0e-60, "       0.00000|"},
      {14, 5, 1.0e-50, "   1.00000E-50|"},   // not below: exponent form
      {14, 5, 12.3, "       12.3000|"},     // k = 1: 4 decimals
      {14, 5, -12.3, "      -12.3000|"},
      {14, 5, 0.5, "       0.50000|"},     // k = 0
      {14, 5, 0.05, "     0.0500000|"},     // k = -2: 7 decimals
      {14, 5, 0.1, "     0.1000000|"},     // log10 is exactly -1: k = -2
      {14, 5, 0.005, "   5.00000E-03|"},    // k = -3: exponent form
      {14, 5, 9.999999, "      10.00000|"},  // decimals chosen before rounding
      {14, 5, 99999.99999, "      100000.0|"},
      {14, 5, 100000.0, "   1.00000E+05|"},  // not below 10^5
      {14, 5, 250000.0, "   2.50000E+05|"},
      {14, 5, 1.0e300, "   1.00000+300|"},
      {14, 3, 0.01, "     1.000E-02|"},     // inside the single-precision bound, k = -3
      {14, 3, 0.011, "       0.01100|"},
      {12, 2, 0.1000000001, "    1.00E-01|"},  // below the single-precision 10^-1
      {8, 5, 0.05, ".0500000|"},
      {8, 5, 0.005, "********|"},
      {10, 4, -0.001, "**********|"},
  };
  for (const RealCase& c : cases) {
    OutputUnit unit;
    write_real(unit, c.w, c.d, c.x);
    EXPECT_TRUE(unit.line_open());
    end_record(unit);
    EXPECT_EQ(shown(unit), c.expected) << "w=" << c.w << " d=" << c.d << " x=" << c.x;
  }
}

TEST(NumericOutput, FieldsJoinOnOneLineUntilEndLine) {
  // A wall-section row: index, top, bottom, cross section number.
  OutputUnit unit;
  write_blanks(unit, 5);
  write_integer(unit, 5, 1);
  write_blanks(unit, 1);
  write_real(unit, 14, 5, 0.0);
  write_real(unit, 14, 5, 120.0);
  write_blanks(unit, 3);
  write_integer(unit, 5, 2);
  EXPECT_EQ(unit.text(), "");
  end_line(unit);
  end_line(unit);
  EXPECT_EQ(shown(unit), "         1        0.00000       120.000       2 | |");
}

TEST(NumericOutput, TextBlanksAndIntegerEdges) {
  OutputUnit unit;
  write_text1(unit, "ABCD");
  write_text2(unit, "ABCD");
  write_text3(unit, "ABCD");
  write_text3(unit, "X");     // shorter text: right-aligned
  write_blanks(unit, 0);
  write_blanks(unit, -3);
  write_integer(unit, 4, -17);
  write_integer(unit, 2, 123);  // too wide
  end_record(unit);
  end_record(unit);  // nothing pending: an empty line
  EXPECT_EQ(shown(unit), "AABABC  X -17**||");
}

}  // namespace
}  // namespace korvel
