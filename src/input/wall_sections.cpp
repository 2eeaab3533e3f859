#include "input/wall_sections.h"

#include <array>
#include <string>

#include "engine/layout.h"
#include "engine/numeric_output.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/unit_labels.h"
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

// Depths of wall sections closer than half an increment are taken as equal:
// the stations cannot tell them apart.
double depth_tolerance(const Control& c) { return 0.5 * c.h / inches_per_depth_unit(c); }

// The wall sections describe the wall from the top down: each section's
// bottom not above its top, and each section starting not above the top of
// the one before and not more than half an increment above its bottom. A
// gap between two sections is allowed: its stations take the stiffness of
// the section below the gap, as the stations above the first section take
// that of the first. Any other order would give the stations the stiffness
// of the wrong section.
void check_section_order(const AnalysisState& state, OutputUnit& report, int n,
                         const std::array<int, kMaxWallSections + 1>& lines) {
  const double tolerance = depth_tolerance(state.control);
  const List1<WallSection, kMaxWallSections>& sections = state.wall.sections;
  for (int i = 1; i <= n; ++i) {
    const WallSection& w = sections[i];
    const std::string name = "WALL SECTION " + std::to_string(i);
    if (w.bottom < w.top) {
      stop_at_line(report, lines[i], name + ": ITS BOTTOM " + message_real(w.bottom) +
                                         " IS ABOVE ITS TOP " + message_real(w.top));
    }
    if (i == 1) continue;
    const WallSection& above = sections[i - 1];
    if (w.top < above.top) {
      stop_at_line(report, lines[i], name + ": ITS TOP " + message_real(w.top) +
                                         " IS ABOVE THE TOP OF WALL SECTION " +
                                         std::to_string(i - 1) +
                                         "; LIST THE SECTIONS FROM THE TOP DOWN");
    }
    if (w.top < above.bottom - tolerance) {
      stop_at_line(report, lines[i], name + ": ITS TOP " + message_real(w.top) +
                                         " OVERLAPS WALL SECTION " + std::to_string(i - 1) +
                                         ", WHICH ENDS AT " + message_real(above.bottom));
    }
  }
}

// Each section's top and bottom must fall on a station of the tables
// (-3..NI+3); depths in ft (English) or m, as read.
void check_section_stations(const AnalysisState& state, OutputUnit& report, int n,
                            const std::array<int, kMaxWallSections + 1>& lines) {
  const Control& c = state.control;
  const double to_length = inches_per_depth_unit(c);
  for (int i = 1; i <= n; ++i) {
    const WallSection& w = state.wall.sections[i];
    const std::string name = "WALL SECTION " + std::to_string(i);
    station_of_depth(to_length * w.top, c, lines[i], report, name);
    station_of_depth(to_length * w.bottom, c, lines[i], report, name);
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
  // A slash leaves the values it cuts off as the previous section left them.
  WallSection read;
  std::array<int, kMaxWallSections + 1> lines{};
  for (int i = 1; i <= n; ++i) {
    lines[i] = io.input.next_line_number();
    RecordReader(io.input)
        .real(read.top, "TOP OF WALL SECTION")
        .real(read.bottom, "BOTTOM OF WALL SECTION")
        .integer(read.cross_section, "CROSS SECTION NUMBER");
    state.wall.sections[i] = read;
    state.wall.sections[i].line = lines[i];
  }
  echo_wall_sections(state, io.report, n);
  check_cross_section_numbers(state, io.report, n);
  check_section_order(state, io.report, n, lines);
  check_section_stations(state, io.report, n, lines);
  return true;
}

}  // namespace korvel
