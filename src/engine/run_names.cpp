#include "engine/run_names.h"

#include <array>
#include <string>

namespace korvel {

namespace {

std::string_view trim_trailing_blanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool refuse(std::ostream* console, const std::string& message) {
  if (console != nullptr) *console << message << "\n";
  return false;
}

}  // namespace

bool read_run_names(std::istream& in, RunNames& names, std::ostream* console) {
  std::string line;
  int lines_read = 0;
  if (std::getline(in, line)) {
    ++lines_read;
    std::string_view version(line);
    if (!version.empty() && version.back() == '\r') version.remove_suffix(1);
    names.version.assign(version.substr(0, 12));
  }
  for (int i = 2; i <= 4 && std::getline(in, line); ++i) ++lines_read;

  const std::array<FixedText<kPathLength>*, 6> paths = {
      &names.input,     &names.report,       &names.plot,
      &names.iteration, &names.generated_py, &names.generated_pressure};
  for (FixedText<kPathLength>* path : paths) {
    const bool read = static_cast<bool>(std::getline(in, line));
    if (in.bad()) {
      if (console != nullptr) {
        *console << " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
                 << " BEFORE COMPUTATION.  TRY IT AGAIN!\n";
      }
      return true;
    }
    if (!read) break;
    ++lines_read;
    const std::string_view name = trim_trailing_blanks(line);
    if (name.size() > kPathLength) {
      return refuse(console, " NAMES.dat LINE " + std::to_string(lines_read) + ": A PATH OF " +
                                 std::to_string(name.size()) + " CHARACTERS, LONGER THAN THE " +
                                 std::to_string(kPathLength) + " THE ENGINE CAN HOLD");
    }
    path->assign(name);
  }
  if (lines_read < kRequiredNamesLines) {
    return refuse(console, " NAMES.dat HAS " + std::to_string(lines_read) + " LINES; LINES 5 TO " +
                               std::to_string(kRequiredNamesLines) +
                               " MUST NAME THE INPUT DATA FILE, THE OUTPUT REPORT, THE PLOT DATA"
                               " FILE AND THE ITERATION MONITORING FILE");
  }
  return true;
}

}  // namespace korvel
