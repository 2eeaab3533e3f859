// The layout writer: one parser that turns a layout into a flat list of edit
// items, one writer that walks the list with the values, and the field
// formatters that shape correctly rounded digits into fixed-width fields.
//
// Every edit rule lives here: asterisks when a value does not fit, the
// 0.ddd mantissa and the scale factor kP, leading zeros dropped only for
// lack of room, stopping at the first value field without a value, using the
// layout again from its start for extra values, and "$" keeping the line open.
#include "engine/layout.h"

#include <array>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/decimal_rounding.h"

namespace korvel {

namespace {

// ------------------------------------------------------------------ digits

// Decimal digits of a non-negative finite value: the digits d[0..n) with the
// decimal point after `point` of them. Positions outside [0, n) are zeros,
// so point may be negative or beyond n.
struct Digits {
  static constexpr int kCapacity = 512;
  char d[kCapacity];
  int n = 0;
  int point = 0;

  char at(int k) const { return k >= 0 && k < n ? d[k] : '0'; }
};

// Reads the digits and the exponent of std::to_chars scientific output
// ("d.ddde+XX" or "de+XX"): the point goes after the first digit, moved by
// the exponent.
void read_scientific(const char* first, const char* last, Digits& g) {
  g.n = 0;
  const char* p = first;
  for (; p != last && *p != 'e'; ++p) {
    if (*p != '.') g.d[g.n++] = *p;
  }
  int exponent = 0;
  bool negative = false;
  if (p != last) {  // "e", the sign, then the digits
    negative = p[1] == '-';
    for (p += 2; p < last; ++p) exponent = exponent * 10 + (*p - '0');
  }
  g.point = (negative ? -exponent : exponent) + 1;
}

// The decimal exponent of a > 0: the e of a = m * 10^e with 1 <= m < 10.
// Eighteen significant digits never round a double up to the next power of
// ten, so the exponent read back is exact.
int decimal_exponent(double a) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
  Digits g;
  read_scientific(buf, r.ptr, g);
  return g.point - 1;
}

// The decimal digits of a whole number n, the point after `point` of them.
void whole_number_digits(std::uint64_t n, int point, Digits& g) {
  const auto r = std::to_chars(g.d, g.d + Digits::kCapacity, n);
  g.n = static_cast<int>(r.ptr - g.d);
  g.point = point;
}

// The two digits of every whole number below 100, "00" to "99".
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (std::size_t k = 0; k < 100; ++k) {
    pairs[2 * k] = static_cast<char>('0' + k / 10);
    pairs[2 * k + 1] = static_cast<char>('0' + k % 10);
  }
  return pairs;
}();

// The count decimal digits of n < 10^count into d, leading zeros
// included, two at a time from the last; in 32-bit arithmetic, whose
// divisions by 100 are quicker, for up to nine digits.
template <typename Whole>
void write_digits_of(Whole n, int count, char* d) {
  for (; count >= 2; count -= 2) {
    std::memcpy(d + count - 2, kDigitPairs.data() + 2 * (n % 100), 2);
    n /= 100;
  }
  if (count == 1) d[0] = static_cast<char>('0' + n);
}

void write_digits(std::uint64_t n, int count, char* d) {
  if (count <= 9) {
    write_digits_of(static_cast<std::uint32_t>(n), count, d);
  } else {
    write_digits_of(n, count, d);
  }
}

// a > 0 rounded to nsig >= 1 significant digits: by exact integer
// arithmetic where it reaches, else by the general conversion. Either
// way g holds exactly nsig digits.
bool significant_digits(double a, int nsig, Digits& g) {
  std::uint64_t n = 0;
  int exponent = 0;
  if (round_significant(a, nsig, n, exponent)) {
    write_digits(n, nsig, g.d);
    g.n = nsig;
    g.point = exponent + 1;
    return true;
  }
  char buf[Digits::kCapacity];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, nsig - 1);
  if (r.ec != std::errc()) return false;
  read_scientific(buf, r.ptr, g);
  return true;
}

