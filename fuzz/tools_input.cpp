/*
 * Runs one fuzz input through the tools. split_tools_input cuts the bytes at the first NUL into
 * plot data and report and takes the report's first line. tools_fault gives both texts to
 * pages::results_texts, then checks each CSV table, the page, a summary built from the numbers
 * read, and the batch argument parsers on the first line. The first fault found is returned,
 * prefixed with the output it came from.
 */
#include "tools_input.h"

#include <sstream>
#include <vector>

#include "batch_jobs.h"
#include "page_checks.h"
#include "results_page.h"
#include "summary_csv.h"

namespace korvel::fuzz {

ToolsInput split_tools_input(std::string_view bytes) {
  ToolsInput in;
  const std::size_t nul = bytes.find('\0');
  in.plot = bytes.substr(0, nul);
  // Without a NUL every byte is plot data and the report is empty.
  in.report = nul == std::string_view::npos ? std::string_view() : bytes.substr(nul + 1);
  // find gives npos when the report has no line end, and min caps it at 64; for "TITLE\nrest" the
  // first line is "TITLE".
  in.first_line = in.report.substr(0, std::min(in.report.find('\n'), std::size_t{64}));
  return in;
}

namespace {

// The summary of the problems found: a header row and a row per problem,
// each titled with the first line and carrying it as its one warning.
std::string summary_of(const ToolsInput& in, const std::vector<pages::DesignNumbers>& numbers) {
  std::vector<cli::ProblemOutcome> problems;
  // One problem per entry of numbers, numbered from 1; with none, the summary still holds its
  // header and the input row.
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    problems.push_back({static_cast<int>(k + 1), numbers.size() > 1, std::string(in.first_line),
                        cli::ProblemEnd::closed, static_cast<int>(k), false,
                        {std::string(in.first_line)}, {}, {}});
  }
  std::string summary = cli::summary_header();
  cli::append_summary_rows(in.first_line, problems, numbers, summary);
  cli::append_input_row(in.first_line, "no analysis", summary);
  return summary;
}

}  // namespace

std::string tools_fault(std::string_view bytes) {
  const ToolsInput in = split_tools_input(bytes);
  std::istringstream plot{std::string(in.plot)}, report{std::string(in.report)};
  const std::string stem(in.first_line);
  const pages::ResultsTexts texts =
      pages::results_texts(plot, report, stem, true,
                           {{stem, {stem}, 0, -1.0, 1.0}, {stem, {stem, stem}, 3, 2.0, 1.0}});
  for (std::size_t i = 0; i < texts.csv.size(); ++i) {
    if (std::string e = csv_fault(texts.csv[i]); !e.empty()) {
      return std::string("CSV table ") + pages::kCsvSuffixes[i] + ": " + e;
    }
  }
  // The page is checked only when reading the plot data gave no error.
  if (texts.plot_error.empty()) {
    if (std::string e = html_fault(texts.page); !e.empty()) return "page: " + e;
  }
  if (std::string e = csv_fault(summary_of(in, texts.numbers)); !e.empty()) {
    return "summary: " + e;
  }
  const std::optional<int> workers = cli::parse_positive(in.first_line);
  const std::optional<cli::Shard> shard = cli::parse_shard(in.first_line);
  // The parsers may refuse the text, but a value they accept must be in range: at least 1 worker,
  // and a shard k from 1 to n.
  if ((workers && *workers < 1) || (shard && (shard->k < 1 || shard->k > shard->n))) {
    return "an argument out of its range was taken";
  }
  return {};
}

}  // namespace korvel::fuzz
