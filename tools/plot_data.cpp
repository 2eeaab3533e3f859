#include "plot_data.h"

#include <cmath>
#include <span>
#include <string_view>

#include "number_text.h"
#include "text_lines.h"

namespace korvel::pages {

namespace {

using Record = std::span<const double>;

// The values of every record, one after the other, and where each record
// starts: one allocation for the whole file rather than one per line.
struct Records {
  std::vector<double> values;
  std::vector<std::size_t> starts;  // one per record, and the end

  std::size_t size() const { return starts.empty() ? 0 : starts.size() - 1; }
  Record operator[](std::size_t i) const {
    return Record(values.data() + starts[i], starts[i + 1] - starts[i]);
  }
};

// Appends the values of one line: blanks and commas separate them. Returns
// false on a value that is not a number.
bool is_separator(char c) { return c == ' ' || c == ',' || c == '\t' || c == '\r'; }

bool split_values(std::string_view line, std::vector<double>& values) {
  const char* at = line.data();
  const char* const end = at + line.size();
  while (at < end) {
    if (is_separator(*at)) {
      ++at;
      continue;
    }
    // A number takes no leading plus sign; the free-format writer never
    // writes one, other writers may.
    if (*at == '+') ++at;
    double value = 0;
    const char* const stop = read_number(at, end, value);
    if (stop == nullptr || (stop < end && !is_separator(*stop))) return false;
    values.push_back(value);
    at = stop;
  }
  return true;
}

// Walks the records of the file, one line each, and stops at the first one
// that does not fit.
class Cursor {
 public:
  explicit Cursor(Records records) : records_(std::move(records)) {}

  bool done() const { return next_ >= records_.size(); }
  std::size_t width() const { return done() ? 0 : records_[next_].size(); }
  bool failed() const { return !error_.empty(); }

  // Whether the results of a problem follow a station header: `rows`
  // station rows (seven values), a tie back count and its tie back rows (ten
  // values). Asked when the header gives 0 analyses, which a failed analysis
  // writes, but so does a closed one under a stage count of 0, and a run
  // that stopped on an input error before its last rows. No other record has
  // seven values, so a station row tells results from the next problem's
  // records; without station rows the tie back count could be the next
  // problem's earth pressure count, so they count as results only at the end
  // of the file.
  bool results_follow(std::size_t rows) const {
    std::size_t at = next_;
    for (std::size_t k = 0; k < rows; ++k, ++at) {
      if (at >= records_.size() || records_[at].size() != 7) return false;
    }
    if (at >= records_.size() || records_[at].size() != 1) return false;
    const double n = records_[at][0];
    if (n < 0 || n != std::floor(n) || static_cast<double>(records_.size() - at - 1) < n) {
      return false;
    }
    const std::size_t end = at + 1 + static_cast<std::size_t>(n);
    for (++at; at < end; ++at) {
      if (records_[at].size() != 10) return false;
    }
    return rows > 0 || end == records_.size();
  }
  const std::string& error() const { return error_; }

  // The next record when it has `n` values, else null with the error set.
  const Record* take(std::size_t n, std::string_view what) {
    if (failed()) return nullptr;
    if (done()) return fail(std::string(what) + " missing at the end of the file");
    current_ = records_[next_];
    if (current_.size() != n) {
      return fail("line " + std::to_string(next_ + 1) + ": " + std::string(what) + " needs " +
                  std::to_string(n) + " values, the line has " + std::to_string(current_.size()));
    }
    ++next_;
    return &current_;
  }

  // A count: a whole, non-negative value.
  bool count(double value, int& n, std::string_view what) {
    if (failed()) return false;
    if (value < 0 || value > 1e6 || value != std::floor(value)) {
      fail("line " + std::to_string(next_) + ": " + std::string(what) + " is not a count");
      return false;
    }
    n = static_cast<int>(value);
    return true;
  }

 private:
  const Record* fail(std::string message) {
    error_ = std::move(message);
    return nullptr;
  }

  Records records_;
  Record current_;
  std::size_t next_ = 0;
  std::string error_;
};

void read_pressure(Cursor& c, PlotProblem& p) {
  int m = 0;
  const Record* head = c.take(1, "the earth pressure count");
  if (head == nullptr || !c.count((*head)[0], m, "the earth pressure count")) return;
  p.has_pressure = m > 0;
  for (int k = 0; k < m; ++k) {
    const Record* r = c.take(8, "an earth pressure row");
    if (r == nullptr) return;
    PressureRow row;
    for (std::size_t j = 0; j < row.v.size(); ++j) row.v[j] = (*r)[j];
    p.pressure.push_back(row);
  }
}

void read_curves(Cursor& c, PlotProblem& p) {
  int n = 0;
  const Record* head = c.take(2, "the p-y curve header");
  if (head == nullptr || !c.count((*head)[1], n, "the number of curves")) return;
  p.curve_unit_system = whole_number((*head)[0]);
  for (int i = 0; i < n; ++i) {
    int npts = 0;
    const Record* h = c.take(2, "a curve header");
    if (h == nullptr || !c.count((*h)[1], npts, "the point count of a curve")) return;
    CurveRecord curve{(*h)[0], {}};
    for (int j = 0; j < npts; ++j) {
      const Record* r = c.take(2, "a curve point");
      if (r == nullptr) return;
      curve.points.push_back({(*r)[0], (*r)[1]});
    }
    p.curves.push_back(std::move(curve));
  }
}

void read_stations(Cursor& c, PlotProblem& p) {
  int rows = 0;
  const Record* head = c.take(3, "the station header");
  if (head == nullptr || !c.count((*head)[0], p.n_analyses, "the number of analyses") ||
      !c.count((*head)[1], rows, "the number of station rows")) {
    return;
  }
  p.unit_system = whole_number((*head)[2]);
  if (p.n_analyses == 0 && !c.results_follow(static_cast<std::size_t>(rows))) return;
  for (int s = 0; s < rows; ++s) {
    const Record* r = c.take(7, "a station row");
    if (r == nullptr) return;
    const Record& v = *r;
    p.stations.push_back({v[0], v[1], v[2], v[3], v[4], v[5], v[6]});
  }
  int n = 0;
  const Record* count = c.take(1, "the tie back count");
  if (count == nullptr || !c.count((*count)[0], n, "the tie back count")) return;
  for (int k = 0; k < n; ++k) {
    const Record* r = c.take(10, "a tie back row");
    if (r == nullptr) return;
    const Record& v = *r;
    p.tie_backs.push_back({whole_number(v[0]), whole_number(v[1]), v[2], v[3], v[4], v[5], v[6],
                           v[7], v[8], v[9]});
  }
  p.has_results = true;
}

}  // namespace

PlotData read_plot_data(std::istream& in) {
  PlotData data;
  Records records;
  records.starts.push_back(0);
  const std::string text = read_whole(in);
  records.values.reserve(text.size() / 8);
  std::string_view rest = text, line;
  while (next_line(rest, line)) {
    if (!split_values(line, records.values)) {
      data.error = "line " + std::to_string(records.size() + 1) + ": a value is not a number";
      return data;
    }
    if (records.values.size() != records.starts.back()) {
      records.starts.push_back(records.values.size());
    }
  }
  Cursor c(std::move(records));
  while (!c.done() && !c.failed()) {
    PlotProblem p;
    if (c.width() == 1) read_pressure(c, p);
    if (c.width() == 2) read_curves(c, p);
    read_stations(c, p);
    data.problems.push_back(std::move(p));
  }
  data.error = c.error();
  return data;
}

}  // namespace korvel::pages