// a >= 0 rounded to `places` decimals; a negative count rounds to tens,
// hundreds, ... (a negative scale factor on a fixed-point field).
bool rounded_to_places(double a, int places, Digits& g) {
  std::uint64_t n = 0;
  if (places >= 0 && round_scaled(a, places, n)) {
    whole_number_digits(n, 0, g);
    g.point = g.n - places;
    return true;
  }
  if (places >= 0) {
    char buf[Digits::kCapacity];
    const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, places);
    if (r.ec != std::errc()) return false;
    g.n = 0;
    g.point = -1;
    for (const char* p = buf; p != r.ptr; ++p) {
      if (*p == '.') {
        g.point = g.n;
      } else {
        g.d[g.n++] = *p;
      }
    }
    if (g.point < 0) g.point = g.n;
    return true;
  }
  g.n = 0;
  g.point = 0;
  if (a == 0) return true;
  const int unit = -places;  // round to a multiple of 10^unit
  const int nsig = decimal_exponent(a) + 1 - unit;
  if (nsig >= 1) return significant_digits(a, nsig, g);
  if (nsig == 0) {
    // a lies in [10^(unit-1), 10^unit): it rounds to 10^unit above one half
    // of it, and to zero at the half itself (ties to even).
    const double half = 5 * std::pow(10.0, unit - 1);
    if (a > half) {
      g.d[g.n++] = '1';
      g.point = unit + 1;
    }
  }
  return true;
}

// ------------------------------------------------------------------ fields

void append_stars(std::string& out, int width) { out.append(static_cast<std::size_t>(width), '*'); }

void append_blanks(std::string& out, int count) {
  if (count > 0) out.append(static_cast<std::size_t>(count), ' ');
}

// Appends `width` blanks and returns where they start, for a field to be
// filled in place.
char* blank_field(std::string& out, int width) {
  const std::size_t at = out.size();
  out.append(static_cast<std::size_t>(width), ' ');
  return out.data() + at;
}

// Infinities and NaN: "Infinity" or "Inf" with its sign, "NaN", right-aligned,
// or asterisks when even the short form does not fit.
void append_nonfinite(std::string& out, double value, int width) {
  std::string_view text;
  if (std::isnan(value)) {
    text = "NaN";
  } else if (std::signbit(value)) {
    text = width >= 9 ? "-Infinity" : "-Inf";
  } else {
    text = width >= 8 ? "Infinity" : "Inf";
  }
  if (static_cast<int>(text.size()) > width) {
    append_stars(out, width);
    return;
  }
  append_blanks(out, width - static_cast<int>(text.size()));
  out += text;
}

}  // namespace

// value right-aligned in `width` columns, with at least `min_digits` digits
// (leading zeros) when min_digits >= 0; Iw.0 of zero is all blanks.
void format_integer(std::string& out, long long value, int width, int min_digits) {
  if (width <= 0) return;
  const bool negative = value < 0;
  const unsigned long long magnitude =
      negative ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  int ndigits = static_cast<int>(r.ptr - buf);
  if (min_digits == 0 && value == 0) ndigits = 0;
  const int zeros = min_digits > ndigits ? min_digits - ndigits : 0;
  const int length = (negative ? 1 : 0) + zeros + ndigits;
  if (length > width) {
    append_stars(out, width);
    return;
  }
  append_blanks(out, width - length);
  if (negative) out += '-';
  out.append(static_cast<std::size_t>(zeros), '0');
  out.append(buf, static_cast<std::size_t>(ndigits));
}

