/*
 * Loads example inputs from the source tree and derives test inputs from them: edited rewrites
 * lines picked by number, and the sand-layer variant swaps the cantilever's soil block by text
 * replacement.
 */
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
  // Every line, the last included, ends in a newline.
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::string layered_cantilever_in_twenty_sand_layers() {
  constexpr const char* kLayeredSoil =
      "3 1 0                    ! soil layers, static loading\n"
      "4 3.0                    ! layer 1: sand down to 3 m\n"
      "18.0 0.0 32.0 0.0 0.0 0.0\n"
      "18.0 0.0 32.0 0.0 0.0 0.0\n"
      "4 8.0                    ! layer 2: sand down to 8 m\n"
      "20.0 0.0 35.0 0.0 0.0 0.0\n"
      "20.0 0.0 35.0 0.0 0.0 0.0\n"
      "1 14.0                   ! layer 3: clay down to 14 m\n"
      "19.0 20.0 0.0 0.02 0.0 0.0\n"
      "19.0 20.0 0.0 0.02 0.0 0.0\n";
  std::string sand = "20 1 0\n";
  for (int i = 1; i <= 20; ++i) {
    // to_string writes six decimals: i = 3 gives "4 2.100000", i = 20 gives "4 14.000000".
    sand += "4 " + std::to_string(0.7 * i) + "\n";
    sand += "18.0 0.0 32.0 0.0 0.0 0.0\n18.0 0.0 32.0 0.0 0.0 0.0\n";
  }
  return example_with("layered_cantilever", kLayeredSoil, sand);
}

}  // namespace korvel::testing
