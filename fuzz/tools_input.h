// One input of the tools' fuzz target, made into what the tools make of a
// run: the bytes before the first NUL are the plot data file, those after
// it the report (whose first line also serves as the file's stem, the
// title of its problems and the text of the batch's numeric arguments).
#pragma once

#include <string>
#include <string_view>

namespace korvel::fuzz {

// The plot data and report texts of an input.
struct ToolsInput {
  std::string_view plot;
  std::string_view report;
  std::string_view first_line;  // of the report, at most 64 bytes
};

ToolsInput split_tools_input(std::string_view bytes);

// Reads the plot data and the report as the results page does, makes the
// CSV tables, the page and the summary rows of the problems found, and reads
// the first line as the batch reads -j and --shard values. Returns what is
// wrong with what was made (see page_checks.h), or an empty text.
std::string tools_fault(std::string_view bytes);

}  // namespace korvel::fuzz