// value with `decimals` decimals in `width` columns. A scale factor k
// multiplies the value by 10^k (shifting its exact decimal digits). The zero
// before the point of a value below one is dropped only when it does not
// fit; a negative value that rounds to zero keeps its minus.
void format_fixed(std::string& out, double value, int width, int decimals, int scale) {
  if (width <= 0) return;
  if (!std::isfinite(value)) {
    append_nonfinite(out, value, width);
    return;
  }
  Digits g;
  if (decimals < 0 || !rounded_to_places(std::fabs(value), decimals + scale, g)) {
    append_stars(out, width);
    return;
  }
  const int point = g.point + scale;  // digits before the point, scaled
  int first = 0;                      // first non-zero integer digit
  while (first < point && g.at(first) == '0') ++first;
  const int int_digits = point > first ? point - first : 0;
  const bool negative = std::signbit(value);
  // With no integer digits the zero is needed only when there are no decimals.
  const int needed = (negative ? 1 : 0) + int_digits + 1 + decimals +
                     (int_digits == 0 && decimals == 0 ? 1 : 0);
  if (needed > width) {
    append_stars(out, width);
    return;
  }
  const bool zero = int_digits == 0 && (decimals == 0 || needed < width);
  char* p = blank_field(out, width) + (width - needed - (zero && decimals > 0 ? 1 : 0));
  if (negative) *p++ = '-';
  if (zero) *p++ = '0';
  for (int k = first; k < point; ++k) *p++ = g.at(k);
  *p++ = '.';
  for (int k = point; k < point + decimals; ++k) *p++ = g.at(k);
}

// value in exponent form: 0.ddd (scale 0), k digits before the point and
// d-k+1 after (scale k > 0), or 0., -k zeros and d+k digits (scale k < 0);
// then the exponent as E+dd, or +ddd without the letter beyond 99.
void format_exponent(std::string& out, double value, int width, int decimals, int scale, char letter) {
  if (width <= 0) return;
  if (!std::isfinite(value)) {
    append_nonfinite(out, value, width);
    return;
  }
  const bool valid = scale > 0 ? scale < decimals + 2 : -decimals < scale;
  assert(valid && "scale factor out of range for an exponent field");
  const bool negative = std::signbit(value);
  const int before = scale > 0 ? scale : 0;  // mantissa digits before the point
  const int after = decimals - before + (scale > 0 ? 1 : 0);
  const int needed = (negative ? 1 : 0) + before + 1 + after + 4;
  const int nsig = scale > 0 ? decimals + 1 : decimals + scale;
  Digits g;  // none held for zero: its digits are all zeros
  if (!valid || needed > width || (value != 0 && !significant_digits(std::fabs(value), nsig, g))) {
    append_stars(out, width);
    return;
  }
  const int exponent = value != 0 ? g.point - scale : 0;
  const int magnitude = std::abs(exponent);
  if (magnitude > 999) {
    append_stars(out, width);
    return;
  }
  const bool zero = scale <= 0 && needed < width;
  char* p = blank_field(out, width) + (width - needed - (zero ? 1 : 0));
  if (negative) *p++ = '-';
  if (zero) *p++ = '0';
  int k = 0;
  for (; k < before; ++k) *p++ = g.at(k);
  *p++ = '.';
  for (int z = 0; z < -scale; ++z) *p++ = '0';
  for (; k < nsig; ++k) *p++ = g.at(k);
  if (magnitude <= 99) *p++ = letter;
  *p++ = exponent < 0 ? '-' : '+';
  if (magnitude > 99) *p++ = static_cast<char>('0' + magnitude / 100);
  std::memcpy(p, kDigitPairs.data() + 2 * (magnitude % 100), 2);
}

// text in `width` columns: cut to its first `width` characters, or
// right-aligned when shorter; at its own length when width < 0 (A alone).
void format_text(std::string& out, std::string_view text, int width) {
  if (width < 0) {
    out += text;
    return;
  }
  const auto w = static_cast<std::size_t>(width);
  if (text.size() >= w) {
    out += text.substr(0, w);
    return;
  }
  out.append(w - text.size(), ' ');
  out += text;
}

