#include "analysis/station_model.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/finite_values.h"
#include "analysis/nonlinear_ei.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/input_counts.h"
#include "engine/unit_labels.h"

namespace korvel {

namespace {

// The six values a record puts on its stations, in the units of the
// station tables (EI lb-in^2 or kN-m^2, Q lb or kN, S lb/in or kN/m,
// T in-lb or m-kN, R in-lb/rad or m-kN/rad, P lb or kN).
struct StationValues {
  double ei = 0, q = 0, s = 0, t = 0, r = 0, p = 0;
};

// ------------------------------------------------------------ messages

// A record named for a message: "RESTRAINT RECORD 2".
std::string record_name(std::string_view group, int index) {
  return std::string(group) + " " + std::to_string(index);
}

// A record as messages name it: its group, its number in the group and the
// input line it starts on (0 for one that is not read from the input).
struct RecordAt {
  std::string_view group;
  int index = 0;
  int line = 0;
};

// Reads a count record (one integer). A negative count stops the run
// without a message; a count above `capacity` with one.
int read_count(Units& io, std::string_view what, int capacity) {
  int n = 0;
  RecordReader(io.input).integer(n, what);
  if (n < 0) stop_silently();
  reject_above_capacity(io.report, n, capacity, what);
  return n;
}

// Checks that a station of a record lies within -3..NI+3.
void check_record_station(int station, const Control& c, OutputUnit& report, const RecordAt& at) {
  if (station >= -3 && station <= c.ni + 3) return;
  check_station(station, c, at.line, report, record_name(at.group, at.index));
}

// CONTD of a range code: 0 for code 1 (constant values), 1 for code 2
// (values varying linearly to the next record). Other codes stop the run.
int contd_of(int code, OutputUnit& report, std::string_view group, int index) {
  if (code == 1 || code == 2) return code - 1;
  stop_with_message(report, "     ERROR -- RANGE CODE OF " + record_name(group, index) +
                                " MUST BE 1 OR 2, FOUND " + std::to_string(code));
}

// Rejects a tie back value that the tie back terms divide by.
void check_positive(double value, std::string_view what, int index, OutputUnit& report) {
  if (value > 0) return;
  stop_with_message(report, "     ERROR -- " + std::string(what) + " OF TIE BACK " +
                                std::to_string(index) + " MUST BE GREATER THAN ZERO, FOUND " +
                                message_real(value));
}

// A tie back pulls along its own line: at 90 degrees or more from the
// horizontal it has no horizontal component to hold the wall with, and its
// cosine terms turn meaningless.
void check_tie_back_angle(const TieBack& tb, int index, int line, OutputUnit& report) {
  if (tb.angle > -90 && tb.angle < 90) return;
  stop_at_line(report, line, "HORIZONTAL ANGLE OF TIE BACK " + std::to_string(index) +
                                 " MUST LIE STRICTLY BETWEEN -90 AND 90 DEGREES, FOUND " +
                                 message_real(tb.angle));
}

// A tie back acts on a station of the wall: one on a fictitious station
// beyond either end would change nothing and still report a force.
void check_tie_back_station(const TieBack& tb, const Control& c, int index, int line,
                            OutputUnit& report) {
  if (tb.station >= 0 && tb.station <= c.ni) return;
  stop_at_line(report, line, "TIE BACK " + std::to_string(index) + " AT " +
                                 station_and_depth(tb.station, c) + " IS OUTSIDE THE WALL, " +
                                 stations_and_depths(0, c.ni, c));
}

// ------------------------------------------------------- distribution

// value(t) of a range whose values run from `a` at its start to `b` at its end.
StationValues interpolate(const StationValues& a, const StationValues& b, double t) {
  const auto lerp = [t](double x, double y) { return x + (y - x) * t; };
  return {lerp(a.ei, b.ei), lerp(a.q, b.q), lerp(a.s, b.s),
          lerp(a.t, b.t),   lerp(a.r, b.r), lerp(a.p, b.p)};
}

// Adds weight * v to the six station tables at station k.
void add_to_station(StationModel& st, int k, const StationValues& v, double weight) {
  st.ei[k] += weight * v.ei;
  st.q[k] += weight * v.q;
  st.s[k] += weight * v.s;
  st.t[k] += weight * v.t;
  st.r[k] += weight * v.r;
  st.p[k] += weight * v.p;
}

// A range that ends before it starts stops the run; a record read from the
// input is named with its line and the depths of the range.
void check_range_order(const Control& c, OutputUnit& report, int from, int to, const RecordAt& at) {
  if (to >= from) return;
  if (at.line <= 0) stop_stations_not_in_order(report);
  stop_stations_not_in_order(report, at.line,
                             record_name(at.group, at.index) + ": ITS RANGE RUNS FROM " +
                                 station_and_depth(from, c) + " UP TO " +
                                 station_and_depth(to, c));
}

// Adds the range from..to with values running from `start` to `end`, with
// half values at its two end stations. A range that ends before it starts
// stops the run.
void add_range(StationModel& st, const Control& c, OutputUnit& report, int from, int to,
               const StationValues& start, const StationValues& end, const RecordAt& at) {
  check_range_order(c, report, from, to, at);
  distribute_with_half_ends(
      from, to, to, [&](int, double t) { return interpolate(start, end, t); },
      [&](int k, const StationValues& v, double weight) { add_to_station(st, k, v, weight); });
}

// The records of one group in input order: the CONTD of the previous record,
// and the start of a range that continues to the next record.
class RecordGroup {
 public:
  int previous_contd() const { return previous_contd_; }

