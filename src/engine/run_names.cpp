#include "engine/run_names.h"

#include <array>
#include <string>

namespace korvel {

namespace {

// Strips blanks, tabs and the carriage return of a CRLF line, so a name ends at its last visible
// character.
std::string_view trim_trailing_blanks(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// Lets each refusal write its console line and return false in one statement.
bool refuse(std::ostream* console, const std::string& message) {
  if (console != nullptr) *console << message << "\n";
  return false;
}

}  // namespace

bool read_run_names(std::istream& in, RunNames& names, std::ostream* console) {
  std::string line;
  int lines_read = 0;
  // An empty file leaves the version unchanged and lines_read at 0, which the line count check
  // below refuses.
  if (std::getline(in, line)) {
    ++lines_read;
    std::string_view version(line);
    if (!version.empty() && version.back() == '\r') version.remove_suffix(1);
    // The version keeps at most 12 characters: a longer first line is cut, not refused.
    names.version.assign(version.substr(0, 12));
  }
  for (int i = 2; i <= 4 && std::getline(in, line); ++i) ++lines_read;

  const std::array<FixedText<kPathLength>*, 6> paths = {
      &names.input,     &names.report,       &names.plot,
      &names.iteration, &names.generated_py, &names.generated_pressure};
  for (FixedText<kPathLength>* path : paths) {
    const bool read = static_cast<bool>(std::getline(in, line));
    // A stream error returns true, not false, so the run goes on with the paths assigned before
    // it.
    if (in.bad()) {
      if (console != nullptr) {
        *console << " PLEASE CREATE AN INPUT DATA FILE AND SAVE IT\n"
                 << " BEFORE COMPUTATION.  TRY IT AGAIN!\n";
      }
      return true;
    }
    // End of file stops the filling; a file of 7 lines gives lines_read 7, below 8, and is refused
    // below.
    if (!read) break;
    ++lines_read;
    const std::string_view name = trim_trailing_blanks(line);
    // The length is checked after trimming, so trailing blanks never count against kPathLength.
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

namespace {

// The file name of a path without its last extension.
std::string_view stem_of(std::string_view path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash != std::string_view::npos) path.remove_prefix(slash + 1);
  const std::size_t dot = path.find_last_of('.');
  // A dot at position 0 keeps the whole name, so ".dat" stays ".dat"; "dir/run.v2.dat" gives
  // "run.v2".
  return dot == std::string_view::npos || dot == 0 ? path : path.substr(0, dot);
}

bool assign_path(FixedText<kPathLength>& field, const std::string& path, std::ostream& console) {
  if (path.size() > kPathLength) {
    console << " THE PATH " << path << " HAS " << path.size() << " CHARACTERS, LONGER THAN THE "
            << kPathLength << " THE ENGINE CAN HOLD\n";
    return false;
  }
  field.assign(path);
  return true;
}

}  // namespace

bool names_for_run(std::string_view version, std::string_view input, const std::string* folder,
                   RunNames& names, std::ostream& console) {
  // Resetting first leaves every field not assigned below empty, including the generated file
  // names of a run without files.
  names = RunNames{};
  names.version.assign(version.substr(0, 12));
  const std::string stem(stem_of(input));
  // A null folder gives an empty prefix, so the two names kept are the bare STEM.out and STEM.plt.
  const std::string where = folder != nullptr ? *folder : std::string();
  std::array<FixedText<kPathLength>*, 5> files = {&names.report, &names.plot, &names.iteration,
                                                  &names.generated_py,
                                                  &names.generated_pressure};
  // Without files only the names the report header shows are kept.
  const std::size_t named = folder != nullptr ? files.size() : 2;
  if (!assign_path(names.input, std::string(input), console)) return false;
  for (std::size_t k = 0; k < named; ++k) {
    // kRunFileExtensions lists the extensions in the same order as files, so k indexes both.
    if (!assign_path(*files[k], where + stem + std::string(kRunFileExtensions[k]), console)) {
      // On failure the names assigned before this one stay in names.
      return false;
    }
  }
  return true;
}

}  // namespace korvel
