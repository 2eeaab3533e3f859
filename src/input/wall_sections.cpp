#include "input/wall_sections.h"

#include <string>

#include "engine/layout.h"
#include "engine/numeric_output.h"
#include "engine/run_stop.h"
#include "engine/input_counts.h"

namespace korvel {

namespace {

// Writes the wall section table: heading, depth unit line (ft or m) and one
// row per section with its top and bottom depth (ft or m, as read) and its
// cross section number, then a line holding one blank.
void echo_wall_sections(const AnalysisState& state, OutputUnit& report, int n) {
  const std::string_view depth = state.labels.short_depth.substr(0, 2);
  put<R"L(/, 5X, "* WALL SECTIONS *")L">(report);
  put<R"L(/, 5X, "  SECT", 9X, " TOP ", 7X, "BOTTOM", 5X, "SECTION")L">(report);
  put<R"L(5X, "      ", 9X, 1X, A2, 12X, A2)L">(report, depth, depth);
  for (int i = 1; i <= n; ++i) {
    const WallSection& w = state.wall.sections[i];
    write_blanks(report, 5);
    write_integer(report, 5, i);
    write_blanks(report, 1);
    write_real(report, 14, 5, w.top);
    write_real(report, 14, 5, w.bottom);
    write_blanks(report, 3);
    write_integer(report, 5, w.cross_section);
    end_line(report);
  }
  end_line(report);
}

// Every wall section must name one of the problem's cross sections, since
// the station stiffness is taken from the cross section it names.
void check_cross_section_numbers(const AnalysisState& state, OutputUnit& report, int n) {
  const int m = state.control.n_cross_sections;
  for (int i = 1; i <= n; ++i) {
    const int c = state.wall.sections[i].cross_section;
    if (c >= 1 && c <= m) continue;
    stop_with_message(report, "     ERROR -- WALL SECTION " + std::to_string(i) + ": CROSS SECTION " +
                                  std::to_string(c) + " DOES NOT EXIST (THE PROBLEM HAS " +
                                  std::to_string(m < 0 ? 0 : m) + ")");
  }
}

}  // namespace

// Reads one record per wall section (top and bottom depth in ft or m, cross
// section number) into state.wall.sections, echoes them, then checks each
// cross section number against the count of control record 1.
bool read_wall_sections(AnalysisState& state, Units& io) {
  const int n = state.control.n_wall_sections;
  if (n < 0) stop_silently();
  if (n == 0) {
    put<R"L(/, "                    ")L">(io.report);
    return false;
  }
  reject_above_capacity(io.report, n, kMaxWallSections, "NUMBER OF WALL SECTIONS");
  for (int i = 1; i <= n; ++i) {
    WallSection& w = state.wall.sections[i];
    w = WallSection{};
    RecordReader(io.input)
        .real(w.top, "TOP OF WALL SECTION")
        .real(w.bottom, "BOTTOM OF WALL SECTION")
        .integer(w.cross_section, "CROSS SECTION NUMBER");
  }
  echo_wall_sections(state, io.report, n);
  check_cross_section_numbers(state, io.report, n);
  return true;
}

}  // namespace korvel
