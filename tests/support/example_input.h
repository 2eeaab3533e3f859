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

}  // namespace korvel::testing
