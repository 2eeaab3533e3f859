// Where the results page and the CSV tables go as they are written: text
// appended in pieces to a buffer that is kept whole in memory, or written
// out a block at a time to a file or to a scratch file read back later, so
// that a run of many problems holds one block of each, not the whole text.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>

namespace korvel::pages {

class TextOut {
 public:
  TextOut() = default;  // in memory: text() holds everything written
  ~TextOut();
  TextOut(const TextOut&) = delete;
  TextOut& operator=(const TextOut&) = delete;

  // Connects the text to a new file at `path`; false when it cannot be
  // created (what is written is then dropped).
  bool open(const std::filesystem::path& path);
  // Lets the text go to a scratch file of its own (removed when the text is
  // closed) once it holds a block: a part of a page written before the
  // part that comes ahead of it is known. A short text stays in memory and
  // makes no file; without a scratch file the text stays in memory.
  void open_scratch();

  // The text not yet written out; writers append to it.
  std::string& text() { return text_; }
  // Writes the buffer out once it holds a block (a file or scratch text).
  void flush_if_large() {
    if (text_.size() >= kBlock && (file_ != nullptr || spill())) flush();
  }
  // Appends everything written to a scratch text to `out`, block by block.
  void copy_to(TextOut& out);
  // Reads back what was written, from its start: after start_reading, each
  // read takes the next `n` bytes (false when fewer remain).
  void start_reading();
  bool read(char* data, std::size_t n);
  // The bytes written so far, out or still held.
  std::size_t size_written() const { return written_ + text_.size(); }
  // Writes the rest out and disconnects; false when a write failed.
  bool close();

 private:
  static constexpr std::size_t kBlock = 64 * 1024;
  void flush();
  // Makes the scratch file of a scratch text; false when there is none.
  bool spill();

  std::string text_;
  std::FILE* file_ = nullptr;
  bool scratch_ = false;     // a scratch text that has no file yet
  std::size_t written_ = 0;  // bytes written out
  std::size_t read_at_ = 0;  // of a text in memory: where the next read starts
  bool failed_ = false;
};

}  // namespace korvel::pages
