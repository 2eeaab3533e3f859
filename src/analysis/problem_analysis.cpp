#include "analysis/problem_analysis.h"

#include "engine/layout.h"
#include "engine/run_stop.h"

namespace korvel {

void analyse_problem(AnalysisState& state, Units& io) {
  const int n_walls = state.control.n_wall_sections;
  if (n_walls < 0) stop_silently();
  if (n_walls == 0) {
    put<R"L(/, "                    ")L">(io.report);
  }
}

}  // namespace korvel
