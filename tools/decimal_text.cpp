#include "decimal_text.h"

#include <cstddef>

#include "number_text.h"

namespace korvel::named {

namespace {

// Exponents beyond this are no number a double holds, written or scaled.
constexpr int kLargestExponent = 100000;
// Significant digits tried for a named value: far more than any classic
// token needs, so that the exact product lies on the token's side of every
// rounding boundary of a double.
constexpr int kMostDigitsTried = 40;

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Drops leading zeros of the digits and moves trailing zeros into the
// exponent.
void normalize(Decimal& d) {
  const std::size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.digits.clear();
    d.exponent = 0;
    return;
  }
  d.digits.erase(0, first);
  const std::size_t last = d.digits.find_last_not_of('0');
  d.exponent += static_cast<int>(d.digits.size() - 1 - last);
  d.digits.erase(last + 1);
}

// Digits times a small whole number.
std::string times(const std::string& digits, int factor) {
  std::string out(digits.size(), '0');
  int carry = 0;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const int v = (digits[i] - '0') * factor + carry;
    out[i] = static_cast<char>('0' + v % 10);
    carry = v / 10;
  }
  while (carry > 0) {
    out.insert(out.begin(), static_cast<char>('0' + carry % 10));
    carry /= 10;
  }
  return out;
}

// Digits plus one in their last place.
std::string plus_one(std::string digits) {
  for (std::size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return digits;
    }
    digits[i] = '0';
  }
  return "1" + digits;
}

// The number the engine reads for a decimal.
double engine_value(const Decimal& d) {
  const std::string text = decimal_text(d);
  double value = 0;
  pages::read_number(text.data(), text.data() + text.size(), value);
  return value;
}

// The first significant digits of digits x 10^exponent / divisor, at least
// `count` of them, and the exponent of their last digit.
Decimal quotient(const Decimal& d, int divisor, int count) {
  Decimal q{d.negative, {}, 0};
  int remainder = 0;
  std::size_t significant = 0;
  std::size_t steps = 0;
  for (; significant < static_cast<std::size_t>(count) + 1; ++steps) {
    remainder = remainder * 10 + (steps < d.digits.size() ? d.digits[steps] - '0' : 0);
    const int digit = remainder / divisor;
    remainder %= divisor;
    if (digit > 0 || significant > 0) {
      q.digits += static_cast<char>('0' + digit);
      ++significant;
    }
  }
  // The digit of step i stands where digit i of the dividend stands.
  q.exponent = d.exponent + static_cast<int>(d.digits.size()) - static_cast<int>(steps);
  return q;
}

}  // namespace

bool decimal_of(std::string_view text, Decimal& out) {
  Decimal d;
  std::size_t at = 0;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) d.negative = text[at++] == '-';
  std::size_t mantissa_digits = 0;
  int fraction = 0;
  bool point = false;
  for (; at < text.size(); ++at) {
    if (is_digit(text[at])) {
      d.digits += text[at];
      ++mantissa_digits;
      fraction += point ? 1 : 0;
    } else if (text[at] == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (mantissa_digits == 0) return false;
  long exponent = 0;
  if (at < text.size() && (text[at] == 'e' || text[at] == 'E' || text[at] == 'd' || text[at] == 'D')) {
    ++at;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    if (at == text.size()) return false;
    for (; at < text.size() && is_digit(text[at]); ++at) {
      exponent = exponent * 10 + (text[at] - '0');
      if (exponent > kLargestExponent) return false;
    }
    if (negative) exponent = -exponent;
  }
  if (at != text.size()) return false;
  d.exponent = static_cast<int>(exponent) - fraction;
  normalize(d);
  out = d;
  return true;
}

std::string decimal_text(const Decimal& d) {
  const std::string sign = d.negative ? "-" : "";
  if (d.digits.empty()) return sign + "0.0";
  const int n = static_cast<int>(d.digits.size());
  const int whole = n + d.exponent;  // digits before the point
  std::string fixed;
  if (d.exponent >= 0) {
    fixed = d.digits + std::string(static_cast<std::size_t>(d.exponent), '0');
  } else if (whole > 0) {
    fixed = d.digits.substr(0, static_cast<std::size_t>(whole)) + "." +
            d.digits.substr(static_cast<std::size_t>(whole));
  } else {
    fixed = "0." + std::string(static_cast<std::size_t>(-whole), '0') + d.digits;
  }
  const int power = whole - 1;
  const std::string power_digits = std::to_string(power < 0 ? -power : power);
  const std::string exponent_form =
      d.digits.substr(0, 1) + (n > 1 ? "." + d.digits.substr(1) : "") + (power < 0 ? "e-" : "e+") +
      (power_digits.size() < 2 ? "0" : "") + power_digits;
  std::string text = fixed.size() <= exponent_form.size() ? fixed : exponent_form;
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return sign + text;
}

Decimal scaled(const Decimal& d, Scale s) {
  Decimal out{d.negative, times(d.digits, s.factor), d.exponent + s.power};
  normalize(out);
  return out;
}

bool classic_text_of(std::string_view literal, Scale s, std::string& out) {
  Decimal d;
  if (!decimal_of(literal, d)) return false;
  out = decimal_text(scaled(d, s));
  return true;
}

bool named_text_of(std::string_view token, Scale s, std::string& out) {
  Decimal classic;
  if (!decimal_of(token, classic)) return false;
  if (classic.digits.empty()) {
    out = decimal_text(classic);
    return true;
  }
  const double target = engine_value(classic);
  Decimal exact = classic;
  exact.exponent -= s.power;
  const Decimal q = quotient(exact, s.factor, kMostDigitsTried);
  for (int k = 1; k <= kMostDigitsTried; ++k) {
    const int dropped = static_cast<int>(q.digits.size()) - k;
    Decimal down{q.negative, q.digits.substr(0, static_cast<std::size_t>(k)), q.exponent + dropped};
    Decimal up{q.negative, plus_one(down.digits), down.exponent};
    const bool round_up = q.digits[static_cast<std::size_t>(k)] >= '5';
    for (Decimal* candidate : {round_up ? &up : &down, round_up ? &down : &up}) {
      normalize(*candidate);
      if (engine_value(scaled(*candidate, s)) == target) {
        out = decimal_text(*candidate);
        return true;
      }
    }
  }
  Decimal last{q.negative, q.digits, q.exponent};
  normalize(last);
  out = decimal_text(last);
  return true;
}

}  // namespace korvel::named