  // Distributes one record (stations already checked): a constant range
  // FROM..TO; or, with CONTD 1 after CONTD 0, nothing yet (FROM and values
  // start a range); or, after CONTD 1, the range from the remembered start to
  // TO, after which CONTD 1 remembers TO and the values as the next start.
  void distribute(StationModel& st, const Control& c, OutputUnit& report, int contd, int from,
                  int to, const StationValues& v, const RecordAt& at) {
    if (previous_contd_ == 0) {
      if (contd == 0) add_range(st, c, report, from, to, v, v, at);
    } else {
      add_range(st, c, report, start_station_, to, start_values_, v, at);
    }
    if (contd == 1) {
      start_station_ = previous_contd_ == 0 ? from : to;
      start_values_ = v;
    }
    previous_contd_ = contd;
  }

 private:
  int previous_contd_ = 0;
  int start_station_ = 0;
  StationValues start_values_;
};

// ---------------------------------------------------------------- echo

// The STIFFNESS AND LOAD DATA heading and its unit line.
void write_load_heading(const UnitLabels& u, OutputUnit& out) {
  put<R"L(/, /, /, 6X, "**************************************************", /,
          6X, "*        STIFFNESS AND LOAD DATA                 *", /,
          6X, "**************************************************", /, /,
          6X, "EI - FLEXURAL RIGIDITY,  Q - TRANSVERSE LOAD,", /,
          6X, "S - STIFFNESS OF TRANSVERSE RESISTANCE,", /,
          6X, "T - TORQUE,              P - AXIAL LOAD,", /,
          6X, "R - STIFFNESS OF TORSIONAL RESISTANCE.", /, /, /,
          "     FROM TO CONTD     EI         Q        S", "        T         R         P")L">(out);
  put<R"L(18X, A4, A1, A2, A2, A1, 4X, A4, 4X, A4, A1, A2, 3X, A3, A1, A3, 2X, A3, A1, A3, 4X,
          A4)L">(out, u.force, kDash, u.short_length, kPower, kTwo, u.force, u.force, kSlash,
                 u.short_length, u.length, kDash, u.force, u.length, kDash, u.force, u.force);
}

// One data line, its station part chosen by the CONTD of the previous line
// of its group and of this line; EI as given, the other values from v.
void write_record_line(OutputUnit& out, int previous_contd, int contd, int from, int to, double ei,
                       const StationValues& v) {
  if (previous_contd == 0 && contd == 0) {
    put<R"L(5X, 2I4, I3, 1X, 1P, 6E10.3)L">(out, from, to, contd, ei, v.q, v.s, v.t, v.r, v.p);
  } else if (previous_contd == 0) {
    put<R"L(5X, I4, 4X, I3, 1X, 1P, 6E10.3)L">(out, from, contd, ei, v.q, v.s, v.t, v.r, v.p);
  } else {
    put<R"L(9X, I4, I3, 1X, 1P, 6E10.3)L">(out, to, contd, ei, v.q, v.s, v.t, v.r, v.p);
  }
}

