/*
 * Finds how far one free-format value reaches and where its first '*' sits, stepping over a
 * leading quoted text so that blanks, commas and slashes inside the quotes do not end the value.
 */
#include "engine/free_format.h"

namespace korvel {

namespace {

// The length of the quoted text at the start of `rest`, its quotes included.
std::size_t quoted_length(std::string_view rest) {
  const char quote = rest.front();
  std::size_t length = 1;
  // A doubled quote moves two characters and stays inside the text; an unclosed quote runs to the
  // end of rest. For 'ab''c' the length is 7.
  while (length < rest.size()) {
    if (rest[length] != quote) {
      ++length;
    } else if (length + 1 < rest.size() && rest[length + 1] == quote) {
      length += 2;
    } else {
      return length + 1;
    }
  }
  return length;
}

}  // namespace

ValueToken scan_value_token(std::string_view rest) {
  ValueToken t;
  const bool quoted = !rest.empty() && (rest.front() == '\'' || rest.front() == '"');
  if (quoted) t.length = quoted_length(rest);
  for (; t.length < rest.size() && !ends_token(rest[t.length]); ++t.length) {
    if (rest[t.length] == '*' && t.star == std::string_view::npos) t.star = t.length;
  }
  // For a quoted value the star is searched again over the whole token, quotes included, replacing
  // what the loop found.
  if (quoted) t.star = rest.substr(0, t.length).find('*');
  return t;
}

}  // namespace korvel
