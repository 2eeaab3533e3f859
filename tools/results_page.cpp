#include "results_page.h"

#include <fstream>
#include <iterator>
#include <string>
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

using Writer = void (*)(const std::vector<Stage>&, std::string&);

// Writes a file's whole text in one piece.
bool write_file(const fs::path& path, const std::string& text, std::ostream& err) {
  std::ofstream file(path);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  if (file.flush()) return true;
  err << "korvel: cannot write " << path.string() << "\n";
  return false;
}

}  // namespace

bool write_results_page(const fs::path& out_dir, const std::string& stem, bool with_page,
                        std::vector<DesignNumbers>& numbers, std::ostream& err,
                        const std::vector<std::vector<std::string>>& warnings) {
  std::ifstream plot_file(out_dir / (stem + ".plt"));
  std::ifstream report_file(out_dir / (stem + ".out"));
  if (!plot_file || !report_file) {
    err << "korvel: no results page: the plot data or the report is missing\n";
    return false;
  }
  const PlotData plot = read_plot_data(plot_file);
  std::vector<Stage> stages = build_stages(plot, read_report_facts(report_file));
  for (std::size_t k = 0; k < stages.size() && k < warnings.size(); ++k) {
    stages[k].warnings = warnings[k];
  }
  for (const Stage& s : stages) numbers.push_back(design_numbers(s));
  if (!plot.error.empty()) {
    err << "korvel: no results page: " << stem << ".plt " << plot.error << "\n";
    return false;
  }
  constexpr Writer kCsv[] = {write_station_csv, write_tie_back_csv, write_pressure_csv,
                             write_curve_csv};
  static_assert(std::size(kCsv) == std::size(kCsvSuffixes));
  bool ok = true;
  std::string text;
  for (std::size_t i = 0; i < std::size(kCsv); ++i) {
    text.clear();
    kCsv[i](stages, text);
    ok = write_file(out_dir / (stem + kCsvSuffixes[i]), text, err) && ok;
  }
  if (with_page) {
    text.clear();
    write_html_page(stem, stages, text);
    ok = write_file(out_dir / (stem + ".html"), text, err) && ok;
  }
  return ok;
}

}  // namespace korvel::pages
