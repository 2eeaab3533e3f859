// Numeric output helpers: each appends one field to the unit's current line
// and leaves the line open; only end_line and end_record end it.
#include "engine/numeric_output.h"

#include <cassert>
#include <cmath>

#include "engine/layout.h"

namespace korvel {

namespace {

void append_field_end(OutputUnit& out) { out.set_line_open(true); }

// 10^e in single precision, as an integer power: ten multiplied |e| times,
// then inverted for a negative e.
float power_of_ten(int e) {
  float p = 1.0F;
  for (int i = 0; i < (e < 0 ? -e : e); ++i) p *= 10.0F;
  return e < 0 ? 1.0F / p : p;
}

void write_text_n(OutputUnit& out, std::string_view text, int n) {
  format_text(out.line(), text, n);
  append_field_end(out);
}

}  // namespace

// Chooses the form from the size of a = |x|:
//  - x = 0 or a < 1.0E-50: zero with d decimals (Fw.d);
//  - 10^(1-d) < a < 10^d, both bounds in single precision: k = trunc(log10 a),
//    one less when that is negative; Fw.(d-k) when k >= -2;
//  - otherwise, and when k < -2: one digit before the point (1PEw.d).
// Widths and digit counts are two-digit fields of the edit description, so
// w must be 1..99.
void write_real(OutputUnit& out, int w, int d, double x) {
  assert(w >= 1 && w <= 99 && d >= 0 && d <= 99);
  std::string& line = out.line();
  const double a = std::fabs(x);
  if (x == 0 || a < 1.0E-50) {
    format_fixed(line, 0.0, w, d);
  } else {
    const double lower = power_of_ten(1 - d);
    const double upper = power_of_ten(d);
    bool fixed = false;
    if (lower < a && a < upper) {
      const double whole = std::trunc(std::log10(a));
      const int k = static_cast<int>(whole) - (whole < 0 ? 1 : 0);
      if (k >= -2) {
        format_fixed(line, x, w, d - k);
        fixed = true;
      }
    }
    if (!fixed) format_exponent(line, x, w, d, 1, 'E');
  }
  append_field_end(out);
}

void write_integer(OutputUnit& out, int w, long long n) {
  format_integer(out.line(), n, w);
  append_field_end(out);
}

void write_blanks(OutputUnit& out, int n) {
  if (n > 0) out.line().append(static_cast<std::size_t>(n), ' ');
  append_field_end(out);
}

void write_text1(OutputUnit& out, std::string_view text) { write_text_n(out, text, 1); }
void write_text2(OutputUnit& out, std::string_view text) { write_text_n(out, text, 2); }
void write_text3(OutputUnit& out, std::string_view text) { write_text_n(out, text, 3); }

void end_line(OutputUnit& out) {
  out.line() += ' ';
  out.end_line();
}

void end_record(OutputUnit& out) { out.end_line(); }

}  // namespace korvel