// One record of a group: checks its range code and stations, echoes it with
// the current EI of its FROM station, and distributes it.
void take_record(AnalysisState& state, OutputUnit& report, RecordGroup& group,
                 const RecordAt& at, int code, int from, int to, const StationValues& v) {
  const Control& c = state.control;
  const int contd = contd_of(code, report, at.group, at.index);
  check_record_station(from, c, report, at);
  // A record that starts a chain uses only its FROM station.
  const bool starts_chain = group.previous_contd() == 0 && contd == 1;
  if (!starts_chain) check_record_station(to, c, report, at);
  StationModel& st = state.stations;
  write_record_line(report, group.previous_contd(), contd, from, to, st.ei[from], v);
  group.distribute(st, c, report, contd, from, to, v, at);
}

// ------------------------------------------------------- wall sections

// EI at the top and at the bottom of a cross section: modulus times moment
// of inertia (lb-in^2 or kN-m^2); zero for an index outside the table.
void cross_section_ei(const Wall& wall, int c, double& eit, double& eib) {
  eit = eib = 0;
  if (c < 1 || c > kMaxCrossSections) return;
  const CrossSection& x = wall.cross_sections[c];
  eit = x.et * x.it;
  eib = x.eb * x.ib;
}

// Echoes each wall section as a chained pair of lines (its top station,
// CONTD 1, EIt; its bottom station, CONTD 0, EIb) and distributes the pair
// into EI. Stations: nint(depth / H), depths in ft times 12 in English units.
void distribute_wall_sections(AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  const double to_length = inches_per_depth_unit(c);
  RecordGroup group;
  const int n = std::min(c.n_wall_sections, kMaxWallSections);
  for (int i = 1; i <= n; ++i) {
    const WallSection& section = state.wall.sections[i];
    const std::string name = record_name("WALL SECTION", i);
    if (section.cross_section < 1 || section.cross_section > c.n_cross_sections) {
      stop_with_message(report, "     ERROR -- " + name + " NAMES CROSS SECTION " +
                                    std::to_string(section.cross_section) + ", NOT ONE OF THE " +
                                    std::to_string(c.n_cross_sections) + " READ");
    }
    // The reader of the wall sections has checked these stations.
    const int top = station_of_depth(to_length * section.top, c, 0, report, name);
    const int bottom = station_of_depth(to_length * section.bottom, c, 0, report, name);
    StationValues at_top, at_bottom;
    cross_section_ei(state.wall, section.cross_section, at_top.ei, at_bottom.ei);
    write_record_line(report, group.previous_contd(), 1, top, top, at_top.ei, at_top);
    group.distribute(state.stations, c, report, 1, top, top, at_top, {"WALL SECTION", i, 0});
    write_record_line(report, group.previous_contd(), 0, bottom, bottom, at_bottom.ei, at_bottom);
    group.distribute(state.stations, c, report, 0, bottom, bottom, at_bottom,
                     {"WALL SECTION", i, 0});
  }
}

// ---------------------------------------------------- the record groups

// Support depths for the earth pressure generator, updated record by
// record: station * H (in or m) of records whose FROM equals TO.
struct SupportScan {
  bool top_from_support = false;  // a restraint or tie back has set the top
  void restraint_or_tie_back(StationModel& st, int station, double h, bool last) {
    if (!top_from_support) {
      st.top_support_depth = station * h;
      top_from_support = true;
    }
    if (last) st.bottom_support_depth = station * h;
  }
};

