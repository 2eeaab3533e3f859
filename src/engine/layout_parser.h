// The parser of layout codes, written so that it runs while the engine
// compiles: every report layout is parsed into a constant table of edit
// items, and a malformed layout or a value of the wrong kind for its field
// stops the build (see put<> in layout.h). The same parser serves layouts
// built at run time.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace korvel {

// One parsed edit descriptor. A literal's text is kept in the layout's own
// character table, at [literal_begin, literal_begin + literal_size).
struct EditItem {
  enum class Op { blanks, literal, integer, fixed, exponent, logical, text,
                  scale, slash, open_group, close_group };
  Op op = Op::blanks;
  int repeat = 1;     // repeat count (groups: on open_group)
  int width = 0;      // w; -1 for A without width; n of nX
  int digits = -1;    // d, or m of Iw.m (-1 when absent); k of kP
  char letter = 'E';  // E or D for exponent fields
  int match = 0;      // index of the matching group bracket
  int literal_begin = 0;
  int literal_size = 0;
};

// What a value field wants.
enum class ValueKind { integer, real, text, logical };

constexpr ValueKind value_kind(EditItem::Op op) {
  using Op = EditItem::Op;
  return op == Op::integer ? ValueKind::integer
         : op == Op::logical ? ValueKind::logical
         : op == Op::text    ? ValueKind::text
                             : ValueKind::real;
}

constexpr bool is_value_field(EditItem::Op op) {
  using Op = EditItem::Op;
  return op == Op::integer || op == Op::fixed || op == Op::exponent || op == Op::logical ||
         op == Op::text;
}

// An exponent field can be written with scale factor k when the mantissa
// keeps at least one digit: 0 < k < d+2, or -d < k <= 0.
constexpr bool exponent_scale_valid(int decimals, int scale) {
  return scale > 0 ? scale < decimals + 2 : -decimals < scale;
}

// Deepest nesting of r(...) groups a layout may use.
inline constexpr int kMaxGroupDepth = 8;

// A parsed layout in fixed tables of items and literal characters. A layout
// of n characters never needs more than n of either; the layouts kept in
// the engine are then copied into tables of exactly their size.
template <std::size_t ItemCapacity, std::size_t CharCapacity = ItemCapacity>
struct ParsedLayout {
  std::array<EditItem, ItemCapacity> items{};
  std::array<char, CharCapacity> chars{};
  int n_items = 0;
  int n_chars = 0;
  bool hold_line = false;  // ends with "$" or "\"
  bool ok = false;         // false for a malformed layout

  constexpr std::string_view literal(const EditItem& item) const {
    return {chars.data() + item.literal_begin, static_cast<std::size_t>(item.literal_size)};
  }
};

namespace layout_detail {

// The parser's cursor over the codes, with the table it fills.
template <std::size_t Capacity>
struct Parser {
  std::string_view s;
  ParsedLayout<Capacity>& out;
  std::size_t i = 0;

  constexpr bool digit_at(std::size_t k) const { return k < s.size() && s[k] >= '0' && s[k] <= '9'; }

  constexpr int read_number() {
    int value = 0;
    while (digit_at(i)) {
      value = value * 10 + (s[i++] - '0');
      if (value > 100000) return -1;
    }
    return value;
  }

  constexpr bool push(const EditItem& item) {
    if (out.n_items == static_cast<int>(out.items.size())) return false;
    out.items[static_cast<std::size_t>(out.n_items++)] = item;
    return true;
  }

  constexpr bool push_char(char c) {
    if (out.n_chars == static_cast<int>(out.chars.size())) return false;
    out.chars[static_cast<std::size_t>(out.n_chars++)] = c;
    return true;
  }

  // A quoted literal; a doubled quote stands for one quote character.
  constexpr bool read_literal(int repeat) {
    const char quote = s[i++];
    EditItem item;
    item.op = EditItem::Op::literal;
    item.repeat = repeat;
    item.literal_begin = out.n_chars;
    for (;;) {
      if (i >= s.size()) return false;
      if (s[i] == quote) {
        if (i + 1 < s.size() && s[i + 1] == quote) {
          if (!push_char(quote)) return false;
          i += 2;
          continue;
        }
        ++i;
        break;
      }
      if (!push_char(s[i++])) return false;
    }
    item.literal_size = out.n_chars - item.literal_begin;
    return push(item);
  }

  // Iw, Iw.m, Fw.d, Ew.d, Dw.d, Lw, A, Aw after its repeat count.
  constexpr bool read_field(char c, int count) {
    using Op = EditItem::Op;
    EditItem item;
    item.repeat = count;
    item.op = c == 'I'   ? Op::integer
              : c == 'F' ? Op::fixed
              : c == 'L' ? Op::logical
              : c == 'A' ? Op::text
                         : Op::exponent;
    item.letter = c == 'D' ? 'D' : 'E';
    if (!digit_at(i)) {
      if (c != 'A') return false;
      item.width = -1;
      return push(item);
    }
    item.width = read_number();
    if (item.width < 1) return false;
    if (i < s.size() && s[i] == '.') {
      if (c == 'L' || c == 'A') return false;
      ++i;
      if (!digit_at(i)) return false;
      item.digits = read_number();
      if (item.digits < 0) return false;
    } else if (c == 'F' || c == 'E' || c == 'D') {
      return false;
    }
    return push(item);
  }

