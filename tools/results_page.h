// What the command-line tool makes of a finished run beside its report:
// STEM.html (the results page) and the CSV tables STEM_stations.csv,
// STEM_tie_backs.csv, STEM_pressure.csv and STEM_curves.csv, read from
// STEM.plt and STEM.out in the output folder; and the design numbers of
// every problem or stage for the tool's outcome lines.
#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "stage_summary.h"

namespace korvel::pages {

// The suffixes of the CSV files after STEM, in the order they are written.
inline constexpr const char* kCsvSuffixes[] = {"_stations.csv", "_tie_backs.csv", "_pressure.csv",
                                               "_curves.csv"};

// What the checks beside each problem's analysis give the page, problem by
// problem: their sentences, and the bending utilisation per station (empty
// without capacities).
struct CheckTexts {
  std::vector<std::vector<std::string>> sentences;
  std::vector<std::vector<double>> utilisation;
};

// What the results of a run make, in memory: the design numbers of each
// problem or stage, and, when the plot data was read to its end without a
// break, the CSV tables (in the order of kCsvSuffixes) and the page.
struct ResultsTexts {
  std::vector<DesignNumbers> numbers;
  std::vector<std::string> csv;  // empty when the plot data broke
  std::string page;              // empty without the page or when the plot data broke
  std::string plot_error;        // where the plot data broke; empty when it was read whole
};

// The texts of the plot data `plot`, the report `report` and, when given,
// the iteration monitoring file `iterations` of a run of `stem`: the page
// (unless `with_page` is false) titled `stem`, `notes[k]` and the checks of
// the k-th problem shown for it.
ResultsTexts results_texts(std::istream& plot, std::istream& report, const std::string& stem,
                           bool with_page, const std::vector<ProblemNotes>& notes,
                           const CheckTexts& checks = {}, std::istream* iterations = nullptr);

// Writes the page (unless `with_page` is false) and the CSV files, and
// gives the design numbers of each problem or stage in their order in the
// plot data file. The files are read problem by problem: the CSV rows are
// written as each problem is read, the page's parts kept in scratch files
// until the page can be written from its top, so that the memory is that of
// one problem and a small record per problem (tables of a plot data file
// that breaks are removed again). `notes[k]` go with the k-th problem (its full title,
// warnings and, when it failed, where its deflection was largest), with the
// checks of each problem; the iteration monitoring file STEM.itr is read
// when a note says an analysis failed (its deflection limit is set).
// Returns false, after a line on `err`, when the plot data or the report
// cannot be read or a file cannot be written.
bool write_results_page(const std::filesystem::path& out_dir, const std::string& stem,
                        bool with_page, std::vector<DesignNumbers>& numbers, std::ostream& err,
                        const std::vector<ProblemNotes>& notes = {},
                        const CheckTexts& checks = {});

}  // namespace korvel::pages
