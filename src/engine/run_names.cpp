#include "engine/run_names.h"

#include <array>
#include <string>

namespace korvel {

namespace {

std::string_view trim_trailing_blanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

void read_run_names(std::istream& in, RunNames& names, std::ostream* console) {
  std::string line;
  if (std::getline(in, line)) {
    std::string_view version(line);
    if (!version.empty() && version.back() == '\r') version.remove_suffix(1);
    names.version.assign(version.substr(0, 12));
  }
  for (int i = 2; i <= 4 && in; ++i) std::getline(in, line);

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
      return;
    }
    if (!read) continue;  // end of file: the name stays
    path->assign(trim_trailing_blanks(std::string_view(line).substr(0, kPathLength)));
  }
}

}  // namespace korvel
