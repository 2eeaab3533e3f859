#include "input/cross_sections.h"

#include <algorithm>
#include <string>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "input/cross_section_echo.h"
#include "input/section_kinds.h"
#include "engine/input_counts.h"

namespace korvel {

namespace {

// 10 to the power 12 as a single-precision constant holds it: the divisor
// that turns moments of inertia in mm^4 into m^4 in SI units.
constexpr double kMm4PerM4 = 999999995904.0;

std::string numbered(std::string_view what, int i) { return std::string(what) + std::to_string(i); }

// Reads a text record (a section name) into an 80-character field.
void read_text(Units& io, FixedText<80>& field, std::string_view what) {
  std::string text;
  RecordReader(io.input).text(text, what);
  field.assign(text);
}

// Reads the two property records of one end of an elastic section:
// P(1..8); P(9..18), the reserved real and (top only) the tapered flag.
// Dimensions in in or mm, moments of inertia in in^4 or mm^4, moduli in
// lb/in^2 or kN/m^2.
void read_property_records(InputUnit& in, List1<double, 18>& p, double& reserved, int* tapered) {
  {
    RecordReader r(in);
    for (int k = 1; k <= 8; ++k) r.real(p[k], "SECTION PROPERTY");
  }
  RecordReader r(in);
  for (int k = 9; k <= 18; ++k) r.real(p[k], "SECTION PROPERTY");
  r.real(reserved, "RESERVED REAL");
  if (tapered != nullptr) r.integer(*tapered, "TAPERED SECTION FLAG");
}

// Reads the records of an elastic section and derives It, Et, Ib, Eb
// (moments of inertia in in^4, or m^4 in SI units; moduli as read).
void read_elastic(CrossSection& cs, bool si, Units& io) {
  read_property_records(io.input, cs.tp, cs.reserved_top, &cs.tapered);
  if (cs.tapered > 0) {
    read_property_records(io.input, cs.bp, cs.reserved_bottom, nullptr);
  } else {
    cs.bp = cs.tp;
    cs.reserved_bottom = cs.reserved_top;
  }
  const double divisor = si ? kMm4PerM4 : 1.0;
  cs.it = cs.tp[12] / divisor;
  cs.et = cs.tp[17];
  cs.ib = cs.bp[12] / divisor;
  cs.eb = cs.bp[17];
  RecordReader(io.input)
      .integer(cs.aisc_family, "AISC FAMILY CODE")
      .skip("RESERVED INTEGER")
      .real(cs.pipe_thickness, "PIPE WALL THICKNESS")
      .integer(cs.diameter_kind, "DIAMETER KIND")
      .skip("RESERVED INTEGER");
  read_text(io, cs.aisc_name, "AISC SECTION NAME");
}

// Reads a rebar or strand list of `count` records of five values each,
// after checking the count against the list.
void read_bar_list(Units& io, int count, List1<std::array<double, 5>, kMaxBars>& bars,
                   const std::string& what) {
  const int n = records_to_read(io.report, count, kMaxBars, what);
  for (int k = 1; k <= n; ++k) {
    RecordReader r(io.input);
    for (double& value : bars[k]) r.real(value, "BAR VALUE");
  }
}

// Reads and discards a reserved list of one real per record. Nothing is
// stored, so any length is safe; a negative length reads no record.
void skip_reserved_list(InputUnit& in, int length) {
  for (int k = 1; k <= length; ++k) RecordReader(in).skip("RESERVED LIST VALUE");
}

// Reads the records of a nonlinear section i: properties, nonlinear data,
// steel, rebar, transverse reinforcement, strand, list and hardening
// options and data, and the rebar, strand and reserved lists.
void read_nonlinear(CrossSection& cs, int i, Units& io) {
  {
    RecordReader r(io.input);
    r.real(cs.tp[1], "SECTION PROPERTY").real(cs.reserved_top, "RESERVED REAL");
    for (int k : {10, 11, 12, 14, 15, 16, 17}) r.real(cs.tp[k], "SECTION PROPERTY");
  }
  cs.bp = cs.tp;
  cs.reserved_bottom = cs.reserved_top;
  {
    RecordReader r(io.input);
    r.integer(cs.nonlinear_type, "NONLINEAR TYPE CODE");
    for (int k = 1; k <= 10; ++k) r.real(cs.nld[k], "NONLINEAR SECTION DATA");
  }
  {
    RecordReader r(io.input);
    for (int k = 11; k <= 16; ++k) r.real(cs.nld[k], "NONLINEAR SECTION DATA");
    for (int k = 1; k <= 4; ++k) r.integer(cs.sto[k], "STEEL OPTION");
  }
  read_text(io, cs.aisc_name, "AISC SECTION NAME");
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 5; ++k) r.integer(cs.rbo[k], "REBAR OPTION");
    for (int k = 1; k <= 5; ++k) r.real(cs.rbd[k], "REBAR DATA");
    r.integer(cs.confined, "CONFINEMENT FLAG");
  }
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 6; ++k) r.integer(cs.tro[k], "TRANSVERSE REINFORCEMENT OPTION");
    for (int k = 1; k <= 4; ++k) r.real(cs.trd[k], "TRANSVERSE REINFORCEMENT DATA");
  }
  read_bar_list(io, cs.rbo[5], cs.rebars, numbered("CROSS SECTION ", i) + ": NUMBER OF REBARS");
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 5; ++k) r.integer(cs.sdo[k], "STRAND OPTION");
    for (int k = 1; k <= 5; ++k) r.real(cs.sdd[k], "STRAND DATA");
    r.skip("RESERVED REAL").skip("RESERVED REAL");
  }
  read_bar_list(io, cs.sdo[5], cs.strands, numbered("CROSS SECTION ", i) + ": NUMBER OF STRANDS");
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 3; ++k) r.integer(cs.lso[k], "LIST OPTION");
    r.skip("RESERVED REAL").skip("RESERVED REAL");
  }
  skip_reserved_list(io.input, cs.lso[1]);
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 7; ++k) r.integer(cs.hdo[k], "HARDENING OPTION");
    for (int k = 1; k <= 4; ++k) r.real(cs.hdd[k], "HARDENING DATA");
  }
  {
    RecordReader r(io.input);
    for (int k = 1; k <= 4; ++k) r.integer(cs.sho[k], "STRAIN HARDENING OPTION");
    r.skip("RESERVED REAL").skip("RESERVED REAL");
  }
  if (cs.sho[3] > 0 && cs.sho[4] > 0) skip_reserved_list(io.input, cs.sho[3]);
}

