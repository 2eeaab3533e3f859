#include "analysis/generated_pressure.h"

#include <cassert>
#include <string>
#include <string_view>

#include "analysis/station_pressure_loads.h"
#include "analysis/pressure_curves.h"
#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "engine/input_unit.h"
#include "pressure/pressure_file.h"
#include "pressure/pressure_layers.h"

namespace korvel {

namespace {

constexpr int kEchoThreshold = 50;
constexpr double kLeastColumn3 = 1.0E-07;  // a zero column 3 is shown as this

// Calls f(k) for the points the echo and the plot rows show: 1, 1+step,
// ..., and the last point.
template <typename F>
void for_echoed_points(int m, int step, F f) {
  int k = 1;
  for (; k <= m; k += step) f(k);
  if (k - step != m) f(m);
}

// The echo of the table: depth (ft in English units) and load per unit
// length of wall. Returns the number of rows.
int echo_generated_table(const AnalysisState& state, OutputUnit& report) {
  const PressureTable& table = state.pressure;
  const double scale = inches_per_depth_unit(state.control);
  int rows = 0;
  for_echoed_points(table.m, echo_step(table.m, state.control.unit_system), [&](int k) {
    put<R"L(6X, 1P, E10.3, 10X, 1P, E10.3)L">(report, table.depth[k] / scale, table.load[k]);
    ++rows;
  });
  return rows;
}

// The plot rows: depth, load, and the columns total, effective active,
// uniform-pressure part, diagram, surcharge and water, times the width.
void write_generated_plot(PressureTable& table, int unit_system, OutputUnit& plot,
                          ProblemTables* tables) {
  for (int k = 1; k <= table.m; ++k) {
    if (table.columns[k][3] == 0.0) table.columns[k][3] = kLeastColumn3;
  }
  plot.free_record_ints({table.plot_rows});
  for_echoed_points(table.m, echo_step(table.m, unit_system), [&](int k) {
    const PressureColumns& c = table.columns[k];
    put<R"L(10(2X, E10.3))L">(plot, table.depth[k], table.load[k], c[12], c[7], c[9], c[11],
                              c[10], c[8]);
    keep_pressure_row(tables, {table.depth[k], table.load[k], c[12], c[7], c[9], c[11], c[10], c[8]});
  });
}

}  // namespace

int echo_step(int points, int unit_system) {
  if (points <= kEchoThreshold) return 1;
  return unit_system == kEnglishUnits ? 6 : 4;
}

void take_generated_table(PressureTable& table, const PressureGenerator& g, OutputUnit& report) {
  // The count lies between 1 and the points written, which the table holds.
  assert(g.npc >= 1 && g.npc <= g.n_records && g.npc <= kMaxPressurePoints);
  if (g.unreadable_record != 0 && g.unreadable_record <= g.npc) {
    const std::string_view text(g.unreadable_text.data(),
                                static_cast<std::size_t>(g.unreadable_length));
    // The count is line 1 of the file, record k line k + 1.
    stop_with_message(report, unreadable_value_message(g.unreadable_record + 1,
                                                       "GENERATED EARTH PRESSURE", kNumberKind,
                                                       text));
  }
  table.m = g.npc;
  for (int k = 1; k <= table.m; ++k) table.depth[k] = table.columns[k][1];
}

void apply_widths(AnalysisState& state) {
  PressureTable& table = state.pressure;
  SoilProfile& soil = state.soil;
  for (int k = 1; k <= table.m; ++k) {
    if (table.depth[k] > state.control.excavation_depth) soil.width = soil.wp;
    PressureColumns& c = table.columns[k];
    for (int i = 3; i <= kPressureColumns; ++i) c[i] *= soil.width;
    table.load[k] = c[12];
  }
}

void load_generated_pressure(AnalysisState& state, Units& io) {
  const UnitLabels& u = state.labels;
  OutputUnit file;
  open_generated_pressure_file(state.names, file, io.report);
  generate_earth_pressure(state, io, file);
  put<R"L(/, /, 8X, " DEPTH         ACTIVE EARTH PRESSURE", /, 8X, 1X, A3, 17X, A4, A1, A2, /,
          8X, "--------       ------------------------")L">(io.report, u.short_depth, u.force,
                                                          kSlash, u.short_length);
  file.close();
  PressureTable& table = state.pressure;
  take_generated_table(table, state.generator, io.report);
  apply_widths(state);
  table.plot_rows = echo_generated_table(state, io.report);
  write_generated_plot(table, state.control.unit_system, io.plot, io.tables);
  for (int k = 1; k <= table.m; ++k) table.load[k] *= state.control.h;
  // The generator's record count ends its table at the tip to within a
  // point's spacing (a last layer that reaches below the tip and whose
  // thickness is not a whole number of spacings puts the last record up to
  // one spacing below it): what lies below the tip acts on no wall.
  const int tip = state.control.ni;
  if (state.control.earth_pressure_option == 4) {
    const int kexc = build_pressure_curves(state, io.report);
    add_pressure_loads(state, kexc + 1, tip);
  } else {
    add_pressure_loads(state, 1, tip);
  }
}

}  // namespace korvel
