// The steps of one problem. Every reading, generating and analysing step of
// the engine is called from here, in the order of the problem's records.
#include "analysis/problem.h"

#include <string>

#include "analysis/generated_curves.h"
#include "analysis/input_conflicts.h"
#include "analysis/nonlinear_ei.h"
#include "analysis/pressure_loading.h"
#include "analysis/pressure_top_values.h"
#include "analysis/results_report.h"
#include "analysis/soil_iteration.h"
#include "analysis/soil_records.h"
#include "analysis/station_model.h"
#include "analysis/user_curves.h"
#include "engine/problems.h"
#include "engine/report_header.h"
#include "engine/run_stop.h"
#include "input/control_records.h"
#include "input/cross_sections.h"
#include "input/wall_sections.h"

namespace korvel {

namespace {

// The title line, counted as the next problem of the run; the first
// problem's title is the run title that stage lines repeat.
void read_problem_title(AnalysisState& state, Units& io) {
  if (!read_title(state, io)) {
    stop_with_message(io.report, "     ERROR -- INPUT LINE " +
                                     std::to_string(io.input.next_line_number()) +
                                     ": EXPECTED A TITLE LINE, FOUND END OF FILE");
  }
  RunFrame& frame = state.frame;
  ++frame.problem_number;
  if (frame.problem_number == 1) frame.run_title = frame.title;
}

// Control record 1, the report header and the title lines (a later problem
// starts two lines down), the unit labels, the control parameters, control
// record 2 and the specified deflections and slopes. A problem starts with
// an empty station model: no load, spring or list of the previous problem.
void read_control_records(AnalysisState& state, Units& io) {
  read_control_record_1(state, io);
  if (state.frame.problem_number > 1) {
    io.report.end_line();
    io.report.end_line();
  }
  write_report_header(state, io);
  write_title_lines(state, io);
  set_problem_units(state, io);
  write_control_parameters(state, io);
  read_control_record_2(state, io);
  check_wall_height(state, io);
  clear_station_model(state.stations);
  read_specified_deflections(state, io);
}

// The wall: cross sections with their echo, and the flexural rigidity of the
// nonlinear sections.
void read_wall(AnalysisState& state, Units& io) {
  read_cross_sections(state, io);
  fill_nonlinear_ei(state, io);
}

// The wall, water, surcharge and soil records, with what they contradict
// or what the earth pressure simplifies in them.
void read_ground(AnalysisState& state, Units& io) {
  read_soil_records(state, io);
  check_excavation_depths(state, io);
  warn_values_taken_at_layer_top(state, io);
}

// The earth pressure on the backfill side, as loads at the stations: the
// wall, water, surcharge and soil records first when a generator needs
// them.
void load_earth_pressure(AnalysisState& state, Units& io) {
  if (soil_records_needed(state.control)) read_ground(state, io);
  apply_earth_pressure(state, io);
}

// The soil-resistance curves of the curve table: generated from the soil
// profile (with the user-specified curves carried ahead of them), or read
// from the input.
void read_curves(AnalysisState& state, Units& io) {
  if (state.control.py_option == 2) read_back_generated_curves(state, io);
  read_user_curves(state, io);
}

}  // namespace

void run_problem(AnalysisState& state, Units& io) {
  read_problem_title(state, io);
  read_control_records(state, io);
  // A problem without wall sections has no wall to load: it goes straight
  // to its curves.
  if (read_wall_sections(state, io)) {
    check_wall_section_extent(state, io);
    read_wall(state, io);
    read_station_model(state, io);
    load_earth_pressure(state, io);
  }
  read_curves(state, io);
  iterate(state, io);
  write_results(state, io);
}

}  // namespace korvel
