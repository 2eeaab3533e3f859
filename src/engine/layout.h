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

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <memory>
#include <type_traits>

#include "engine/layout_parser.h"
#include "engine/output_unit.h"

namespace korvel {

// One value handed to a layout.
class FieldValue {
 public:
  using Kind = ValueKind;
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

// A parsed layout as the writer walks it.
struct LayoutView {
  std::span<const EditItem> items;
  const char* chars = nullptr;  // the literals' characters
  bool hold_line = false;

  template <std::size_t ItemCapacity, std::size_t CharCapacity>
  constexpr LayoutView(const ParsedLayout<ItemCapacity, CharCapacity>& parsed)
      : items(parsed.items.data(), static_cast<std::size_t>(parsed.n_items)),
        chars(parsed.chars.data()),
        hold_line(parsed.hold_line) {}
};

// Writes a layout with its values: appended to the unit's current line (a
// new line unless the last write left it open), the values consumed in
// order. Extra values start the layout again on a new line; a value field
// without a value ends the write.
void write_layout(OutputUnit& out, const LayoutView& layout, std::span<const FieldValue> values);

// A layout built while the engine runs (tests build them from tables of
// cases). A malformed layout, or a layout longer than the tables hold, is a
// fault of the engine's own code and aborts in debug builds.
class Layout {
 public:
  static constexpr std::size_t kCapacity = 1024;
  explicit Layout(std::string_view codes);
  void write(OutputUnit& out, std::span<const FieldValue> values) const;

 private:
  std::unique_ptr<ParsedLayout<kCapacity>> parsed_;
};

// Field formatters, shared with the numeric output helpers. Each appends
// exactly `width` characters (asterisks on overflow).
void format_integer(std::string& out, long long value, int width, int min_digits = -1);
void format_fixed(std::string& out, double value, int width, int decimals, int scale = 0);
void format_exponent(std::string& out, double value, int width, int decimals,
                     int scale = 0, char letter = 'E');
void format_text(std::string& out, std::string_view text, int width);

// A string literal usable as a template argument, so that each layout is
// parsed while the engine compiles.
template <std::size_t N>
struct LayoutText {
  char chars[N]{};
  constexpr LayoutText(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

// The layout of a report line, parsed while the engine compiles and kept in
// tables of its own size (the first parse only measures it).
template <LayoutText Codes>
consteval std::array<std::size_t, 2> layout_size() {
  const auto full = parse_layout<sizeof(Codes.chars)>(Codes.view());
  return {static_cast<std::size_t>(full.n_items), static_cast<std::size_t>(full.n_chars)};
}

template <LayoutText Codes>
consteval auto parse_report_layout() {
  constexpr std::array<std::size_t, 2> size = layout_size<Codes>();
  return compact_layout<size[0], size[1]>(parse_layout<sizeof(Codes.chars)>(Codes.view()));
}

template <LayoutText Codes>
inline constexpr auto kParsedLayout = parse_report_layout<Codes>();

// The kind of field a value of type T fills.
template <typename T>
constexpr ValueKind kind_of() {
  using U = std::remove_cvref_t<T>;
  if constexpr (std::is_same_v<U, bool>) {
    return ValueKind::logical;
  } else if constexpr (std::is_integral_v<U>) {
    return ValueKind::integer;
  } else if constexpr (std::is_floating_point_v<U>) {
    return ValueKind::real;
  } else {
    static_assert(std::is_convertible_v<const U&, std::string_view>,
                  "a layout value must be an integer, a real, a logical or a text");
    return ValueKind::text;
  }
}

// True when every value lands in a field of its own kind.
template <LayoutText Codes, typename... Args>
consteval bool values_fit_fields() {
  constexpr auto demand = value_demand<sizeof...(Args)>(kParsedLayout<Codes>);
  constexpr std::array<ValueKind, sizeof...(Args)> given{kind_of<Args>()...};
  if (!demand.fits) return false;
  for (std::size_t k = 0; k < given.size(); ++k) {
    if (given[k] != demand.kinds[k]) return false;
  }
  return true;
}

// Writes one layout with its values. The layout is checked while the engine
// compiles: it must parse, and each value must be of the kind of its field.
template <LayoutText Codes, typename... Args>
void put(OutputUnit& out, const Args&... args) {
  static_assert(kParsedLayout<Codes>.ok, "malformed report layout");
  static_assert(values_fit_fields<Codes, Args...>(),
                "a layout value of the wrong kind for its field, or with no field to go to");
  if constexpr (sizeof...(Args) == 0) {
    write_layout(out, kParsedLayout<Codes>, {});
  } else {
    const FieldValue values[] = {FieldValue(args)...};
    write_layout(out, kParsedLayout<Codes>, values);
  }
}

}  // namespace korvel
