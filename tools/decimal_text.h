// Exact decimal arithmetic on number texts, for the unit changes between the
// named file and the classic records. A depth given as 0.1 ft goes to the
// engine as the exact product "1.2" (in), never as the binary product
// 1.2000000000000002; a classic 7.3 (in) comes back as 0.6083333333333333
// (ft), the shortest decimal whose exact product the engine reads as it
// reads 7.3.
#pragma once

#include <string>
#include <string_view>

namespace korvel::named {

// How a named value becomes its classic value: times `factor` times
// 10^`power` (ft to in: 12, 0; m to mm: 1, 3).
struct Scale {
  int factor = 1;
  int power = 0;
  bool identity() const { return factor == 1 && power == 0; }
};

// A decimal number: digits x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // no leading zeros; empty for zero
  int exponent = 0;
};

// Reads [+|-]digits[.digits][(e|E|d|D)[+|-]digits] (digits on at least one
// side of the point); false for any other text.
bool decimal_of(std::string_view text, Decimal& out);

// The text of a decimal as a number literal of both formats: fixed or
// exponent form, whichever is shorter (as std::to_chars chooses), always with
// a point or an exponent: "87.6", "30.0", "1.2e-07".
std::string decimal_text(const Decimal& d);

// The exact product of a decimal and a scale.
Decimal scaled(const Decimal& d, Scale s);

// The classic text of a named literal: its exact product with the scale.
// False when the literal is not a decimal.
bool classic_text_of(std::string_view literal, Scale s, std::string& out);

// The named text of a classic token: the decimal of fewest significant
// digits whose exact product with the scale the engine reads as the same
// number as the token. False when the token is not a decimal.
bool named_text_of(std::string_view token, Scale s, std::string& out);

}  // namespace korvel::named
