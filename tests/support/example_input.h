// The example inputs under examples/, and one-line edits of them: the test
// cases made from a valid example by a small change.
#pragma once

#include <string>
#include <vector>

namespace korvel::testing {

// The input of examples/<name>/<name>.dat.
std::string example(const std::string& name);

// One edit of an input: line `line` (1-based) replaced by `text`, which may
// hold several lines; with insert_after, the lines of `text` go after it.
struct Edit {
  int line;
  std::string text;
  bool insert_after = false;
};

// The input with the edits made; line numbers are those of `input`.
std::string edited(const std::string& input, const std::vector<Edit>& edits);

// The layered cantilever example with its three soil layers replaced by
// twenty sand layers of 0.7 m down to 14 m: the free height (5 m) and the
// backfill water table (2 m) fall inside two of them, which makes 22
// pressure layers, one more than the earth pressure generator holds.
std::string layered_cantilever_in_twenty_sand_layers();

}  // namespace korvel::testing
