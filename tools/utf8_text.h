// Text from an input (titles, file names) goes into files that declare or
// are read as UTF-8: the results page and the CSV tables. Such text may hold
// any bytes; these make it valid UTF-8 without touching text that already is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace korvel::pages {

// The length of the well-formed UTF-8 sequence at the start of `text` (1 to
// 4 bytes: no overlong form, no surrogate, nothing past U+10FFFF), or 0 when
// it starts with none.
std::size_t utf8_sequence_length(std::string_view text);

// Whether the whole text is well-formed UTF-8.
bool is_valid_utf8(std::string_view text);

// The replacement character U+FFFD, which stands for a byte that starts no
// well-formed sequence.
inline constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The text with every byte that starts no well-formed sequence replaced by
// U+FFFD, one for each such byte; well-formed text comes back as it was.
std::string valid_utf8(std::string_view text);

}  // namespace korvel::pages
