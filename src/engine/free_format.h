// The tokens of the free-format records: where a value ends, and where its
// repeat count does.
#pragma once

#include <cstddef>
#include <string_view>

namespace korvel {

// A blank, a comma or a slash ends a value.
inline bool is_blank(char c) { return c == ' ' || c == '\t'; }
inline bool ends_token(char c) { return is_blank(c) || c == ',' || c == '/'; }

// The extent of the value at the start of `rest`, which starts with none of
// a blank, a comma and a slash. A quoted text runs to its closing quote (a
// doubled quote is part of it), then the value runs on to the next blank,
// comma or slash. `star` is the position of the first '*' (r*value: r
// repeats); npos when there is none.
struct ValueToken {
  std::size_t length = 0;
  std::size_t star = std::string_view::npos;
};
ValueToken scan_value_token(std::string_view rest);

}  // namespace korvel