// Stiffness-and-load records: count, then c, FROM, TO, Q, T, P per record.
// Distributes Q, T and P; sets the torque list entry T/(2H) at FROM. In this
// and the other lists of records a slash leaves the values it cuts off as
// the previous record of the list left them (zero for the first record).
void read_load_records(AnalysisState& state, Units& io) {
  constexpr std::string_view kName = "STIFFNESS AND LOAD RECORD";
  StationModel& st = state.stations;
  const double h = state.control.h;
  const int n = read_count(io, "NUMBER OF STIFFNESS AND LOAD RECORDS", kMaxLoadRecords);
  RecordGroup group;
  int code = 0, from = 0, to = 0;
  StationValues v;
  for (int i = 1; i <= n; ++i) {
    const int line = io.input.next_line_number();
    RecordReader(io.input)
        .integer(code, "RANGE CODE")
        .integer(from, "FROM STATION")
        .integer(to, "TO STATION")
        .real(v.q, "TRANSVERSE LOAD")
        .real(v.t, "TORQUE")
        .real(v.p, "AXIAL LOAD");
    take_record(state, io.report, group, {kName, i, line}, code, from, to, v);
    st.torques[i] = TorqueEntry{from, v.t == 0 ? 0.0 : v.t / (2.0 * h)};
    st.n_load_records = i;
    if (from == to && i == 1) st.top_support_depth = from * h;
    if (from == to && i == n) st.bottom_support_depth = from * h;
  }
}

// Restraint records: count, then FROM, TO, c, S, R per record. Kept in the
// restraint list; distributes S and R.
void read_restraints(AnalysisState& state, Units& io, SupportScan& supports) {
  constexpr std::string_view kName = "RESTRAINT RECORD";
  StationModel& st = state.stations;
  const int m = read_count(io, "NUMBER OF RESTRAINT RECORDS", kMaxRestraints);
  RecordGroup group;
  int code = 0;
  Restraint read;
  for (int i = 1; i <= m; ++i) {
    const int line = io.input.next_line_number();
    RecordReader(io.input)
        .integer(read.from, "FROM STATION")
        .integer(read.to, "TO STATION")
        .integer(code, "RANGE CODE")
        .real(read.s, "LATERAL STIFFNESS")
        .real(read.r, "ROTATIONAL STIFFNESS");
    const Restraint& rec = st.restraints[i] = read;
    StationValues v;
    v.s = rec.s;
    v.r = rec.r;
    take_record(state, io.report, group, {kName, i, line}, code, rec.from, rec.to, v);
    st.n_restraints = i;
    if (rec.from == rec.to) supports.restraint_or_tie_back(st, rec.from, state.control.h, i == m);
  }
}

// The station, spring St and horizontal load Qt of a tie back. Depths,
// unbonded length and spacing in ft (English, hence the factors 12) or m;
// H and the wall width W in in or m; the angle in degrees.
void tie_back_terms(const Control& c, TieBack& tb, OutputUnit& report, int index, int line) {
  const double k = inches_per_depth_unit(c);
  tb.station = station_of_depth(k * tb.depth, c, line, report, record_name("TIE BACK", index));
  const double theta = tie_back_angle(tb);
  const double w = c.wall_width;
  tb.st = tb.area * tb.modulus * std::cos(theta) / (k * tb.unbonded_length * (k * tb.spacing / w));
  tb.qt = -(w / (k * tb.spacing)) * tb.prestress * std::cos(theta);
}