  constexpr bool parse() {
    using Op = EditItem::Op;
    std::array<int, kMaxGroupDepth> open{};
    int depth = 0;
    const std::size_t n = s.size();
    for (;;) {
      while (i < n && (s[i] == ' ' || s[i] == ',' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r')) ++i;
      if (i == n) break;
      if (out.hold_line) return false;  // "$" must end the layout
      char c = s[i];
      if (c == '$' || c == '\\') {
        out.hold_line = true;
        ++i;
        continue;
      }
      int sign = 0;  // -1 or +1 when a sign precedes the count (kP only)
      if (c == '-' || c == '+') {
        sign = c == '-' ? -1 : 1;
        ++i;
        if (!digit_at(i)) return false;
      }
      const bool has_count = digit_at(i);
      const int count = has_count ? read_number() : 1;
      if (count < 0 || i == n) return false;
      c = s[i];
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
      if (c == 'P') {
        if (!has_count) return false;
        ++i;
        EditItem item;
        item.op = Op::scale;
        item.digits = sign < 0 ? -count : count;
        if (!push(item)) return false;
        continue;
      }
      if (sign != 0 || count < 1) return false;
      if (c == '"' || c == '\'') {
        if (!read_literal(count)) return false;
        continue;
      }
      ++i;
      EditItem item;
      item.repeat = count;
      switch (c) {
        case 'X':
          item.op = Op::blanks;
          item.width = count;
          item.repeat = 1;
          break;
        case '/':
          item.op = Op::slash;
          break;
        case '(':
          if (depth == kMaxGroupDepth) return false;
          item.op = Op::open_group;
          open[static_cast<std::size_t>(depth++)] = out.n_items;
          break;
        case ')':
          if (depth == 0 || has_count) return false;
          item.op = Op::close_group;
          item.match = open[static_cast<std::size_t>(--depth)];
          out.items[static_cast<std::size_t>(item.match)].match = out.n_items;
          break;
        case 'I': case 'F': case 'E': case 'D': case 'L': case 'A':
          if (!read_field(c, count)) return false;
          continue;
        default:
          return false;
      }
      if (!push(item)) return false;
    }
    return depth == 0;
  }
};

}  // namespace layout_detail

// Parses the codes between the brackets of a layout.
template <std::size_t Capacity>
constexpr ParsedLayout<Capacity> parse_layout(std::string_view codes) {
  ParsedLayout<Capacity> parsed;
  layout_detail::Parser<Capacity> parser{codes, parsed};
  parsed.ok = parser.parse();
  return parsed;
}

// The same layout in tables of exactly n_items items and n_chars characters.
template <std::size_t NItems, std::size_t NChars, std::size_t Capacity>
constexpr ParsedLayout<NItems, NChars> compact_layout(const ParsedLayout<Capacity>& parsed) {
  ParsedLayout<NItems, NChars> out;
  for (std::size_t k = 0; k < NItems; ++k) out.items[k] = parsed.items[k];
  for (std::size_t k = 0; k < NChars; ++k) out.chars[k] = parsed.chars[k];
  out.n_items = static_cast<int>(NItems);
  out.n_chars = static_cast<int>(NChars);
  out.hold_line = parsed.hold_line;
  out.ok = parsed.ok;
  return out;
}

// What writing `n_values` values with a parsed layout asks of each value:
// the kind of the field it lands in, walking the items, the group repeats
// and the reuse from the start exactly as the writer does. `fits` is false
// when a value has no field to go to (a layout without value fields) or
// lands in an exponent field whose scale factor leaves no mantissa digit.
template <std::size_t N>
struct ValueDemand {
  std::array<ValueKind, N> kinds{};
  bool fits = true;
};

template <std::size_t N, std::size_t ItemCapacity, std::size_t CharCapacity>
constexpr ValueDemand<N> value_demand(const ParsedLayout<ItemCapacity, CharCapacity>& layout) {
  using Op = EditItem::Op;
  ValueDemand<N> demand;
  std::size_t next = 0;
  int scale = 0;
  while (next < N) {
    const std::size_t first_of_pass = next;
    std::array<int, kMaxGroupDepth> left{};
    int depth = 0;
    for (int i = 0; i < layout.n_items && next < N; ++i) {
      const EditItem& item = layout.items[static_cast<std::size_t>(i)];
      if (item.op == Op::scale) scale = item.digits;
      if (item.op == Op::open_group) left[static_cast<std::size_t>(depth++)] = item.repeat;
      if (item.op == Op::close_group) {
        if (--left[static_cast<std::size_t>(depth - 1)] > 0) {
          i = item.match;
        } else {
          --depth;
        }
      }
      if (!is_value_field(item.op)) continue;
      for (int r = 0; r < item.repeat && next < N; ++r) {
        if (item.op == Op::exponent && !exponent_scale_valid(item.digits, scale)) demand.fits = false;
        demand.kinds[next++] = value_kind(item.op);
      }
    }
    if (next == first_of_pass) {
      demand.fits = false;
      break;
    }
  }
  return demand;
}

}  // namespace korvel