// Reads cross section i: its type record, its name, then the records of
// its kind.
void read_cross_section(AnalysisState& state, int i, Units& io) {
  CrossSection& cs = state.wall.cross_sections[i];
  RecordReader(io.input)
      .skip("RESERVED INTEGER")
      .skip("RESERVED INTEGER")
      .integer(cs.elastic_type, "ELASTIC TYPE CODE")
      .integer(cs.nonlinear, "NONLINEAR FLAG");
  read_text(io, cs.name, "SECTION NAME");
  if (cs.nonlinear == 0) {
    read_elastic(cs, is_si(state.control), io);
  } else {
    read_nonlinear(cs, i, io);
  }
}

// Reads the user-defined nonlinear EI sets: thrust (lb or kN), then
// moment (lb-in or kN-m) and curvature (rad/in or rad/m) per point.
void read_ei_sets(AnalysisState& state, Units& io) {
  const int k = state.control.n_ei_sets;
  reject_above_capacity(io.report, k, kMaxEiSets, "NUMBER OF NONLINEAR EI SETS");
  RecordReader(io.input).skip("RESERVED INTEGER");
  for (int s = 1; s <= k; ++s) {
    EiSet& set = state.wall.ei_sets[s];
    RecordReader(io.input).real(set.thrust, "AXIAL THRUST OF NONLINEAR EI SET");
    int n = 0;
    RecordReader(io.input).skip("RESERVED INTEGER").integer(n, "NUMBER OF POINTS");
    set.n = records_to_read(io.report, n, kMaxEiSetPoints,
                            numbered("NONLINEAR EI SET ", s) + ": NUMBER OF POINTS");
    for (int j = 1; j <= set.n; ++j) {
      RecordReader(io.input).real(set.moment[j], "MOMENT").real(set.curvature[j], "CURVATURE");
    }
  }
}

// A table the secant EI is taken from needs its point 2 (the initial slope
// is M(2)/phi(2)) and curvatures that increase from point to point (the
// secant divides by them and by their differences).
template <typename Table>
void check_usable_table(OutputUnit& report, const Table& table, const std::string& whose) {
  if (table.n < 2) {
    stop_with_message(report, "     ERROR -- " + whose + ": MOMENT-CURVATURE TABLE HAS " +
                                  std::to_string(table.n) + " POINTS, AT LEAST 2 NEEDED");
  }
  if (!(table.curvature[2] > 0)) {
    stop_with_message(report, "     ERROR -- " + whose +
                                  ": CURVATURE OF POINT 2 OF ITS MOMENT-CURVATURE TABLE "
                                  "MUST BE GREATER THAN ZERO");
  }
  for (int j = 3; j <= table.n; ++j) {
    if (!(table.curvature[j] > table.curvature[j - 1])) {
      stop_with_message(report, "     ERROR -- " + whose +
                                    ": CURVATURES OF ITS MOMENT-CURVATURE TABLE MUST INCREASE, "
                                    "POINT " + std::to_string(j) + " DOES NOT");
    }
  }
}

