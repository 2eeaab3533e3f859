// The classic input file read as the engine reads it: free-format records,
// values separated by blanks, commas or both, quoted texts, "r*value"
// repeats, two commas for a value left unread, a slash ending a record
// early, and the rest of a record's last line ignored.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace korvel::named {

// A value the converter cannot take, with its line.
struct ConvertError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class ClassicRecords {
 public:
  explicit ClassicRecords(std::string text) : text_(std::move(text)) {}

  bool at_end() const { return offset_ >= text_.size(); }
  // The next line, whole; false at the end of the file.
  bool line(std::string& out);
  // Starts a record; end() ends it on its last line.
  void begin();
  void end();
  // The next value of the record: false for a value left unread (a null,
  // or after a slash); its text otherwise. `what` names it in messages.
  bool next(std::string& token, std::string_view what);
  int line_number() const { return line_number_; }

 private:
  bool take(std::string_view& out);
  [[noreturn]] void fail(std::string_view what, std::string_view found) const;

  std::string text_;
  std::size_t offset_ = 0;
  int lines_ = 0;
  std::string_view rest_;
  int line_number_ = 0;
  bool started_ = false, slashed_ = false, after_comma_ = false;
  int repeat_left_ = 0;
  std::string_view repeat_;
};

// The value of a token as the engine takes it; false when it has not that
// form.
bool classic_integer(std::string_view token, long long& value);
bool classic_real(std::string_view token, double& value);
std::string classic_text(std::string_view token);

}  // namespace korvel::named
