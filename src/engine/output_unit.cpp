// Output units: a pending line, the text written so far, and (when connected)
// the file it goes to in large blocks.
#include "engine/output_unit.h"

#include <charconv>
#include <initializer_list>

#include "engine/shortest_text.h"

namespace korvel {

namespace {

// Text held before it is written to the file in one block.
constexpr std::size_t kFlushSize = 64 * 1024;

// Appends a value in free format: one blank, then the shortest text that
// reads back to the same value.
void append_free(std::string& line, long long value) {
  char buf[32];
  const auto result = std::to_chars(buf, buf + sizeof buf, value);
  line += ' ';
  line.append(buf, result.ptr);
}

void append_free(std::string& line, double value) {
  char buf[kShortestRoom + 1];
  buf[0] = ' ';
  line.append(buf, write_shortest(buf + 1, value));
}

}  // namespace

OutputUnit::~OutputUnit() { close(); }

// Closes any previous connection, then creates or truncates the file. The
// unit's earlier text is dropped; it belonged to the previous connection.
bool OutputUnit::open(const std::string& path) {
  close();
  text_.clear();
  line_.clear();
  line_open_ = false;
  file_ = std::fopen(path.c_str(), "w");
  discard_ = file_ == nullptr;
  if (file_ != nullptr) text_.reserve(kFlushSize + 4096);
  return file_ != nullptr;
}

// Ends a pending line, writes the held text to the file and disconnects.
// A memory unit keeps its text for reading.
void OutputUnit::close() {
  end_pending_line();
  if (file_ != nullptr) {
    std::fwrite(text_.data(), 1, text_.size(), file_);
    std::fclose(file_);
    file_ = nullptr;
    text_.clear();
  }
  if (discard_) text_.clear();
  discard_ = false;
}

void OutputUnit::open_in_memory() {
  close();
  text_.clear();
  line_.clear();
  line_open_ = false;
}

void OutputUnit::end_line() {
  if (muted_) {
    line_.clear();
    line_open_ = false;
    return;
  }
  text_ += line_;
  text_ += '\n';
  line_.clear();
  line_open_ = false;
  flush_if_large();
}

void OutputUnit::end_pending_line() {
  if (line_open_ || !line_.empty()) end_line();
}

void OutputUnit::free_record(std::initializer_list<double> reals) {
  if (muted_) return;
  for (double value : reals) append_free(line_, value);
  end_line();
}

void OutputUnit::free_record_ints(std::initializer_list<long long> ints) {
  if (muted_) return;
  for (long long value : ints) append_free(line_, value);
  end_line();
}

void OutputUnit::free_int(long long value) {
  if (muted_) return;
  append_free(line_, value);
  line_open_ = true;
}

void OutputUnit::free_real(double value) {
  if (muted_) return;
  append_free(line_, value);
  line_open_ = true;
}

// A file unit writes its text out once it is large; a unit whose file could
// not be created drops it.
void OutputUnit::flush_if_large() {
  if (discard_) {
    text_.clear();
  } else if (file_ != nullptr && text_.size() >= kFlushSize) {
    std::fwrite(text_.data(), 1, text_.size(), file_);
    text_.clear();
  }
}

}  // namespace korvel
