// Warnings: a value the engine can honour but that is probably not what the
// user meant, or a simplification the user should know of. Each warning is
// written in the report where it applies and counted for the problem, so
// that the command-line tool can show it on the outcome line, the summary
// and the results page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel {

struct Units;

// The warnings of the problem being read or analysed, in the order they were
// written: one line of text each.
struct ProblemWarnings {
  std::vector<std::string> texts;
};

// "     WARNING -- INPUT LINE <line>: <what>" in the report, counted.
void warn_at_line(Units& io, int line, std::string_view what);
// "     WARNING -- <what>" in the report, counted.
void warn(Units& io, std::string_view what);
// Counts a warning the report already shows in a layout of its own;
// `summary` is its one-line text.
void count_warning(Units& io, std::string_view summary);

}  // namespace korvel
