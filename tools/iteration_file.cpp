#include "iteration_file.h"

#include <string_view>

#include "number_text.h"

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

IterationReader::IterationReader(std::istream& in) : in_(in) {}

// A table is complete when the next one starts (other than the run again
// from zero deflections, which takes its place) or the file ends.
bool IterationReader::next(IterationTable& table) {
  while (tables_.size() < 2 && std::getline(in_, line_)) {
    if (line_.find(kRestartNote) != std::string_view::npos) {
      restart_noted_ = true;
    } else if (line_.find(kTableStart) != std::string_view::npos) {
      if (!(restart_noted_ && !tables_.empty())) tables_.emplace_back();
      tables_.back() = IterationTable{{}, restart_noted_};
      restart_noted_ = false;
    } else if (!tables_.empty() && numbers_of(line_, values_) && values_.size() == 7) {
      const std::vector<double>& v = values_;
      tables_.back().rows.push_back({whole_number(v[0]), whole_number(v[1]), v[2],
                                     {v[3], v[4], v[5], v[6]}});
    }
  }
  if (tables_.empty()) return false;
  table = std::move(tables_.front());
  tables_.pop_front();
  return true;
}

std::vector<IterationTable> read_iteration_tables(std::istream& in) {
  std::vector<IterationTable> tables;
  IterationReader reader(in);
  IterationTable table;
  while (reader.next(table)) tables.push_back(std::move(table));
  return tables;
}

}  // namespace korvel::pages
