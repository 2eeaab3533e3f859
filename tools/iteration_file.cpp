#include "iteration_file.h"

#include <string_view>

#include "number_text.h"
#include "text_lines.h"

namespace korvel::pages {

namespace {

constexpr std::string_view kTableStart = "ITERATION MONITORING";
constexpr std::string_view kRestartNote = "FROM THE DEFLECTIONS OF THE PREVIOUS PROBLEM";

// The numbers of a line separated by blanks; false when a token is not one.
bool numbers_of(std::string_view line, std::vector<double>& values) {
  values.clear();
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at < end) {
    if (*at == ' ' || *at == '\r') {
      ++at;
      continue;
    }
    double v = 0;
    const char* stop = read_number(at, end, v);
    if (stop == nullptr || (stop < end && *stop != ' ' && *stop != '\r')) return false;
    values.push_back(v);
    at = stop;
  }
  return true;
}

}  // namespace

std::vector<IterationTable> read_iteration_tables(std::istream& in) {
  std::vector<IterationTable> tables;
  const std::string text = read_whole(in);
  std::string_view rest = text, line;
  std::vector<double> v;
  bool restart_noted = false;
  while (next_line(rest, line)) {
    if (line.find(kRestartNote) != std::string_view::npos) {
      restart_noted = true;
    } else if (line.find(kTableStart) != std::string_view::npos) {
      if (!(restart_noted && !tables.empty())) tables.emplace_back();
      tables.back() = IterationTable{{}, restart_noted};
      restart_noted = false;
    } else if (!tables.empty() && numbers_of(line, v) && v.size() == 7) {
      tables.back().rows.push_back({whole_number(v[0]), whole_number(v[1]), v[2],
                                    {v[3], v[4], v[5], v[6]}});
    }
  }
  return tables;
}

}  // namespace korvel::pages
