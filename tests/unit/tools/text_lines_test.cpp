// A file read whole and walked line by line gives the lines std::getline
// gives.
#include "text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

namespace korvel::pages {
namespace {

// Each call of next_line takes the next line off the front of `text`, and a false result ends the
// walk.
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::string_view line;
  while (next_line(text, line)) lines.emplace_back(line);
  return lines;
}

// A last line without a newline still counts, but a final newline adds no empty line. A "\r"
// before the newline stays in the line, as getline leaves it.
TEST(TextLines, LinesAsGetlineReadsThem) {
  const struct {
    const char* text;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\n", {"a"}},
      {"a\n\nb", {"a", "", "b"}},
      {"\n", {""}},
      {" 1 2\r\n 3\n", {" 1 2\r", " 3"}},
  };
  for (const auto& c : cases) EXPECT_EQ(lines_of(c.text), c.lines) << c.text;
}

// A stream that cannot seek, as a pipe.
class PipeBuf : public std::stringbuf {
 public:
  using std::stringbuf::stringbuf;

 protected:
  // A result of -1 makes every seek fail, so read_whole cannot learn the size from the stream's
  // position.
  pos_type seekoff(off_type, std::ios_base::seekdir, std::ios_base::openmode) override {
    return pos_type(off_type(-1));
  }
};

TEST(TextLines, ReadsWhatIsLeftOfSeekableAndOtherStreams) {
  const std::string text = std::string(70000, 'x') + "\nend\n";
  std::istringstream seekable(text);
  std::string first;
  // The first line is already consumed, so read_whole must return only what follows it from the
  // current position.
  std::getline(seekable, first);
  EXPECT_EQ(read_whole(seekable), "end\n");

  PipeBuf pipe(text);
  std::istream in(&pipe);
  // Without seeking, all 70005 bytes still arrive.
  EXPECT_EQ(read_whole(in), text);
}

}  // namespace
}  // namespace korvel::pages
