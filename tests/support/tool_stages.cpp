/*
 * Feeds a run's plot and report text through the tool's readers and stage builder, so tests check
 * the stages the tool would show.
 */
#include "support/tool_stages.h"

#include <gtest/gtest.h>

#include <sstream>

#include "plot_data.h"
#include "report_facts.h"

namespace korvel::testing {

std::vector<pages::Stage> stages_of(const RunResult& r) {
  std::istringstream plot(r.plot);
  std::istringstream report(r.report);
  const pages::PlotData data = pages::read_plot_data(plot);
  EXPECT_EQ(data.error, "");
  return pages::build_stages(data, pages::read_report_facts(report));
}

}  // namespace korvel::testing
