#include "support/example_input.h"

#include <algorithm>

#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {

std::string example(const std::string& name) {
  return read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/" + name + ".dat");
}

std::string edited(const std::string& input, const std::vector<Edit>& edits) {
  std::vector<std::string> lines = lines_of(input);
  std::vector<Edit> sorted = edits;
  std::sort(sorted.begin(), sorted.end(), [](const Edit& a, const Edit& b) { return a.line > b.line; });
  for (const Edit& e : sorted) {
    std::string& line = lines.at(static_cast<std::size_t>(e.line - 1));
    line = e.insert_after ? line + "\n" + e.text : e.text;
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

}  // namespace korvel::testing
