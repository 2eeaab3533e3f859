// The layout writer: report lines written from layout codes that read
// exactly like the report's own layouts, e.g.
//
//   put<R"L(/, 6X, "Stage No :", I2, 2X, A70)L">(report, problem, title);
//
// Codes: nX, Iw, Iw.m, Fw.d, Ew.d, Dw.d, kP (scale factor), Lw, A and Aw,
// "literal", r(...) groups, repeat counts (3I4), "/" (end of line), "$" or
// "\" at the end (line left open). A value too wide for its field prints as
// w asterisks. A layout with fewer value fields than values is used again
// from its start on a new line; with more, it stops at the first value field
// that has no value, after writing the literals and blanks before it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/output_unit.h"

namespace korvel {

// One value handed to a layout.
class FieldValue {
 public:
  enum class Kind { integer, real, text, logical };
  FieldValue(int v) : kind_(Kind::integer), i_(v) {}
  FieldValue(long v) : kind_(Kind::integer), i_(v) {}
  FieldValue(long long v) : kind_(Kind::integer), i_(v) {}
  FieldValue(double v) : kind_(Kind::real), d_(v) {}
  FieldValue(bool v) : kind_(Kind::logical), i_(v ? 1 : 0) {}
  FieldValue(std::string_view v) : kind_(Kind::text), s_(v) {}
  FieldValue(const char* v) : kind_(Kind::text), s_(v) {}
  FieldValue(const std::string& v) : kind_(Kind::text), s_(v) {}

  Kind kind() const { return kind_; }
  long long integer() const { return i_; }
  double real() const { return d_; }
  std::string_view text() const { return s_; }

 private:
  Kind kind_;
  long long i_ = 0;
  double d_ = 0;
  std::string_view s_;
};

// One parsed edit descriptor.
struct EditItem {
  enum class Op { blanks, literal, integer, fixed, exponent, logical, text,
                  scale, slash, open_group, close_group, hold_line };
  Op op = Op::blanks;
  int repeat = 1;     // repeat count (groups: on open_group)
  int width = 0;      // w; -1 for A without width
  int digits = -1;    // d, or m of Iw.m (-1 when absent)
  char letter = 'E';  // E or D for exponent fields
  int match = 0;      // index of the matching group bracket
  std::string literal;
};

// A parsed layout; parse once and keep (see put<> below).
class Layout {
 public:
  // Parses the codes between the brackets of a layout. A malformed layout
  // is a fault of the engine's own code and aborts in debug builds.
  explicit Layout(std::string_view codes);
  void write(OutputUnit& out, std::span<const FieldValue> values) const;

 private:
  std::vector<EditItem> items_;
  bool hold_line_ = false;  // ends with "$" or "\"
};

// Field formatters, shared with the numeric output helpers. Each appends
// exactly `width` characters (asterisks on overflow).
void format_integer(std::string& out, long long value, int width, int min_digits = -1);
void format_fixed(std::string& out, double value, int width, int decimals, int scale = 0);
void format_exponent(std::string& out, double value, int width, int decimals,
                     int scale = 0, char letter = 'E');
void format_text(std::string& out, std::string_view text, int width);

// A string literal usable as a template argument, so that each layout is
// parsed once into a function-local static.
template <std::size_t N>
struct LayoutText {
  char chars[N]{};
  constexpr LayoutText(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <LayoutText Codes>
const Layout& layout() {
  static const Layout parsed(Codes.view());
  return parsed;
}

// Writes one layout with its values.
template <LayoutText Codes, typename... Args>
void put(OutputUnit& out, const Args&... args) {
  if constexpr (sizeof...(Args) == 0) {
    layout<Codes>().write(out, {});
  } else {
    const FieldValue values[] = {FieldValue(args)...};
    layout<Codes>().write(out, values);
  }
}

}  // namespace korvel
