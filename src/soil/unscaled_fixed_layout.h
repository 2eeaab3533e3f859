// A layout whose fixed-point (F) fields print unscaled although a scale
// factor kP stands before them. The engine's layout language gives kP a
// meaning for exponent fields only; the layout writer follows the wider
// rule that also multiplies F values by 10^k. Wrapping a layout as
//
//   put<fixed_fields_unscaled<R"L(... 1P, E10.3, 2F10.2, ...)L">()>(unit, ...)
//
// keeps the layout verbatim in the source and writes it as
// "1P, E10.3, 0P, 2F10.2, 1P, ...": a 0P before every F code that follows a
// non-zero kP, and that kP again after it. The rewrite runs at compile
// time; a layout it cannot rewrite (a scale factor joined to its code, as in
// 1PF10.2, or a group) does not compile.
#pragma once

#include <cstddef>
#include <string_view>

#include "engine/layout.h"

namespace korvel {

namespace unscaled_fixed {

constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A scale factor code: an optional sign, digits, P.
constexpr bool is_scale_code(std::string_view code) {
  std::size_t i = code.empty() || (code[0] != '-' && code[0] != '+') ? 0 : 1;
  const std::size_t digits = i;
  while (i < code.size() && is_digit(code[i])) ++i;
  return i > digits && i + 1 == code.size() && (code[i] == 'P' || code[i] == 'p');
}

constexpr bool is_zero_scale(std::string_view code) {
  for (char c : code) {
    if (is_digit(c) && c != '0') return false;
  }
  return true;
}

// A fixed-point code: an optional repeat count, then F.
constexpr bool is_fixed_code(std::string_view code) {
  std::size_t i = 0;
  while (i < code.size() && is_digit(code[i])) ++i;
  return i < code.size() && (code[i] == 'F' || code[i] == 'f');
}

// Copies the layout to `out` (out.put(std::string_view)) with the 0P and
// kP around each scaled F code.
template <typename Out>
constexpr void rewrite(std::string_view s, Out& out) {
  std::string_view scale;  // the non-zero kP in force, empty for none
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    if (c == ',' || c == ' ' || c == '\n' || c == '\r' || c == '\t') {
      out.put(s.substr(i++, 1));
      continue;
    }
    std::size_t end = i;
    bool quoted = false;
    while (end < s.size() && (quoted || s[end] != ',')) {
      if (s[end] == '"') quoted = !quoted;
      ++end;
    }
    while (end > i && (s[end - 1] == ' ' || s[end - 1] == '\n')) --end;
    const std::string_view code = s.substr(i, end - i);
    if (code[0] != '"' && (code.find('(') != code.npos || code.find_first_of("Pp") < code.size() - 1)) {
      throw "fixed_fields_unscaled: groups and joined scale factors are not supported";
    }
    const bool scaled_fixed = is_fixed_code(code) && !scale.empty();
    if (is_scale_code(code)) scale = is_zero_scale(code) ? std::string_view{} : code;
    if (scaled_fixed) out.put("0P, ");
    out.put(code);
    if (scaled_fixed) {
      out.put(", ");
      out.put(scale);
    }
    i = end;
  }
}

struct Counter {
  std::size_t n = 0;
  constexpr void put(std::string_view text) { n += text.size(); }
};

struct Writer {
  char* at;
  constexpr void put(std::string_view text) {
    for (char c : text) *at++ = c;
  }
};

}  // namespace unscaled_fixed

template <LayoutText Codes>
consteval auto fixed_fields_unscaled() {
  constexpr std::size_t n = [] {
    unscaled_fixed::Counter count;
    unscaled_fixed::rewrite(Codes.view(), count);
    return count.n;
  }();
  char text[n + 1]{};
  unscaled_fixed::Writer out{text};
  unscaled_fixed::rewrite(Codes.view(), out);
  return LayoutText<n + 1>(text);
}

}  // namespace korvel
