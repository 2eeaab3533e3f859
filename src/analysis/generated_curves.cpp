// Generated p-y curves in the problem: the user-specified curves that the
// generated file carries first, the p-y generator, and the read-back of its
// file into the curve table.
#include "analysis/generated_curves.h"

#include <cassert>

#include "analysis/user_curves.h"
#include "engine/input_counts.h"
#include "engine/run_stop.h"
#include "soil/generated_curves_file.h"
#include "soil/py_generation.h"

namespace korvel {

namespace {

// The checks of the user-specified curve count, as for curves read alone.
void check_user_curve_count(Units& io, int nu) {
  if (nu > kMaxCurveCount) stop_too_much_data(io.report);
  if (nu < 0) stop_silently();
  reject_above_capacity(io.report, nu, kMaxUserCurves, "NUMBER OF USER-SPECIFIED P-Y CURVES");
}

// The user-specified curves of p-y option 2, read from the input data file,
// echoed, stored with p per unit length (multiplied by H at the read-back)
// and held for the generator.
void read_user_curves_for_generator(AnalysisState& state, Units& io, int nu) {
  write_user_curves_banner(io.report);
  check_user_curve_count(io, nu);
  PyGeneration& py = state.py;
  py.n_held = 0;
  for (int s = 1; s <= nu; ++s) {
    read_user_curve(state, io, s, 1, {1.0, false});
    const Curve& curve = state.curves.curves[s];
    HeldCurve& held = py.held.at(s);
    held.station = curve.from;
    held.npts = curve.npts;
    held.y = curve.y;
    held.p = curve.p;
    py.n_held = s;
  }
}

}  // namespace

void read_back_generated_curves(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  const bool option4 = c.earth_pressure_option == 4;
  const int nu = c.n_user_curves;
  if (nu == 0) {
    state.py.n_held = 0;
  } else if (!option4) {
    read_user_curves_for_generator(state, io, nu);
  } else {
    check_user_curve_count(io, nu);
    assert(state.py.n_held == nu);  // earth pressure option 4 holds its curves
  }
  generate_py_curves(state, io);
  read_back_generated_file(state, io);
}

}  // namespace korvel
