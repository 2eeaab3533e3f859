#include "analysis/problem_analysis.h"

#include <string>

#include "analysis/earth_pressure.h"
#include "analysis/nonlinear_ei.h"
#include "analysis/soil_iteration.h"
#include "analysis/station_model.h"
#include "input/cross_sections.h"
#include "input/wall_sections.h"
#include "soil/generated_curves_file.h"

namespace korvel {

void analyse_problem(AnalysisState& state, Units& io) {
  // The soil profile counts for this problem only once its records are read.
  state.soil.read = false;
  if (read_wall_sections(state, io)) {
    read_cross_sections(state, io);
    fill_nonlinear_ei(state, io);
    read_station_model(state, io);
    apply_earth_pressure(state, io);
  }
  if (state.control.py_option == 2) read_back_generated_curves(state, io);
  read_user_curves(state, io);
  iterate(state, io);
}

}  // namespace korvel
