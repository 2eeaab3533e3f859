// Numeric output helpers: fields appended one by one to the current line of
// a unit, for tables assembled piece by piece. None ends the line except
// end_line.
#pragma once

#include <string_view>

#include "engine/output_unit.h"

namespace korvel {

// x in a field of w characters: fixed-point with a number of decimals chosen
// from the size of x, or exponent form with one digit before the point.
void write_real(OutputUnit& out, int w, int d, double x);
// n right-justified in w characters.
void write_integer(OutputUnit& out, int w, long long n);
// n blanks (nothing when n < 1).
void write_blanks(OutputUnit& out, int n);
// The first 1, 2 or 3 characters of a text.
void write_text1(OutputUnit& out, std::string_view text);
void write_text2(OutputUnit& out, std::string_view text);
void write_text3(OutputUnit& out, std::string_view text);
// One blank, then the end of the line.
void end_line(OutputUnit& out);
// Ends the current line without adding anything (an empty free-format write).
void end_record(OutputUnit& out);

}  // namespace korvel