// Tie backs (as many as control record 1 gives): seven reals each. Kept in
// the tie back list, echoed as a single-station line with Q = Qt, S = St,
// and added in full at their station.
void read_tie_backs(AnalysisState& state, Units& io, SupportScan& supports) {
  const Control& c = state.control;
  StationModel& st = state.stations;
  const int n = c.n_tie_backs;
  if (n <= 0) return;
  reject_above_capacity(io.report, n, kMaxTieBacks, "NUMBER OF TIE BACKS");
  if (!(c.wall_width > 0)) {
    stop_with_message(io.report,
                      "     ERROR -- WALL WIDTH MUST BE GREATER THAN ZERO FOR TIE BACKS, FOUND " +
                          message_real(c.wall_width));
  }
  RecordGroup group;
  TieBack read;
  for (int i = 1; i <= n; ++i) {
    const int line = io.input.next_line_number();
    RecordReader(io.input)
        .real(read.depth, "TIE BACK DEPTH")
        .real(read.area, "TIE BACK AREA")
        .real(read.modulus, "TIE BACK ELASTIC MODULUS")
        .real(read.unbonded_length, "TIE BACK UNBONDED LENGTH")
        .real(read.angle, "TIE BACK HORIZONTAL ANGLE")
        .real(read.spacing, "TIE BACK ANCHOR SPACING")
        .real(read.prestress, "TIE BACK PRESTRESS FORCE");
    TieBack& tb = st.tie_backs[i] = read;
    check_positive(tb.unbonded_length, "UNBONDED LENGTH", i, io.report);
    check_positive(tb.spacing, "ANCHOR SPACING", i, io.report);
    check_tie_back_angle(tb, i, line, io.report);
    tie_back_terms(c, tb, io.report, i, line);
    check_tie_back_station(tb, c, i, line, io.report);
    require_finite(io.report, tb.st, "TIE BACK SPRING", tb.station);
    require_finite(io.report, tb.qt, "TIE BACK LOAD", tb.station);
    StationValues v;
    v.q = tb.qt;
    v.s = tb.st;
    take_record(state, io.report, group, {"TIE BACK", i, line}, 1, tb.station, tb.station, v);
    supports.restraint_or_tie_back(st, tb.station, c.h, i == n);
  }
}

// The TIE BACK DATA section: heading, unit line and the seven input values
// of every tie back.
void write_tie_back_data(const AnalysisState& state, OutputUnit& out) {
  const int n = state.control.n_tie_backs;
  if (n <= 0) return;
  const UnitLabels& u = state.labels;
  put<R"L(/, /, /, 6X, "**************************************************", /,
          6X, "*                  TIE BACK DATA                 *", /,
          6X, "**************************************************", /, /,
          6X, "   DEPTH      AREA    ELASTIC   UNBONDED   HORIZ.  ", "  ANCHOR  PRESTRESS.", /,
          6X, "                      MODULUS    LENGTH    ANGLE   ", " SPACING    FORCE")L">(out);
  put<R"L(6X, 4X, A2, 7X, A2, A2, A1, 2X, A4, A1, A2, A2, A1, 5X, A2, 7X, "DEG", 7X, A2, 6X,
          A4)L">(out, u.short_depth, u.short_length, kPower, kTwo, u.force, kSlash,
                 u.short_length, kPower, kTwo, u.short_depth, u.short_depth, u.force);
  for (int i = 1; i <= n; ++i) {
    const TieBack& tb = state.stations.tie_backs[i];
    put<R"L(6X, 1P, 7E10.3)L">(out, tb.depth, tb.area, tb.modulus, tb.unbonded_length, tb.angle,
                               tb.spacing, tb.prestress);
  }
}

// P-y modification factors (as many as control record 1 gives): the
// combination option, then depth, p-factor and y-factor per factor.
void read_py_factors(AnalysisState& state, Units& io) {
  const int k = state.control.n_py_factors;
  if (k <= 0) return;
  reject_above_capacity(io.report, k, kMaxPyFactors, "NUMBER OF P-Y MODIFICATION FACTORS");
  StationModel& st = state.stations;
  RecordReader(io.input).integer(st.py_combination, "P-Y FACTOR COMBINATION OPTION");
  PyFactor read;
  for (int i = 1; i <= k; ++i) {
    RecordReader(io.input)
        .real(read.depth, "DEPTH OF P-Y MODIFICATION FACTOR")
        .real(read.p_factor, "P-FACTOR")
        .real(read.y_factor, "Y-FACTOR");
    st.py_factors[i] = read;
  }
}

// ------------------------------------------------------------ EI by depth

// |w(s-1) - 2 w(s) + w(s+1)| / H^2 from the deflections of the last solve:
// rad/in or rad/m.
double curvature_at(const AnalysisState& state, int s) {
  const StationArray<double>& w = state.solution.w;
  const double h = state.control.h;
  return std::fabs(w[s - 1] - 2.0 * w[s] + w[s + 1]) / (h * h);
}

