// An output unit: a sequential text file written record by record, with one
// pending line that a layout ending in "$" (or a numeric output helper)
// leaves open for the next write. Without a file the unit keeps everything
// in memory, which is how tests read what a procedure wrote.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace korvel {

class OutputUnit {
 public:
  OutputUnit() = default;
  ~OutputUnit();
  OutputUnit(const OutputUnit&) = delete;
  OutputUnit& operator=(const OutputUnit&) = delete;

  // Connects the unit to a file, replacing its contents. False when the
  // file cannot be created; the unit then discards what is written.
  bool open(const std::string& path);
  // Ends a pending line, writes everything out and disconnects.
  void close();
  // Disconnects and starts afresh in memory: the text written from now on
  // stays in the unit for reading (a generated file with no path named).
  void open_in_memory();
  bool is_file() const { return file_ != nullptr; }
  // A muted unit keeps nothing and formats no layout: the text of a run
  // that nobody reads.
  void mute() { muted_ = true; }
  bool muted() const { return muted_; }

  // The line being built; layouts and helpers append to it.
  std::string& line() { return line_; }
  // Ends the current line: its text and a newline go to the unit.
  void end_line();
  // Ends a pending line if one is open (an open line after "$" or a helper).
  void end_pending_line();
  bool line_open() const { return line_open_; }
  void set_line_open(bool open) { line_open_ = open; }

  // A free-format record: each value preceded by one blank, then newline.
  void free_record(std::initializer_list<double> reals);
  void free_record_ints(std::initializer_list<long long> ints);
  // A free-format value appended to the current line (for mixed records).
  void free_int(long long value);
  void free_real(double value);

  // Everything written so far (memory units, and file units not yet
  // flushed); tests read it.
  const std::string& text() const { return text_; }

 private:
  void flush_if_large();

  std::FILE* file_ = nullptr;
  bool discard_ = false;
  std::string text_;
  std::string line_;
  bool line_open_ = false;
  bool muted_ = false;
};

}  // namespace korvel
