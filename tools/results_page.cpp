#include "results_page.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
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

ResultsTexts results_texts(std::istream& plot_file, std::istream& report_file,
                           const std::string& stem, bool with_page,
                           const std::vector<ProblemNotes>& notes, const CheckTexts& checks,
                           std::istream* iterations) {
  ResultsTexts texts;
  const PlotData plot = read_plot_data(plot_file);
  const std::vector<IterationTable> tables =
      iterations != nullptr ? read_iteration_tables(*iterations) : std::vector<IterationTable>{};
  std::vector<Stage> stages = build_stages(plot, read_report_facts(report_file), tables, notes);
  for (Stage& s : stages) s.warnings = s.notes.warnings;
  for (std::size_t k = 0; k < stages.size() && k < checks.sentences.size(); ++k) {
    stages[k].checks = checks.sentences[k];
  }
  for (std::size_t k = 0; k < stages.size() && k < checks.utilisation.size(); ++k) {
    stages[k].utilisation = checks.utilisation[k];
  }
  for (const Stage& s : stages) texts.numbers.push_back(design_numbers(s));
  texts.plot_error = plot.error;
  if (!plot.error.empty()) return texts;
  constexpr Writer kCsv[] = {write_station_csv, write_tie_back_csv, write_pressure_csv,
                             write_curve_csv};
  static_assert(std::size(kCsv) == std::size(kCsvSuffixes));
  texts.csv.resize(std::size(kCsv));
  for (std::size_t i = 0; i < std::size(kCsv); ++i) kCsv[i](stages, texts.csv[i]);
  if (with_page) write_html_page(stem, stages, texts.page);
  return texts;
}

bool write_results_page(const fs::path& out_dir, const std::string& stem, bool with_page,
                        std::vector<DesignNumbers>& numbers, std::ostream& err,
                        const std::vector<ProblemNotes>& notes, const CheckTexts& checks) {
  std::ifstream plot_file(out_dir / (stem + ".plt"));
  std::ifstream report_file(out_dir / (stem + ".out"));
  // The iteration history is shown for an analysis that failed: the file is
  // opened only when the run says one did.
  const bool failed = std::any_of(notes.begin(), notes.end(),
                                  [](const ProblemNotes& n) { return n.deflection_limit > 0; });
  std::optional<std::ifstream> iteration_file;
  if (failed) iteration_file.emplace(out_dir / (stem + ".itr"));
  if (!plot_file || !report_file) {
    err << "korvel: no results page: the plot data or the report is missing\n";
    return false;
  }
  ResultsTexts texts = results_texts(plot_file, report_file, stem, with_page, notes, checks,
                                     iteration_file && *iteration_file ? &*iteration_file
                                                                       : nullptr);
  numbers.insert(numbers.end(), texts.numbers.begin(), texts.numbers.end());
  if (!texts.plot_error.empty()) {
    err << "korvel: no results page: " << stem << ".plt " << texts.plot_error << "\n";
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < texts.csv.size(); ++i) {
    ok = write_file(out_dir / (stem + kCsvSuffixes[i]), texts.csv[i], err) && ok;
  }
  if (with_page) ok = write_file(out_dir / (stem + ".html"), texts.page, err) && ok;
  return ok;
}

}  // namespace korvel::pages