// EI of station s at depth z (ft or m) from the first n wall sections: EIt
// of the first section above its top, EIb of the last below its bottom,
// else interpolated within the first section whose bottom is not above z.
// A section whose cross section has a moment-curvature table takes the
// secant EI of the table at the station's curvature instead.
double station_ei(const AnalysisState& state, int n, int s, double z) {
  const Wall& wall = state.wall;
  enum class Where { top, bottom, within };
  int i = 1;
  Where where = Where::within;
  if (z <= wall.sections[1].top) {
    where = Where::top;
  } else if (z >= wall.sections[n].bottom) {
    i = n;
    where = Where::bottom;
  } else {
    while (i < n && wall.sections[i].bottom < z) ++i;
  }
  const WallSection& section = wall.sections[i];
  const int c = section.cross_section;
  if (c >= 1 && c <= kMaxCrossSections && wall.tables[c].has_table) {
    return secant_ei(wall.tables[c], curvature_at(state, s), state.stations.ei[s]);
  }
  double eit = 0, eib = 0;
  cross_section_ei(wall, c, eit, eib);
  if (where == Where::top) return eit;
  if (where == Where::bottom) return eib;
  // A section of zero length holds its top value (no division by zero).
  if (section.bottom == section.top) return eit;
  return eit + (z - section.top) * (eib - eit) / (section.bottom - section.top);
}

}  // namespace

// Sets EI (lb-in^2 or kN-m^2) of stations 0..NI from the wall sections; the
// depth is accumulated by adding H per station (H/12 ft in English units).
void assign_ei(AnalysisState& state) {
  const Control& c = state.control;
  const int n = std::min(c.n_wall_sections, kMaxWallSections);
  if (n <= 0) return;
  const double dz = c.h / inches_per_depth_unit(c);
  double z = 0;
  for (int s = 0; s <= c.ni; ++s) {
    if (s > 0) z += dz;
    state.stations.ei[s] = station_ei(state, n, s, z);
  }
}

void check_wall_stiffness(const AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  if (c.n_wall_sections <= 0) return;
  for (int s = 0; s <= c.ni; ++s) {
    const double ei = state.stations.ei[s];
    if (ei > 0) continue;
    stop_with_message(report, "     ERROR -- FLEXURAL RIGIDITY OF " + station_and_depth(s, c) +
                                  " IS " + message_real(ei) +
                                  "; EVERY STATION OF THE WALL NEEDS ONE GREATER THAN ZERO"
                                  " (MODULUS TIMES MOMENT OF INERTIA OF ITS CROSS SECTION)");
  }
}

bool ei_follows_deflections(const AnalysisState& state) {
  const Wall& wall = state.wall;
  const int n = std::min(state.control.n_wall_sections, kMaxWallSections);
  for (int i = 1; i <= n; ++i) {
    const int c = wall.sections[i].cross_section;
    if (c >= 1 && c <= kMaxCrossSections && wall.tables[c].has_table) return true;
  }
  return false;
}

// Reads from the input unit and echoes on the report, in this order: the
// STIFFNESS AND LOAD DATA heading, the wall section pairs, the
// stiffness-and-load records, the restraint records, the tie backs, the TIE
// BACK DATA section and the p-y modification factors. Fills the station
// tables (added to the cleared tables), the torque, restraint and tie back
// lists, the p-y factors and the support data.
void clear_station_model(StationModel& st) {
  for (StationArray<double>* table : {&st.ei, &st.q, &st.s, &st.t, &st.r, &st.p}) table->fill(0.0);
  st.n_load_records = 0;
  st.n_restraints = 0;
  st.tie_backs.fill(TieBack{});
  st.top_support_depth = 0;
  st.bottom_support_depth = 0;
  st.support_count = 0;
}

void read_station_model(AnalysisState& state, Units& io) {
  StationModel& st = state.stations;
  write_load_heading(state.labels, io.report);
  distribute_wall_sections(state, io.report);
  read_load_records(state, io);
  SupportScan supports;
  read_restraints(state, io, supports);
  read_tie_backs(state, io, supports);
  write_tie_back_data(state, io.report);
  read_py_factors(state, io);
  st.support_count = st.n_load_records + st.n_restraints + std::max(state.control.n_tie_backs, 0);
}

}  // namespace korvel
