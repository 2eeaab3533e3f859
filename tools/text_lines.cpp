/*
 * Reads a stream whole, by one sized read when it can seek and by 64 KiB chunks when it cannot,
 * and splits text into lines by moving a view forward.
 */
#include "text_lines.h"

namespace korvel::pages {

std::string read_whole(std::istream& in) {
  std::string text;
  // A file is read at once into a text of its size.
  const std::istream::pos_type start = in.tellg();
  if (start != std::istream::pos_type(-1) && in.seekg(0, std::ios::end)) {
    const std::streamoff size = in.tellg() - start;
    in.seekg(start);
    text.resize(static_cast<std::size_t>(size));
    in.read(text.data(), size);
    // Trims to what was actually read when the stream gave fewer bytes than its size.
    text.resize(static_cast<std::size_t>(in.gcount()));
    return text;
  }
  // Clears the fail state left by a stream that cannot tell or seek.
  in.clear();
  char chunk[1 << 16];
  // The gcount test keeps the last short chunk, since read fails when fewer bytes remain.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
    text.append(chunk, static_cast<std::size_t>(in.gcount()));
  }
  return text;
}

bool next_line(std::string_view& rest, std::string_view& line) {
  if (rest.empty()) return false;
  const std::size_t end = rest.find('\n');
  line = rest.substr(0, end);
  // A last line without '\n' is taken whole.
  rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
  return true;
}

}  // namespace korvel::pages
