#include "analysis/problem_analysis.h"

#include <string>

#include "analysis/earth_pressure.h"
#include "analysis/nonlinear_ei.h"
#include "analysis/soil_iteration.h"
#include "analysis/soil_records.h"
#include "analysis/station_model.h"
#include "engine/run_stop.h"
#include "input/cross_sections.h"
#include "input/wall_sections.h"

namespace korvel {

namespace {

// Generated p-y curves need the soil-profile generator, which this engine
// does not have yet: such a problem stops with a message rather than run
// without its soil.
void reject_generated_curves(const AnalysisState& state, Units& io) {
  if (state.control.py_option != 2) return;
  stop_with_message(io.report,
                    "     ERROR -- GENERATED P-Y CURVES (OPTION 2) ARE NOT AVAILABLE IN THIS "
                    "VERSION OF THE ENGINE");
}

}  // namespace

void analyse_problem(AnalysisState& state, Units& io) {
  if (read_wall_sections(state, io)) {
    read_cross_sections(state, io);
    fill_nonlinear_ei(state, io);
    read_station_model(state, io);
    if (soil_records_needed(state.control)) read_soil_records(state, io);
    reject_generated_curves(state, io);
    apply_earth_pressure(state, io);
  }
  reject_generated_curves(state, io);
  read_user_curves(state, io);
  iterate(state, io);
}

}  // namespace korvel
