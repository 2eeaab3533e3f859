// The results page of a run: one self-contained HTML file (inline SVG and
// CSS, no script, no external reference) with the summary table, the depth
// plots of every stage on one set of axes with their envelope and the
// excavation, tie back and water levels, and the p-y curves of each stage.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "stage_results.h"
#include "text_out.h"

namespace korvel::pages {

// The id of a depth plot on the page, e.g. "plot-deflection".
std::string depth_plot_id(std::string_view quantity);

// Appends the page to `out`.
void write_html_page(const std::string& title, const std::vector<Stage>& stages,
                     std::string& out);

// The page written stage by stage, for a run of any number of stages: each
// stage is added in its order and let go; what the page shows of it is kept
// in scratch files (or, without them, in memory) until finish writes the
// page, whose text is that of write_html_page with the same stages. Held in
// memory beside: the levels and marks of every stage (shared ones once) and
// the station values of the first stage with results.
class PageWriter {
 public:
  // `scratch`: keep the parts in scratch files rather than in memory.
  PageWriter(std::string title, bool scratch);
  ~PageWriter();
  PageWriter(const PageWriter&) = delete;
  PageWriter& operator=(const PageWriter&) = delete;

  void add(const Stage& s);
  void finish(TextOut& out);

  // What the page keeps of the stages added.
  struct Parts;

 private:
  std::string title_;
  std::size_t stages_ = 0;
  std::unique_ptr<Parts> parts_;
};

}  // namespace korvel::pages
