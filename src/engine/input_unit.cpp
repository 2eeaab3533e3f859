/*
 * Reads an input file either whole or in 64 KiB blocks, hands it out a line at a time, and splits
 * those lines into free-format values. A RecordReader takes a new line from its InputUnit only
 * when the current line runs out. It carries comma, slash and r*value repeat state across its
 * reads, and on a bad value reports to the unit's report output before throwing RunStop. Line
 * views point into the unit's buffer, so a streamed line goes stale at the next fill.
 */
#include "engine/input_unit.h"

#include <charconv>
#include <fstream>
#include <string>

#include "engine/decimal_parsing.h"
#include "engine/free_format.h"
#include "engine/output_unit.h"
#include "engine/run_stop.h"

namespace korvel {

namespace {

std::string_view trim_blanks(std::string_view s) {
  while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
  return s;
}

// Parses an integer written without a decimal point, with an optional sign.
bool parse_integer(std::string_view token, int& value) {
  // from_chars rejects a leading '+' but would accept the '-' left once the '+' is dropped, so
  // "+-" is refused first.
  if (token.size() > 1 && token[0] == '+' && token[1] == '-') return false;
  if (!token.empty() && token.front() == '+') token.remove_prefix(1);
  if (token.empty()) return false;
  const char* end = token.data() + token.size();
  auto [ptr, ec] = std::from_chars(token.data(), end, value);
  return ec == std::errc() && ptr == end;
}

}  // namespace

// Reads the whole file into one string of its size: no growing buffer and
// no second copy.
bool InputUnit::open(const std::string& path) {
  std::ifstream file(path, std::ios::binary | std::ios::ate);
  std::string text;
  if (file) {
    // The file was opened at its end, so tellg gives its size; gcount then trims the string if
    // fewer bytes arrived.
    const std::streamoff size = file.tellg();
    file.seekg(0);
    if (size > 0) {
      text.resize(static_cast<std::size_t>(size));
      file.read(text.data(), size);
      text.resize(static_cast<std::size_t>(file.gcount()));
    }
  }
  set_text(std::move(text));
  // A missing file still sets an empty text, so the unit reads as empty; only the return value
  // tells the two cases apart.
  return file.is_open();
}

InputUnit::~InputUnit() { close(); }

bool InputUnit::open_streaming(const std::string& path) {
  close();
  file_ = std::fopen(path.c_str(), "rb");
  return file_ != nullptr;
}

void InputUnit::set_text(std::string text) {
  close();
  text_ = std::move(text);
}

void InputUnit::close() {
  if (file_ != nullptr) std::fclose(file_);
  file_ = nullptr;
  text_.clear();
  // clear alone keeps the capacity; shrink_to_fit gives the memory of a whole read file back.
  text_.shrink_to_fit();
  next_offset_ = 0;
  next_line_ = 0;
}

void InputUnit::fill() {
  if (file_ == nullptr) return;
  // Nothing is read while a whole line is already held after next_offset_.
  if (text_.find('\n', next_offset_) != std::string::npos) return;
  // Taken lines are dropped before reading more, so the buffer holds only the untaken tail. This
  // shifts the text and is why a line view from take_line goes stale here.
  text_.erase(0, next_offset_);
  next_offset_ = 0;
  constexpr std::size_t kBlock = 64 * 1024;
  std::size_t searched = 0;
  for (;;) {
    const std::size_t held = text_.size();
    text_.resize(held + kBlock);
    const std::size_t got = std::fread(text_.data() + held, 1, kBlock, file_);
    text_.resize(held + got);
    // A short read means the file has ended. The file is closed so at_end turns true once the held
    // text is taken.
    if (got < kBlock) {
      std::fclose(file_);
      file_ = nullptr;
      return;
    }
    // Each pass searches only from where the last one stopped. After a first block with no line
    // end, the next search starts at that block's end.
    if (text_.find('\n', searched) != std::string::npos) return;
    searched = text_.size();
  }
}

bool InputUnit::take_line(std::string_view& line) {
  fill();
  if (at_end()) return false;
  const std::string_view rest = std::string_view(text_).substr(next_offset_);
  const std::size_t end = rest.find('\n');
  line = rest.substr(0, end);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A last line without a line end moves the offset to the end of the text.
  next_offset_ = end == std::string_view::npos ? text_.size() : next_offset_ + end + 1;
  ++next_line_;
  return true;
}

RecordReader::RecordReader(InputUnit& in) : in_(in) {}

RecordReader::~RecordReader() {
  // A record read without values still uses up its line.
  std::string_view unused;
  if (!started_) in_.take_line(unused);
}

std::string unreadable_value_message(int line, std::string_view what, std::string_view kind,
                                     std::string_view found) {
  std::string message = "     ERROR -- INPUT LINE ";
  message += std::to_string(line);
  message += ": EXPECTED ";
  message += kind;
  message += " (";
  message += what;
  message += "), FOUND ";
  if (found.empty()) {
    message += "END OF FILE";
  } else {
    message += '\'';
    // At most 40 characters are shown, and any character outside printable ASCII is shown as '?'.
    for (char c : found.substr(0, 40)) message += (c >= ' ' && c <= '~') ? c : '?';
    message += '\'';
  }
  return message;
}

void RecordReader::fail(std::string_view what, const char* kind, std::string_view found) {
  // At the end of the file nothing was found, so the message names the line that would have been
  // read next.
  const std::string message = unreadable_value_message(
      found.empty() ? in_.next_line_number() : line_number_, what, kind, found);
  if (in_.report_ != nullptr) stop_with_message(*in_.report_, message);
  throw RunStop{};
}

RecordReader::Next RecordReader::next_token(std::string_view& token, std::string_view what,
                                            const char* kind) {
  // Copies of a repeated value are served before the slash check, so they are still returned after
  // a slash.
  if (repeat_left_ > 0) {
    --repeat_left_;
    token = repeat_token_;
    return token.empty() ? Next::null : Next::value;
  }
  if (slashed_) return Next::end_of_record;
  // Before the record's first line, a comma counts as following a separator, so a line starting
  // with ',' gives a null first value.
  if (!started_) after_separator_comma_ = true;  // a leading comma is a null value
  for (;;) {
    rest_ = trim_blanks(rest_);
    if (rest_.empty()) {
      std::string_view line;
      if (!in_.take_line(line)) fail(what, kind, {});
      started_ = true;
      line_number_ = in_.next_line_number() - 1;
      rest_ = line;
      continue;
    }
    const char c = rest_.front();
    if (c == ',') {
      rest_.remove_prefix(1);
      if (after_separator_comma_) return Next::null;
      after_separator_comma_ = true;
      continue;
    }
    if (c == '/') {
      slashed_ = true;
      return Next::end_of_record;
    }
    const ValueToken scanned = scan_value_token(rest_);
    const std::size_t length = scanned.length;
    const std::size_t star = scanned.star;  // the first '*' of the token
    token = rest_.substr(0, length);
    rest_.remove_prefix(length);
    rest_ = trim_blanks(rest_);
    // A comma right after a value is taken with it and marks that another comma makes a null:
    // "1,,2" gives a value, a null and a value.
    after_separator_comma_ = !rest_.empty() && rest_.front() == ',';
    if (after_separator_comma_) rest_.remove_prefix(1);
    // r*value repeats a value r times; r* alone repeats a null value.
    if (star != std::string_view::npos) {
      int count = 0;
      // The count must be a positive integer. "3*" gives three nulls, and "0*5" stops the run.
      if (!parse_integer(token.substr(0, star), count) || count < 1) fail(what, kind, token);
      repeat_token_ = token.substr(star + 1);
      // This call returns the first copy, so count - 1 copies remain.
      repeat_left_ = count - 1;
      token = repeat_token_;
      return token.empty() ? Next::null : Next::value;
    }
    return Next::value;
  }
}

RecordReader& RecordReader::integer(int& value, std::string_view what) {
  static constexpr const char* kKind = "AN INTEGER";
  std::string_view token;
  // A null or the end of the record leaves value unchanged.
  if (next_token(token, what, kKind) != Next::value) return *this;
  int parsed = 0;
  if (!parse_integer(token, parsed)) fail(what, kKind, token);
  value = parsed;
  return *this;
}

RecordReader& RecordReader::real(double& value, std::string_view what) {
  static constexpr const char* kKind = kNumberKind;
  std::string_view token;
  if (next_token(token, what, kKind) != Next::value) return *this;
  double parsed = 0;
  if (!parse_real(token, parsed)) fail(what, kKind, token);
  value = parsed;
  return *this;
}

RecordReader& RecordReader::text(std::string& value, std::string_view what) {
  std::string_view token;
  if (next_token(token, what, "TEXT") != Next::value) return *this;
  value.clear();
  // A token returned as a value always has at least one character, so front exists.
  const char quote = token.front();
  if (quote != '\'' && quote != '"') {
    value.assign(token);
    return *this;
  }
  // Characters are copied up to the closing quote, with each doubled quote becoming one. Anything
  // after the closing quote is dropped, so 'ab'cd reads as ab.
  for (std::size_t i = 1; i < token.size(); ++i) {
    if (token[i] == quote) {
      if (i + 1 < token.size() && token[i + 1] == quote) {
        value += quote;
        ++i;
        continue;
      }
      break;  // the closing quote
    }
    value += token[i];
  }
  return *this;
}

RecordReader& RecordReader::skip(std::string_view what) {
  // The reserved value is read as a real, so a field that is not a number stops the run.
  double ignored = 0;
  return real(ignored, what);
}

}  // namespace korvel
