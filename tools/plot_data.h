// The one reader of the plot data file (STEM.plt). The file holds, per
// problem and in this order, one free-format record a line:
//
//   earth pressure   a count m, then m rows of eight values: depth, load per
//                    unit length of wall, then total, effective active,
//                    uniform-pressure part, diagram, surcharge and water
//                    pressure times the width (absent when the problem has
//                    no wall section)
//   p-y curves       a header (unit system code, number of curves), then per
//                    curve a header (station, or depth for generated curves;
//                    point count) and one row (y, p) per point (absent with
//                    no curves of any kind)
//   station results  a header (number of analyses, rows, unit system code);
//                    a first value 0 means the analysis failed and nothing
//                    of the problem follows, except at the end of a run
//                    that stopped on an input error, where the rows and
//                    tie backs below may follow, and except in a run whose
//                    stage count is 0, whose header of an analysis that ran
//                    also starts with 0 (station rows follow it, never a
//                    failed analysis's header); else rows of seven values
//                    X, deflection, moment, shear, net force, EI, soil
//                    reaction for stations 0..NI
//   tie backs        a count, then per tie back ten values: number, station,
//                    depth, spacing, area, horizontal angle, horizontal force
//                    per station, force per station along the tie back,
//                    force per tie back, prestress force
//
// Records are told apart by their number of values; any blank spacing is
// accepted.
#pragma once

#include <array>
#include <istream>
#include <memory>
#include <string>
#include <vector>

namespace korvel::pages {

// One row of the earth pressure: depth (in or m), load per unit length of
// wall (lb/in or kN/m), then total, effective active, uniform-pressure part,
// diagram, surcharge and water pressure times the width (lb/in or kN/m).
struct PressureRow {
  std::array<double, 8> v{};
};

// One p-y curve as written: `where` is a station (user curves) or a depth
// in in or m (generated curves); points (y in in or m, p in lb/in or kN/m).
struct CurveRecord {
  double where = 0;
  std::vector<std::array<double, 2>> points;
};

// One station row: X (in or m, station times H), deflection (in or m),
// moment (lb-in or kN-m), shear (lb or kN), net force per station (lb or
// kN), EI (lb-in2 or kN-m2), soil reaction (lb/in or kN/m).
struct StationRow {
  double x = 0, deflection = 0, moment = 0, shear = 0, net_force = 0, ei = 0, soil_reaction = 0;
};

// One tie back row: number, station, depth (ft or m), spacing (ft or m),
// area (in2 or m2), horizontal angle (deg), horizontal force per station,
// force per station along the tie back, force per tie back, prestress force
// (lb or kN).
struct TieBackRow {
  int number = 0, station = 0;
  double depth = 0, spacing = 0, area = 0, angle = 0, fh = 0, fa = 0, ft = 0, prestress = 0;
};

// The plot records of one problem.
struct PlotProblem {
  bool has_pressure = false;  // an earth pressure count other than 0 was written
  std::vector<PressureRow> pressure;
  int curve_unit_system = 0;  // of the p-y header; 0 when none was written
  std::vector<CurveRecord> curves;
  int n_analyses = 0;         // of the station header (0: the analysis failed or stopped, or a
                              // stage count of 0)
  bool has_results = false;   // the station rows and the tie backs were read
  int unit_system = 0;        // 1 English, 2 SI
  std::vector<StationRow> stations;
  std::vector<TieBackRow> tie_backs;
};

struct PlotData {
  std::vector<PlotProblem> problems;
  std::string error;  // empty when the file was read whole; else where it broke
};

// Reads a whole plot data file. A record that does not fit where it stands
// ends the reading with `error` naming its line; a value that is not a
// number anywhere in the file gives no problem at all, with the error.
PlotData read_plot_data(std::istream& in);

// Reads a plot data file problem by problem, holding only the records of
// the problem being read (and those a look ahead needs): the problems and
// the error read_plot_data gives, one at a time.
class PlotReader {
 public:
  explicit PlotReader(std::istream& in);
  ~PlotReader();
  PlotReader(const PlotReader&) = delete;
  PlotReader& operator=(const PlotReader&) = delete;

  // The next problem into `p`; false when the file is used up or broke.
  bool next(PlotProblem& p);
  // Where the file broke; empty while it reads.
  const std::string& error() const;
  // The file broke on a value that is not a number: read whole, it gives
  // no problem at all.
  bool not_a_number() const;

  // The walk over the file's records.
  class Cursor;

 private:
  std::unique_ptr<Cursor> cursor_;
};

}  // namespace korvel::pages
