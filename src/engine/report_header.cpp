/*
 * Writes the opening block of the report: the banner with the version, then the input folder and
 * file name and the report and plot file names, then a time stamp taken from the unit's clock.
 */
#include "engine/report_header.h"

#include <array>

#include "engine/layout.h"

namespace korvel {

namespace {

constexpr std::array<std::string_view, 12> kMonthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

}  // namespace

PathParts split_path(std::string_view path) {
  // Only '/' separates, so "a/b.dat" gives "a/" and "b.dat", and a path without a slash is all
  // file part.
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return {{}, path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

void write_report_header(const AnalysisState& state, Units& io) {
  OutputUnit& out = io.report;
  put<R"L(5X, 73("="), /, /, 20X, "  KORVEL for Windows, Version ", A12, /, /,
          20X, "   A Program for the Analysis of ", /,
          20X, "   Flexible Retaining Walls ", /, /,
          5X, 73("="), /, /)L">(out, state.names.version.padded());

  // The drive designator of the layout is always empty on this platform.
  const PathParts input = split_path(state.names.input.view());
  // The two empty arguments fill the first and last A edits, so the directory and file land in the
  // middle pair.
  put<R"L(5X, "Path to file locations      : ", A, A, /,
          5X, "Name of input data file     : ", A, A)L">(out, "", input.directory, input.file, "");
  put<R"L(5X, "Name of output file         : ", A, A)L">(
      out, split_path(state.names.report.view()).file, "");
  put<R"L(5X, "Name of plot output file    : ", A, A)L">(
      out, split_path(state.names.plot.view()).file, "");
  out.end_line();

  put<R"L(5X, 73("-"), /, 26X, "Time and Date of Analysis", /, 5X, 73("-"), /)L">(out);
  // Without a clock the default LocalTime is used, and its month decides whether the date line is
  // written at all.
  const LocalTime t = io.clock != nullptr ? io.clock->now() : LocalTime{};
  // A month outside 1 to 12 leaves out the whole date and time line, since month - 1 indexes
  // kMonthNames.
  if (t.month >= 1 && t.month <= 12) {
    put<R"L(15X, "Date:  ", A, " ", I2.2, ", ", I4, 5X, "Time:  ", I2.2, ":", I2.2, ":", I2.2)L">(
        out, kMonthNames[static_cast<std::size_t>(t.month - 1)], t.day, t.year, t.hour, t.minute,
        t.second);
  }
}

}  // namespace korvel
