/*
 * Turns a run's stages into CSV text, one header writer and one row writer per table, each
 * appending to a caller's string. A caller writes a table's header once and then calls its row
 * writer for each stage k in turn, so every row begins with the stage number k + 1. Both kinds of
 * writer funnel through two local helpers: header_row joins names with commas, and row formats
 * numbers into a fixed stack buffer and appends it in one step.
 */
#include "csv_tables.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <string>

#include "number_text.h"
#include "stage_summary.h"

namespace korvel::pages {

namespace {

// Builds a header name with its unit, so with_unit("depth", "m") gives "depth (m)".
std::string with_unit(const char* name, const char* unit) {
  return std::string(name) + " (" + unit + ")";
}

// A table's header row.
void header_row(std::string& text, std::initializer_list<std::string> names) {
  // Commas go only between names, never before the first or after the last.
  bool first = true;
  for (const std::string& n : names) {
    if (!first) text += ',';
    text += n;
    first = false;
  }
  text += '\n';
}

// One row. Whole numbers (stage, station, point numbers, many zeros) are
// written as integers, 100000 as "100000"; any other value in the shortest
// form that reads back to it.
constexpr std::size_t kMostValues = 13;  // the tie back table

void row(std::string& text, std::initializer_list<double> values) {
  assert(values.size() <= kMostValues);
  // Room for the longest row: each value takes at most kShortestRoom characters plus its comma,
  // with one more for the newline; the assert keeps callers within kMostValues.
  char line[kMostValues * (kShortestRoom + 1) + 1];
  char* at = line;
  for (double v : values) {
    if (at != line) *at++ = ',';
    // Only NaN compares unequal to itself; its comma is already written, so the cell stays empty
    // and later columns keep their places.
    if (v != v) continue;  // a value the run did not give: an empty cell
    // Below 1e15 a whole double converts exactly to long long, so 100000.0 prints as "100000"
    // while 2.5 falls to write_shortest.
    const bool whole = std::fabs(v) < 1e15 && v == std::trunc(v);
    at = whole ? std::to_chars(at, at + kShortestRoom, static_cast<long long>(v)).ptr
               : write_shortest(at, v);
  }
  *at++ = '\n';
  text.append(line, at);
}

}  // namespace

void write_station_header(const UnitNames& u, std::string& out) {
  header_row(out, {"stage", "station", with_unit("depth", u.depth),
                   with_unit("deflection", u.length), "slope (rad)", with_unit("moment", u.moment),
                   with_unit("shear", u.force), with_unit("soil reaction", u.per_length),
                   with_unit("net force per station", u.force), with_unit("EI", u.rigidity),
                   with_unit("soil reaction per unit length", u.per_length)});
}

void write_station_rows(const Stage& s, std::size_t k, std::string& out) {
  for (std::size_t i = 0; i < s.depth.size(); ++i) {
    // slope and reaction may hold fewer entries than depth; the missing ones become NaN and so
    // empty cells. The other columns are read at every index of depth.
    const double slope = i < s.slope.size() ? s.slope[i] : std::nan("");
    const double reaction = i < s.reaction.size() ? s.reaction[i] : std::nan("");
    row(out, {double(k + 1), double(i), s.depth[i], s.deflection[i], slope, s.moment[i],
              s.shear[i], s.soil_reaction[i], s.net_force[i], s.ei[i], reaction});
  }
}

// The last column's unit is force over depth units, e.g. "kN" and "m" give "kN/m".
void write_tie_back_header(const UnitNames& u, std::string& out) {
  header_row(
      out,
      {"stage", "tie back", "station", with_unit("depth", u.depth), with_unit("spacing", u.depth),
       with_unit("area", u.area), "angle (deg)", with_unit("horizontal force per station", u.force),
       with_unit("force per station", u.force), with_unit("force per tie back", u.force),
       with_unit("prestress force", u.force), with_unit("tension per tie back", u.force),
       with_unit("horizontal tension per length of wall",
                 (std::string(u.force) + "/" + u.depth).c_str())});
}

void write_tie_back_rows(const Stage& s, std::size_t k, std::string& out) {
  for (const TieBackRow& t : s.tie_backs) {
    const TieBackTension tension = tie_back_tension(t);
    // The per-length part is left as an empty cell when spacing is zero or negative.
    row(out, {double(k + 1), double(t.number), double(t.station), t.depth, t.spacing, t.area,
              t.angle, t.fh, t.fa, t.ft, t.prestress, tension.along,
              t.spacing > 0 ? tension.horizontal_per_length : std::nan("")});
  }
}

void write_pressure_header(const UnitNames& u, std::string& out) {
  header_row(out, {"stage", with_unit("depth", u.depth), with_unit("load", u.per_length),
                   with_unit("total", u.per_length), with_unit("effective active", u.per_length),
                   with_unit("uniform pressure part", u.per_length),
                   with_unit("diagram", u.per_length), with_unit("surcharge", u.per_length),
                   with_unit("water", u.per_length)});
}

void write_pressure_rows(const Stage& s, std::size_t k, std::string& out) {
  for (const PressureRow& r : s.pressure) {
    const auto& v = r.v;
    // The eight entries of v fill, in order, the eight columns that follow "stage" in the pressure
    // header.
    row(out, {double(k + 1), v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]});
  }
}

void write_curve_header(const UnitNames& u, std::string& out) {
  header_row(out, {"stage", "curve", with_unit("depth", u.depth), "point",
                   with_unit("y", u.length), with_unit("p", u.per_length)});
}

void write_curve_rows(const Stage& s, std::size_t k, std::string& out) {
  const std::vector<DepthCurve>& curves = s.curves;
  for (std::size_t c = 0; c < curves.size(); ++c) {
    for (std::size_t j = 0; j < curves[c].points.size(); ++j) {
      const auto& pt = curves[c].points[j];
      // Curve and point numbers are counted from 1, as the stage is.
      row(out, {double(k + 1), double(c + 1), curves[c].depth, double(j + 1), pt[0], pt[1]});
    }
  }
}

}  // namespace korvel::pages
