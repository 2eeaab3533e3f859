/*
 * Buffers appended text and writes it to a file, to a tmpfile made on demand for a scratch text,
 * or keeps it in memory; close reports any failure once.
 */
#include "text_out.h"

namespace korvel::pages {

TextOut::~TextOut() { close(); }

bool TextOut::open(const std::filesystem::path& path) {
  close();
  file_ = std::fopen(path.c_str(), "wb");
  failed_ = file_ == nullptr;
  return !failed_;
}

void TextOut::open_scratch() {
  close();
  scratch_ = true;
}

bool TextOut::spill() {
  if (!scratch_) return false;
  scratch_ = false;
  // The system removes a tmpfile when it is closed.
  file_ = std::tmpfile();
  return file_ != nullptr;
}

void TextOut::flush() {
  if (file_ != nullptr && !text_.empty()) {
    written_ += text_.size();
    failed_ = std::fwrite(text_.data(), 1, text_.size(), file_) != text_.size() || failed_;
  }
  // Clearing after an open failure drops the text instead of letting it grow; an in-memory text
  // keeps its buffer.
  if (file_ != nullptr || failed_) text_.clear();
}

void TextOut::copy_to(TextOut& out) {
  start_reading();
  if (file_ == nullptr) {
    out.text() += text_;
    out.flush_if_large();
    return;
  }
  char block[kBlock];
  std::size_t got = 0;
  while ((got = std::fread(block, 1, sizeof block, file_)) > 0) {
    out.text().append(block, got);
    out.flush_if_large();
  }
  // A read error on the scratch file surfaces later through close.
  failed_ = std::ferror(file_) != 0 || failed_;
}

void TextOut::start_reading() {
  read_at_ = 0;
  if (file_ == nullptr) return;
  flush();
  std::rewind(file_);
}

bool TextOut::read(char* data, std::size_t n) {
  if (file_ != nullptr) return std::fread(data, 1, n, file_) == n;
  // An in-memory read advances read_at_; a file read relies on the rewind in start_reading.
  if (text_.size() - read_at_ < n) return false;
  text_.copy(data, n, read_at_);
  read_at_ += n;
  return true;
}

bool TextOut::close() {
  scratch_ = false;
  flush();
  if (file_ != nullptr) {
    failed_ = std::fclose(file_) != 0 || failed_;
    file_ = nullptr;
  }
  const bool ok = !failed_;
  // Resetting lets the same object be opened again with a clean state.
  failed_ = false;
  return ok;
}

}  // namespace korvel::pages
