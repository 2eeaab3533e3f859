/*
 * Reads the classic input text as the engine does. ClassicRecords holds the whole text and an
 * offset; take() cuts off one line and counts it, line() hands whole lines out, and begin(),
 * next() and end() read one record's values. next() pulls further lines only when the record needs
 * them, and it keeps the rest of the current line, the repeat still owed and whether a slash was
 * met. classic_integer, classic_real and classic_text turn a token into its value, and a bad token
 * raises ConvertError naming its line.
 */
#include "classic_records.h"

#include <charconv>
#include <climits>
#include <cmath>

#include "korvel/korvel.h"
#include "number_text.h"

namespace korvel::named {

namespace {

// Blanks as the engine's reading takes them (a carriage return ending a
// line is dropped with the line).
bool is_blank(char c) { return c == ' ' || c == '\t'; }

// Only leading blanks go, because the end of a value is found by korvel_scan_value.
std::string_view trim(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

// A leading plus sign is taken, as a Fortran read takes it; "+-" is not.
bool drop_plus(std::string_view& token) {
  // "+5" is read as "5" and "+-5" is refused; a lone "+" leaves nothing and is refused.
  if (token.size() > 1 && token[0] == '+' && token[1] == '-') return false;
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  return !token.empty();
}

}  // namespace

bool classic_integer(std::string_view token, long long& value) {
  if (!drop_plus(token)) return false;
  // The token is parsed as an int, so one beyond the int range fails rather than filling the long
  // long.
  int parsed = 0;
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, parsed);
  if (ec != std::errc() || ptr != end) return false;
  value = parsed;
  return true;
}

bool classic_real(std::string_view token, double& value) {
  // Only digits, signs, points and exponent letters pass, and a Fortran D exponent becomes e, so
  // "1.5D3" gives 1500; the number must use the whole token and be finite.
  if (!drop_plus(token) || token.size() > 256) return false;
  std::string text(token);
  for (char& c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E' ||
          c == 'd' || c == 'D')) {
      return false;
    }
    if (c == 'd' || c == 'D') c = 'e';
  }
  const char* last = text.data() + text.size();
  double parsed = 0;
  if (pages::read_number(text.data(), last, parsed) != last || !std::isfinite(parsed)) {
    return false;
  }
  value = parsed;
  return true;
}

std::string classic_text(std::string_view token) {
  // An unquoted token is taken as it stands; inside quotes a doubled quote gives one ('it''s'
  // gives it's), text after the closing quote is dropped, and an unclosed quote takes the rest.
  const char quote = token.empty() ? ' ' : token.front();
  if (quote != '\'' && quote != '"') return std::string(token);
  std::string value;
  for (std::size_t i = 1; i < token.size(); ++i) {
    if (token[i] == quote) {
      if (i + 1 < token.size() && token[i + 1] == quote) {
        value += quote;
        ++i;
        continue;
      }
      break;
    }
    value += token[i];
  }
  return value;
}

bool ClassicRecords::take(std::string_view& out) {
  if (at_end()) return false;
  const std::string_view rest = std::string_view(text_).substr(offset_);
  const std::size_t end = rest.find('\n');
  out = rest.substr(0, end);
  if (!out.empty() && out.back() == '\r') out.remove_suffix(1);
  // A last line with no line end moves the offset to the end of the text.
  offset_ = end == std::string_view::npos ? text_.size() : offset_ + end + 1;
  ++lines_;
  return true;
}

bool ClassicRecords::line(std::string& out) {
  std::string_view l;
  if (!take(l)) return false;
  line_number_ = lines_;
  out.assign(l);
  return true;
}

void ClassicRecords::begin() {
  rest_ = {};
  started_ = slashed_ = false;
  after_comma_ = true;  // a leading comma is a null value
  repeat_left_ = 0;
}

void ClassicRecords::end() {
  std::string_view unused;
  // A record whose values were all repeats or nulls still takes one line, so each record spans at
  // least one line; rest_ is cleared by begin(), which drops the rest of its last line.
  if (!started_) take(unused);
}

void ClassicRecords::fail(std::string_view what, std::string_view found) const {
  // At the end of the file the line reported is the one after the last read.
  std::string message = "line " + std::to_string(found.empty() ? lines_ + 1 : line_number_) +
                        ": expected " + std::string(what) + ", found ";
  message += found.empty() ? "the end of the file" : "'" + std::string(found.substr(0, 40)) + "'";
  throw ConvertError(message);
}

bool ClassicRecords::next(std::string& token, std::string_view what) {
  // "3*5" gives 5 now and leaves 2 repeats; "3*" leaves an empty value, giving three nulls.
  if (repeat_left_ > 0) {
    --repeat_left_;
    token.assign(repeat_);
    return !repeat_.empty();
  }
  if (slashed_) return false;
  for (;;) {
    rest_ = trim(rest_);
    if (rest_.empty()) {
      std::string_view l;
      if (!take(l)) fail(what, {});
      started_ = true;
      line_number_ = lines_;
      rest_ = l;
      continue;
    }
    const char c = rest_.front();
    if (c == ',') {
      rest_.remove_prefix(1);
      // A leading comma or two commas in a row give a null.
      if (after_comma_) return false;
      after_comma_ = true;
      continue;
    }
    if (c == '/') {
      slashed_ = true;
      return false;
    }
    std::size_t star = 0;
    const std::size_t length = korvel_scan_value(rest_.data(), rest_.size(), &star);
    if (star == static_cast<std::size_t>(-1)) star = std::string_view::npos;
    std::string_view t = rest_.substr(0, length);
    rest_ = trim(rest_.substr(length));
    // A comma right after the value is consumed here, so only a second comma makes a null.
    after_comma_ = !rest_.empty() && rest_.front() == ',';
    if (after_comma_) rest_.remove_prefix(1);
    if (star != std::string_view::npos) {
      long long n = 0;
      if (!classic_integer(t.substr(0, star), n) || n < 1) fail(what, t);
      repeat_ = t.substr(star + 1);
      repeat_left_ = static_cast<int>(n) - 1;
      token.assign(repeat_);
      return !repeat_.empty();
    }
    token.assign(t);
    return true;
  }
}

}  // namespace korvel::named
