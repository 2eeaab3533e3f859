// The tables of one problem as numbers, for a host that reads its results
// in memory: the rows the plot data file carries (earth pressure, p-y
// curves, tie backs) at full precision, and the station rows with their
// slope. Filled beside the plot records when a run asks for them.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "engine/state.h"

namespace korvel {

// Columns of the tables, in order.
inline constexpr std::size_t kStationColumns = 8;   // depth (station times H: in or m),
                                                    // deflection, slope, moment, shear,
                                                    // soil reaction, net force, EI
inline constexpr std::size_t kTieBackColumns = 10;  // number, station, depth, spacing, area,
                                                    // angle, horizontal force per station,
                                                    // force per station along the tie back,
                                                    // force per tie back, prestress
inline constexpr std::size_t kPressureColumns8 = 8; // depth, load, total, effective active,
                                                    // uniform-pressure part, diagram,
                                                    // surcharge, water
inline constexpr std::size_t kCurveColumns = 4;     // curve number, position (station of a
                                                    // user curve, depth of a generated one),
                                                    // y, p

// One table: rows of `columns` values, row after row.
struct NumberTable {
  std::size_t columns = 0;
  std::vector<double> values;

  std::size_t rows() const { return columns == 0 ? 0 : values.size() / columns; }
  void add_row(const double* row) { values.insert(values.end(), row, row + columns); }
};

struct ProblemTables {
  int unit_system = 0;  // 1 English, 2 SI; 0 before the control records were read
  NumberTable stations{kStationColumns, {}};
  NumberTable tie_backs{kTieBackColumns, {}};
  NumberTable pressure{kPressureColumns8, {}};
  NumberTable curves{kCurveColumns, {}};
  int curve_count = 0;          // curves begun so far
  double curve_position = 0;    // position of the curve being kept
};

// The calls beside the plot records; each does nothing without tables.
void keep_pressure_row(ProblemTables* tables, const std::array<double, kPressureColumns8>& row);
void keep_curve_start(ProblemTables* tables, double position);
void keep_curve_point(ProblemTables* tables, double y, double p);

// The station rows and tie backs of the results the problem wrote, when it
// ended (`end`) with results; the unit system of the problem.
void keep_results(ProblemTables& tables, const AnalysisState& state, ProblemEnd end);

}  // namespace korvel