// Every user-defined EI section must name a set that was read, and that
// set must be usable as a table.
void check_user_ei_sections(const AnalysisState& state, OutputUnit& report, int m) {
  const int k = state.control.n_ei_sets < 0 ? 0 : state.control.n_ei_sets;
  for (int i = 1; i <= m; ++i) {
    const CrossSection& cs = state.wall.cross_sections[i];
    if (!is_user_ei_section(cs)) continue;
    const int s = cs.hdo[4];
    if (s < 1 || s > k) {
      stop_with_message(report, "     ERROR -- CROSS SECTION " + std::to_string(i) +
                                    ": NONLINEAR EI INDEX " + std::to_string(s) +
                                    " DOES NOT NAME A NONLINEAR EI SET (THE PROBLEM HAS " +
                                    std::to_string(k) + ")");
    }
    check_usable_table(report, state.wall.ei_sets[s],
                       numbered("CROSS SECTION ", i) + numbered(", NONLINEAR EI SET ", s));
  }
}

// Reads the moment-curvature table group of cross section i. Level 1 is
// kept in state.wall.tables[i] (thrust in lb or kN, moments in lb-in or
// kN-m, curvatures in rad/in or rad/m); the other levels are read and
// discarded, since the analysis uses level 1 only.
void read_table_group(AnalysisState& state, int i, Units& io) {
  MomentCurvatureTable& table = state.wall.tables[i];
  const std::string whose = numbered("CROSS SECTION ", i);
  int levels = 0;
  RecordReader(io.input).skip("RESERVED INTEGER").integer(levels, "NUMBER OF AXIAL-LOAD LEVELS");
  levels = records_to_read(io.report, levels, kMaxTableLevels,
                           whose + ": NUMBER OF AXIAL-LOAD LEVELS");
  table.levels = levels;
  for (int j = 1; j <= levels; ++j) {
    double thrust = 0;
    RecordReader(io.input).real(thrust, "AXIAL THRUST").skip("RESERVED REAL");
    int n = 0;
    RecordReader(io.input).skip("RESERVED INTEGER").integer(n, "NUMBER OF POINTS");
    n = records_to_read(io.report, n, kMaxTablePoints,
                        whose + numbered(", AXIAL-LOAD LEVEL ", j) + ": NUMBER OF POINTS");
    if (j > 1) {
      for (int p = 1; p <= n; ++p) RecordReader(io.input).skip("MOMENT").skip("CURVATURE");
      continue;
    }
    table.thrust = thrust;
    table.n = n;
    for (int p = 1; p <= n; ++p) {
      RecordReader(io.input).real(table.moment[p], "MOMENT").real(table.curvature[p], "CURVATURE");
    }
  }
  if (has_own_table_group(state.wall.cross_sections[i])) {
    check_usable_table(io.report, table, whose);
  }
}

// Returns the cross sections, their moment-curvature tables and the EI sets
// that an earlier problem may have written to their defaults (the entries
// past them are default already), then records how many of each this
// problem may write: the `sections` and `ei_sets` it declares.
void reset_wall_lists(Wall& wall, int sections, int ei_sets) {
  for (int i = 1; i <= wall.cross_sections_in_use; ++i) {
    wall.cross_sections[i] = CrossSection{};
    wall.tables[i] = MomentCurvatureTable{};
  }
  for (int s = 1; s <= wall.ei_sets_in_use; ++s) wall.ei_sets[s] = EiSet{};
  wall.cross_sections_in_use = std::clamp(sections, 0, kMaxCrossSections);
  wall.ei_sets_in_use = std::clamp(ei_sets, 0, kMaxEiSets);
}

}  // namespace

void read_cross_sections(AnalysisState& state, Units& io) {
  const int m = state.control.n_cross_sections;
  reject_above_capacity(io.report, m, kMaxCrossSections, "NUMBER OF CROSS SECTIONS");
  Wall& wall = state.wall;
  reset_wall_lists(wall, m, state.control.n_ei_sets);
  for (int i = 1; i <= m; ++i) read_cross_section(state, i, io);
  echo_cross_sections(state, io.report);
  if (state.control.n_ei_sets > 0) {
    read_ei_sets(state, io);
    echo_ei_sets(state, io.report);
  }
  check_user_ei_sections(state, io.report, m);
  for (int i = 1; i <= m; ++i) read_table_group(state, i, io);
}

}  // namespace korvel