namespace {

// Writes one value into its field. A value of the wrong kind for the field
// is a fault of the calling code; in release builds the field shows asterisks.
void write_field(std::string& line, const EditItem& item, const FieldValue& v, int scale) {
  using Op = EditItem::Op;
  const ValueKind wanted = value_kind(item.op);
  assert(v.kind() == wanted && "value of the wrong kind for its layout field");
  if (v.kind() != wanted) {
    append_stars(line, item.width);
    return;
  }
  switch (item.op) {
    case Op::integer:
      format_integer(line, v.integer(), item.width, item.digits);
      break;
    case Op::fixed:
      format_fixed(line, v.real(), item.width, item.digits, scale);
      break;
    case Op::exponent:
      format_exponent(line, v.real(), item.width, item.digits, scale, item.letter);
      break;
    case Op::logical:
      append_blanks(line, item.width - 1);
      line += v.integer() != 0 ? 'T' : 'F';
      break;
    default:
      format_text(line, v.text(), item.width);
      break;
  }
}

}  // namespace

Layout::Layout(std::string_view codes)
    : parsed_(std::make_unique<ParsedLayout<kCapacity>>(parse_layout<kCapacity>(codes))) {
  if (!parsed_->ok) {
    assert(!"malformed layout");
    *parsed_ = ParsedLayout<kCapacity>{};  // release builds: the layout writes an empty line
  }
}

void Layout::write(OutputUnit& out, std::span<const FieldValue> values) const {
  write_layout(out, *parsed_, values);
}

// Appends the layout to the unit's current line (a new line unless the last
// write left it open), consuming the values in order. Extra values start the
// layout again on a new line; a value field without a value ends the write.
// The scale factor holds from its kP to the next one, across repeats.
void write_layout(OutputUnit& out, const LayoutView& layout, std::span<const FieldValue> values) {
  using Op = EditItem::Op;
  if (out.muted()) return;
  if (out.line().capacity() < 256) out.line().reserve(256);
  struct Repeat {
    std::size_t open;
    int left;
  };
  // Left uninitialised: an entry is written when its group opens, before
  // its close reads it, and clearing the array cost more than a short line.
  std::array<Repeat, kMaxGroupDepth> groups;
  int depth = 0;
  int scale = 0;
  std::size_t next = 0;
  for (;;) {
    const std::size_t first_of_pass = next;
    bool stopped = false;
    for (std::size_t i = 0; i < layout.items.size() && !stopped; ++i) {
      const EditItem& item = layout.items[i];
      std::string& line = out.line();
      switch (item.op) {
        case Op::blanks:
          append_blanks(line, item.width);
          break;
        case Op::literal:
          for (int r = 0; r < item.repeat; ++r) {
            line.append(layout.chars + item.literal_begin, static_cast<std::size_t>(item.literal_size));
          }
          break;
        case Op::scale:
          scale = item.digits;
          break;
        case Op::slash:
          for (int r = 0; r < item.repeat; ++r) out.end_line();
          break;
        case Op::open_group:
          groups[static_cast<std::size_t>(depth++)] = {i, item.repeat};
          break;
        case Op::close_group:
          if (--groups[static_cast<std::size_t>(depth - 1)].left > 0) {
            i = groups[static_cast<std::size_t>(depth - 1)].open;
          } else {
            --depth;
          }
          break;
        default:  // a value field: integer, fixed, exponent, logical or text
          for (int r = 0; r < item.repeat; ++r) {
            if (next == values.size()) {
              stopped = true;
              break;
            }
            write_field(line, item, values[next++], scale);
          }
          break;
      }
    }
    if (stopped || next == values.size()) break;
    assert(next > first_of_pass && "values given to a layout without value fields");
    if (next == first_of_pass) break;
    out.end_line();  // the remaining values use the layout again
    depth = 0;
  }
  if (layout.hold_line) {
    out.set_line_open(true);
  } else {
    out.end_line();
  }
}

}  // namespace korvel
