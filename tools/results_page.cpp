#include "results_page.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "csv_tables.h"
#include "html_page.h"
#include "plot_data.h"
#include "report_facts.h"
#include "stage_results.h"
#include "stage_summary.h"
#include "text_out.h"

namespace korvel::pages {

namespace fs = std::filesystem;

namespace {

// The CSV tables in the order of kCsvSuffixes: the header row and the rows
// of a stage.
struct CsvTable {
  void (*header)(const UnitNames&, std::string&);
  void (*rows)(const Stage&, std::size_t, std::string&);
};
constexpr CsvTable kCsv[] = {{write_station_header, write_station_rows},
                             {write_tie_back_header, write_tie_back_rows},
                             {write_pressure_header, write_pressure_rows},
                             {write_curve_header, write_curve_rows}};
static_assert(std::size(kCsv) == std::size(kCsvSuffixes));

using CsvTexts = std::array<TextOut, std::size(kCsv)>;

// Reads the stages of a run's files one at a time and hands each to the
// CSV tables, to the page (when there is one) and to the design numbers.
// Returns where the plot data broke (empty when it was read whole); the
// tables and the page are then of no use.
std::string write_stages(std::istream& plot_file, std::istream& report_file,
                         std::istream* iterations, const std::vector<ProblemNotes>& notes,
                         const CheckTexts& checks, CsvTexts& csv, PageWriter* page,
                         std::vector<DesignNumbers>& numbers) {
  PlotReader plot(plot_file);
  ReportFactsReader facts(report_file);
  std::optional<IterationReader> tables;
  if (iterations != nullptr) tables.emplace(*iterations);
  std::size_t facts_read = 0;
  StageReader stages([&](PlotProblem& p) { return plot.next(p); },
                     [&](ProblemFacts& f) { return facts.next(f) && ++facts_read > 0; },
                     [&](IterationTable& t) { return tables && tables->next(t); }, notes);
  const std::size_t first_number = numbers.size();
  numbers.reserve(first_number + notes.size());  // a stage per problem the run told of
  Stage s;
  bool any = false;
  while (stages.next(s)) {
    const std::size_t k = stages.index();
    s.warnings = s.notes.warnings;
    if (k < checks.sentences.size()) s.checks = checks.sentences[k];
    if (k < checks.utilisation.size()) s.utilisation = checks.utilisation[k];
    numbers.push_back(design_numbers(s));
    for (std::size_t i = 0; i < csv.size(); ++i) {
      if (!any) kCsv[i].header(s.units(), csv[i].text());
      kCsv[i].rows(s, k, csv[i].text());
      csv[i].flush_if_large();
    }
    any = true;
    if (page != nullptr) page->add(s);
  }
  for (std::size_t i = 0; i < csv.size() && !any; ++i) kCsv[i].header(unit_names(2), csv[i].text());
  // A value that is not a number in the plot data leaves every stage with
  // the report's facts alone, and so without results.
  if (plot.not_a_number()) {
    numbers.erase(numbers.begin() + static_cast<std::ptrdiff_t>(first_number), numbers.end());
    numbers.resize(first_number + facts_read);
  }
  return plot.error();
}

// Closes a text written to `path`; false, after a line on `err`, when it
// could not be written.
bool close_file(TextOut& text, const fs::path& path, std::ostream& err) {
  if (text.close()) return true;
  err << "korvel: cannot write " << path.string() << "\n";
  return false;
}

}  // namespace

ResultsTexts results_texts(std::istream& plot_file, std::istream& report_file,
                           const std::string& stem, bool with_page,
                           const std::vector<ProblemNotes>& notes, const CheckTexts& checks,
                           std::istream* iterations) {
  ResultsTexts texts;
  CsvTexts csv;
  std::optional<PageWriter> page;
  if (with_page) page.emplace(stem, false);
  texts.plot_error = write_stages(plot_file, report_file, iterations, notes, checks, csv,
                                  page ? &*page : nullptr, texts.numbers);
  if (!texts.plot_error.empty()) return texts;
  for (TextOut& t : csv) texts.csv.push_back(std::move(t.text()));
  if (page) {
    TextOut out;
    page->finish(out);
    texts.page = std::move(out.text());
  }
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
  // The tables are written as the stages come, the page's parts kept in
  // scratch files until the page can be written from its top.
  CsvTexts csv;
  std::array<bool, std::size(kCsv)> opened{};
  for (std::size_t i = 0; i < csv.size(); ++i) {
    opened[i] = csv[i].open(out_dir / (stem + kCsvSuffixes[i]));
  }
  std::optional<PageWriter> page;
  if (with_page) page.emplace(stem, true);
  const std::string plot_error =
      write_stages(plot_file, report_file,
                   iteration_file && *iteration_file ? &*iteration_file : nullptr, notes, checks,
                   csv, page ? &*page : nullptr, numbers);
  if (!plot_error.empty()) {
    // Tables of a plot data file that broke are not left behind.
    for (std::size_t i = 0; i < csv.size(); ++i) {
      csv[i].close();
      std::error_code ec;
      if (opened[i]) fs::remove(out_dir / (stem + kCsvSuffixes[i]), ec);
    }
    err << "korvel: no results page: " << stem << ".plt " << plot_error << "\n";
    return false;
  }
  bool ok = true;
  for (std::size_t i = 0; i < csv.size(); ++i) {
    ok = close_file(csv[i], out_dir / (stem + kCsvSuffixes[i]), err) && ok;
  }
  if (page) {
    const fs::path path = out_dir / (stem + ".html");
    TextOut out;
    out.open(path);
    page->finish(out);
    ok = close_file(out, path, err) && ok;
  }
  return ok;
}

}  // namespace korvel::pages
