// An input unit: a text file read record by record with free-format reads.
//
// A record starts at the beginning of a new line, takes as many lines as it
// needs and ignores the rest of its last line. Values are separated by
// blanks, commas or both; texts may be quoted; two commas in a row leave a value unread (null);
// "r*value" repeats a value; a slash ends the record early, leaving the
// values not yet read unchanged. Every value knows its line number, so a
// value the engine cannot accept is reported with its line.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace korvel {

class OutputUnit;

class InputUnit {
 public:
  InputUnit() = default;
  ~InputUnit();
  InputUnit(const InputUnit&) = delete;
  InputUnit& operator=(const InputUnit&) = delete;

  // Reads the whole file; a missing or unreadable file reads as empty.
  bool open(const std::string& path);
  // Connects the unit to the file and reads it as the lines are taken, a
  // block at a time: the memory is one block and the longest line, whatever
  // the size of the file. False (the unit then reads as empty) when the
  // file cannot be opened.
  bool open_streaming(const std::string& path);
  // Uses the given text as the file contents (tests).
  void set_text(std::string text);
  void close();

  // True once every line is taken (a streamed file: once its end is read).
  bool at_end() const { return next_offset_ >= text_.size() && file_ == nullptr; }
  // 1-based number of the next line to be read.
  int next_line_number() const { return next_line_ + 1; }
  // Takes the next line as text (without its line end); false at the end.
  bool take_line(std::string_view& line);

  // The unit the reading errors are reported to.
  void set_report(OutputUnit* report) { report_ = report; }
  OutputUnit* report() const { return report_; }

 private:
  friend class RecordReader;
  // Reads from a streamed file until text_ holds a whole line after
  // next_offset_ or the file ends, dropping the lines already taken.
  void fill();

  // The file's text is held once; lines are found as they are taken, so the
  // memory is the size of the file whatever its number of lines. A streamed
  // file holds only the part not yet taken, read a block at a time: a line
  // taken stays valid until the next line is taken.
  std::string text_;
  std::FILE* file_ = nullptr;    // a streamed file, until its end is read
  std::size_t next_offset_ = 0;  // where the next line starts in text_
  int next_line_ = 0;            // lines taken so far
  OutputUnit* report_ = nullptr;
};

// What a record expects when it reads a real (the message's kind).
inline constexpr const char* kNumberKind = "A NUMBER";

// The message of a value a record cannot take: the input line, what the
// record expected (`kind`, and `what` by name), and the text found there
// (empty: the end of the file).
std::string unreadable_value_message(int line, std::string_view what, std::string_view kind,
                                     std::string_view found);

// One free-format record. Construct it, read its values in order, and let
// it go: the next record starts on the line after the last one it used.
// Each read names the value it expects, for the error message.
class RecordReader {
 public:
  explicit RecordReader(InputUnit& in);
  ~RecordReader();
  RecordReader(const RecordReader&) = delete;
  RecordReader& operator=(const RecordReader&) = delete;

  // Reads an integer (no decimal point allowed) into value.
  RecordReader& integer(int& value, std::string_view what);
  // Reads a real in any ordinary decimal or exponent form (E or D).
  RecordReader& real(double& value, std::string_view what);
  // Reads a text value: a quoted string ('...' or "...", a doubled quote
  // standing for one) or a word ending at a blank, comma or slash.
  RecordReader& text(std::string& value, std::string_view what);
  // Reads a value and throws it away (reserved fields).
  RecordReader& skip(std::string_view what);
  // True once a slash has ended the record.
  bool ended() const { return slashed_; }

 private:
  enum class Next { value, null, end_of_record };
  // Moves to the next value; token receives its text.
  Next next_token(std::string_view& token, std::string_view what, const char* kind);
  [[noreturn]] void fail(std::string_view what, const char* kind, std::string_view found);

  InputUnit& in_;
  std::string_view rest_;      // unread part of the current line
  int line_number_ = 0;        // line of rest_
  bool started_ = false;
  bool slashed_ = false;
  bool after_separator_comma_ = false;
  int repeat_left_ = 0;        // remaining copies of a repeated value
  std::string_view repeat_token_;
};

}  // namespace korvel
