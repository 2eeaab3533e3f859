// What the command-line tool makes of a finished run beside its report:
// STEM.html (the results page) and the CSV tables STEM_stations.csv,
// STEM_tie_backs.csv, STEM_pressure.csv and STEM_curves.csv, read from
// STEM.plt and STEM.out in the output folder; and one summary line per
// problem or stage on `out`.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

namespace korvel::pages {

// The suffixes of the CSV files after STEM, in the order they are written.
inline constexpr const char* kCsvSuffixes[] = {"_stations.csv", "_tie_backs.csv", "_pressure.csv",
                                               "_curves.csv"};

// Writes the summary lines, then the page (unless `with_page` is false) and
// the CSV files. Returns false, after a line on `err`, when the plot data or
// the report cannot be read or a file cannot be written.
bool write_results_page(const std::filesystem::path& out_dir, const std::string& stem,
                        bool with_page, std::ostream& out, std::ostream& err);

}  // namespace korvel::pages
