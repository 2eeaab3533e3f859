#include "soil/py_generation.h"

#include <cmath>
#include <ostream>
#include <string>

#include "engine/run_stop.h"
#include "soil/generated_curves_file.h"
#include "soil/py_layers.h"
#include "soil/soil_echo.h"
#include "soil/soil_models.h"

namespace korvel {

namespace {

// The soil models by soil type code 1..7; any other code is generated as
// soft clay.
constexpr SoilModel kSoilModels[] = {
    generate_soft_clay,                      // 1
    generate_stiff_clay_with_free_water,     // 2
    generate_stiff_clay_without_free_water,  // 3
    generate_sand,                           // 4
    generate_silt,                           // 5
    generate_rock,                           // 6
    generate_weak_rock,                      // 7
};

SoilModel model_of(int soil_type) {
  if (soil_type < 1 || soil_type > 7) return generate_soft_clay;
  return kSoilModels[soil_type - 1];
}

// Ground in front of the wall sloping 90 degrees or more is no ground: the
// slope factors of the clays, 1/(1 + tan|slope|), would turn negative.
constexpr double kSteepestSlope = 90;  // degrees, excluded

// Generated curves start from the wall, water, surcharge and soil records of
// the problem, from a positive width for soil resistance and from an
// excavation ground sloping less than 90 degrees either way.
void check_soil_profile(const AnalysisState& state, Units& io) {
  if (!state.soil.read_by(state.frame.problem_number)) {
    stop_with_message(io.report,
                      "     ERROR -- GENERATED P-Y CURVES NEED THE WALL, WATER, SURCHARGE AND "
                      "SOIL RECORDS, WHICH THIS PROBLEM DID NOT READ");
  }
  if (!(state.soil.wp > 0)) {
    stop_with_message(io.report, "     ERROR -- THE WIDTH FOR SOIL RESISTANCE IS " +
                                     message_real(state.soil.wp) +
                                     ": GENERATED P-Y CURVES NEED A POSITIVE WIDTH");
  }
  const double slope = state.soil.excavation_slope;
  if (!(std::fabs(slope) < kSteepestSlope)) {
    stop_with_message(io.report, "     ERROR -- INPUT LINE " +
                                     std::to_string(state.soil.wall_record_line) +
                                     ": SLOPE OF THE EXCAVATION GROUND IS " + message_real(slope) +
                                     " DEGREES; GENERATED P-Y CURVES NEED LESS THAN " +
                                     message_real(kSteepestSlope) + " DEGREES EITHER WAY");
  }
}

// WA/b, at least 1; kept as it was when b is not positive.
void set_width_ratio(AnalysisState& state) {
  const SoilProfile& soil = state.soil;
  if (soil.wp > 0) state.py.width_ratio = soil.wa / soil.wp;
  if (state.py.width_ratio < 1) state.py.width_ratio = 1;
}

}  // namespace

void generate_py_curves(AnalysisState& state, Units& io) {
  check_soil_profile(state, io);
  SoilProfile& soil = state.soil;
  state.control.excavation_depth = soil.free_height;
  open_generated_file(state, io);
  if (io.console != nullptr) *io.console << " READ SOIL DATA....\n";
  if (soil.loading != 1 && soil.cycles < 1e-6) soil.cycles = 100;

  build_py_layers(state, io);
  write_soil_echo(state, io.report);
  write_generated_file_start(state, io.generated_py);
  write_reduction_factor_echo(state, io.report);
  set_width_ratio(state);
  for (int i = 1; i <= state.py.n_layers; ++i) {
    if (state.py.layers[i].first_curve > 0) model_of(state.py.layers[i].type)(state, io, i);
  }
  io.generated_py.close();
}

}  // namespace korvel
