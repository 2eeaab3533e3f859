#include "results_page.h"

#include <fstream>
#include <functional>
#include <vector>

#include "csv_tables.h"
#include "html_page.h"
#include "plot_data.h"
#include "report_facts.h"
#include "stage_results.h"
#include "stage_summary.h"

namespace korvel::pages {

namespace fs = std::filesystem;

namespace {

using Writer = std::function<void(const std::vector<Stage>&, std::ostream&)>;

bool write_file(const fs::path& path, const std::vector<Stage>& stages, const Writer& writer,
                std::ostream& err) {
  std::ofstream file(path);
  writer(stages, file);
  if (file.flush()) return true;
  err << "korvel: cannot write " << path.string() << "\n";
  return false;
}

}  // namespace

bool write_results_page(const fs::path& out_dir, const std::string& stem, bool with_page,
                        std::ostream& out, std::ostream& err) {
  std::ifstream plot_file(out_dir / (stem + ".plt"));
  std::ifstream report_file(out_dir / (stem + ".out"));
  if (!plot_file || !report_file) {
    err << "korvel: no results page: the plot data or the report is missing\n";
    return false;
  }
  const PlotData plot = read_plot_data(plot_file);
  const std::vector<Stage> stages = build_stages(plot, read_report_facts(report_file));
  write_summary_lines(stages, out);
  if (!plot.error.empty()) {
    err << "korvel: no results page: " << stem << ".plt " << plot.error << "\n";
    return false;
  }
  const std::vector<Writer> csv = {write_station_csv, write_tie_back_csv, write_pressure_csv,
                                   write_curve_csv};
  bool ok = true;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    ok = write_file(out_dir / (stem + kCsvSuffixes[i]), stages, csv[i], err) && ok;
  }
  if (with_page) {
    const Writer page = [&stem](const std::vector<Stage>& s, std::ostream& o) {
      write_html_page(stem, s, o);
    };
    ok = write_file(out_dir / (stem + ".html"), stages, page, err) && ok;
  }
  return ok;
}

}  // namespace korvel::pages
