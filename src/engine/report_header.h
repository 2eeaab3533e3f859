// The report header that opens every problem's part of the output report.
#pragma once

#include <string_view>

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// The directory part of a path, with its trailing separator ("" when the
// path has none), and the file part.
struct PathParts {
  std::string_view directory;
  std::string_view file;
};
PathParts split_path(std::string_view path);

// Writes the banner, the file lines and the time stamp to the report.
void write_report_header(const AnalysisState& state, Units& io);

}  // namespace korvel
