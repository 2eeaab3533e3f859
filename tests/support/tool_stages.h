// The results of a harness run as the command-line tool shows them.
#pragma once

#include <vector>

#include "stage_results.h"
#include "support/run_harness.h"

namespace korvel::testing {

// The stages the tool builds from the run's plot data and report, one per
// problem; a plot data file the tool cannot read is a failure of the test.
std::vector<pages::Stage> stages_of(const RunResult& r);

}  // namespace korvel::testing
