// The results page of a run: one self-contained HTML file (inline SVG and
// CSS, no script, no external reference) with the summary table, the depth
// plots of every stage on one set of axes with their envelope and the
// excavation, tie back and water levels, and the p-y curves of each stage.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "stage_results.h"

namespace korvel::pages {

// The id of a depth plot on the page, e.g. "plot-deflection".
std::string depth_plot_id(std::string_view quantity);

// Appends the page to `out`.
void write_html_page(const std::string& title, const std::vector<Stage>& stages,
                     std::string& out);

}  // namespace korvel::pages
