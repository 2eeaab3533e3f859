#include "analysis/pressure_loading.h"

#include <string>

#include "analysis/generated_pressure.h"
#include "analysis/station_pressure_loads.h"
#include "analysis/soil_records.h"
#include "engine/input_counts.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "pressure/surcharges.h"

namespace korvel {

namespace {

// Surcharge lines read by this problem add their pressure times WA to every
// point of a specified table (column 3 keeps the specified pressure, column
// 4 the surcharge part). Lines of an earlier problem add nothing.
void add_surcharges_to_specified_table(AnalysisState& state) {
  const SoilProfile& soil = state.soil;
  PressureTable& table = state.pressure;
  const bool surcharges = soil.read_by(state.frame.problem_number) && soil.n_surcharges > 0;
  const double wall_length = state.control.ni * state.control.h;
  for (int k = 1; k <= table.m; ++k) {
    PressureColumns& c = table.columns[k];
    c.fill(0.0);
    c[3] = table.load[k];
    if (!surcharges) continue;
    c[4] = surcharge_pressure_at_depth(soil, soil.free_height, wall_length, table.depth[k]) * soil.wa;
    table.load[k] += c[4];
  }
}

// The specified pressure table: header, points (depth in length units,
// pressure times width per unit length of wall), echo and plot rows.
void read_specified_pressure(AnalysisState& state, Units& io) {
  const UnitLabels& u = state.labels;
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*        SPECIFIED ACTIVE EARTH PRESSURE         *", /,
          6X, "**************************************************", /)L">(io.report);
  put<R"L(/, /, 8X, " DEPTH         ACTIVE EARTH PRESSURE", /, 8X, 1X, A3, 17X, A4, A1, A2, /,
          8X, "--------       ------------------------")L">(io.report, u.length, u.force, "/",
                                                          u.short_length);
  PressureTable& table = state.pressure;
  int m = 0;
  RecordReader(io.input).integer(m, "NUMBER OF EARTH PRESSURE POINTS");
  if (m < 0) stop_silently();
  reject_above_capacity(io.report, m, kMaxPressurePoints, "NUMBER OF EARTH PRESSURE POINTS");
  table.m = m;
  // A slash leaves the values it cuts off as the point before left them
  // (zero for the first), never as an earlier problem's table holds them:
  // that one's loads are already per station.
  double depth = 0;
  double load = 0;
  for (int k = 1; k <= m; ++k) {
    RecordReader(io.input)
        .real(depth, "DEPTH OF EARTH PRESSURE POINT")
        .real(load, "EARTH PRESSURE");
    table.depth.at(k) = depth;
    table.load.at(k) = load;
    put<R"L(6X, 1P, E10.3, 10X, 1P, E10.3)L">(io.report, depth, load);
  }
  add_surcharges_to_specified_table(state);
  // Plot rows: depth, pressure and the total; a specified table has no
  // separate active, surcharge, diagram or water parts.
  io.plot.free_record_ints({m});
  for (int k = 1; k <= m; ++k) {
    put<R"L(10(2X, E10.3))L">(io.plot, table.depth[k], table.load[k], table.load[k], 0.0, 0.0,
                                0.0, 0.0, 0.0);
    keep_pressure_row(io.tables, {table.depth[k], table.load[k], table.load[k], 0, 0, 0, 0, 0});
  }
  for (int k = 1; k <= m; ++k) table.load[k] *= state.control.h;
}

// Stiffness or loads at the first two stations below the wall would act on
// a wall that is not there.
void check_beyond_end(const AnalysisState& state, OutputUnit& report) {
  const StationModel& st = state.stations;
  const int ni = state.control.ni;
  const double sum = st.ei[ni + 1] + st.q[ni + 1] + st.s[ni + 1] + st.t[ni + 1] + st.r[ni + 1] +
                     st.p[ni + 1] + st.ei[ni + 2] + st.t[ni + 2] + st.r[ni + 2] + st.p[ni + 2];
  if (sum != 0.0) {
    put<R"L(/, /, "     ERROR -- NON-ZERO TABLE 4 DATA BEYOND END")L">(report);
    throw RunStop{};
  }
}

}  // namespace

void apply_earth_pressure(AnalysisState& state, Units& io) {
  const int option = state.control.earth_pressure_option;
  state.pressure.m = 0;
  if (option == 1) {
    read_specified_pressure(state, io);
    add_pressure_loads(state, 1, state.control.ni + 3);
  } else if (option >= 2) {
    load_generated_pressure(state, io);
  } else {
    io.plot.free_record_ints({0});
  }
  check_beyond_end(state, io.report);
}

}  // namespace korvel
