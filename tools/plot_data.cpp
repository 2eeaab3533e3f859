#include "plot_data.h"

#include <cmath>
#include <span>
#include <string>
#include <string_view>

#include "number_text.h"

namespace korvel::pages {

namespace {

using Record = std::span<const double>;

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

}  // namespace

// Walks the records of the file, one line each (a line without a value is
// no record), and stops at the first one that does not fit. The records are
// read from the file as the walk and its look ahead reach them; those
// behind the walk are dropped. Records are numbered from 0 in the file.
class PlotReader::Cursor {
 public:
  explicit Cursor(std::istream& in) : in_(in) { starts_.push_back(0); }

  bool done() { return !have(next_); }
  std::size_t width() { return done() ? 0 : record(next_).size(); }
  bool failed() const { return !error_.empty(); }
  bool not_a_number() const { return not_a_number_; }

  // Whether the results of a problem follow a station header: `rows`
  // station rows (seven values), a tie back count and its tie back rows (ten
  // values). Asked when the header gives 0 analyses, which a failed analysis
  // writes, but so does a closed one under a stage count of 0, and a run
  // that stopped on an input error before its last rows. No other record has
  // seven values, so a station row tells results from the next problem's
  // records; without station rows the tie back count could be the next
  // problem's earth pressure count, so they count as results only at the end
  // of the file.
  bool results_follow(std::size_t rows) {
    std::size_t at = next_;
    for (std::size_t k = 0; k < rows; ++k, ++at) {
      if (!have(at) || record(at).size() != 7) return false;
    }
    if (!have(at) || record(at).size() != 1) return false;
    const double n = record(at)[0];
    // At least n records after the count (a count beyond any file's records
    // is never met).
    if (n < 0 || n != std::floor(n) || n > 1e9 || !have(at + static_cast<std::size_t>(n))) {
      return false;
    }
    const std::size_t end = at + 1 + static_cast<std::size_t>(n);
    for (++at; at < end; ++at) {
      if (record(at).size() != 10) return false;
    }
    return rows > 0 || !have(end);
  }
  const std::string& error() const { return error_; }

  // The next record when it has `n` values, else null with the error set.
  // The record stays valid until the next take.
  const Record* take(std::size_t n, std::string_view what) {
    if (failed()) return nullptr;
    drop_behind();
    if (done()) return fail(std::string(what) + " missing at the end of the file");
    current_ = record(next_);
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
  std::size_t held() const { return starts_.size() - 1; }
  Record record(std::size_t i) const {
    const std::size_t k = i - base_;
    return Record(values_.data() + starts_[k], starts_[k + 1] - starts_[k]);
  }

  // Whether record `i` exists, reading up to it.
  bool have(std::size_t i) {
    while (base_ + held() <= i && read_line(values_)) {
      if (values_.size() != starts_.back()) starts_.push_back(values_.size());
    }
    return i < base_ + held();
  }

  // Reads the next line's values onto `values`; false at the end of the
  // file, or at a value that is not a number (the error then says where).
  bool read_line(std::vector<double>& values) {
    if (ended_ || !std::getline(in_, line_)) {
      ended_ = true;
      return false;
    }
    const std::size_t before = values.size();
    if (!split_values(line_, values)) {
      error_ = "line " + std::to_string(records_read_ + 1) + ": a value is not a number";
      not_a_number_ = true;
      ended_ = true;
      return false;
    }
    records_read_ += values.size() != before;
    return true;
  }

  // Drops the records behind the walk once they are many.
  void drop_behind() {
    const std::size_t behind = next_ - base_;
    if (behind < 4096 || 2 * behind < held()) return;
    values_.erase(values_.begin(), values_.begin() + static_cast<std::ptrdiff_t>(starts_[behind]));
    const std::size_t shift = starts_[behind];
    starts_.erase(starts_.begin(), starts_.begin() + static_cast<std::ptrdiff_t>(behind));
    for (std::size_t& s : starts_) s -= shift;
    base_ = next_;
  }

  // Sets the error; a value that is not a number further on, which a
  // reading of the whole file meets first, is the error instead.
  const Record* fail(std::string message) {
    if (!not_a_number_) error_ = std::move(message);
    std::vector<double> scratch;
    while (!not_a_number_ && read_line(scratch)) scratch.clear();
    return nullptr;
  }

  std::istream& in_;
  std::string line_;
  std::vector<double> values_;      // the values of the records held
  std::vector<std::size_t> starts_; // where each record held starts, and the end
  std::size_t base_ = 0;            // the number of the first record held
  std::size_t next_ = 0;            // the number of the next record to take
  std::size_t records_read_ = 0;    // records read from the file so far
  bool ended_ = false;
  bool not_a_number_ = false;
  Record current_;
  std::string error_;
};

namespace {

using Cursor = PlotReader::Cursor;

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

PlotReader::PlotReader(std::istream& in) : cursor_(std::make_unique<Cursor>(in)) {}

PlotReader::~PlotReader() = default;

bool PlotReader::next(PlotProblem& p) {
  Cursor& c = *cursor_;
  p = PlotProblem{};
  if (c.failed() || c.done()) return false;
  if (c.width() == 1) read_pressure(c, p);
  if (c.width() == 2) read_curves(c, p);
  read_stations(c, p);
  return !c.not_a_number();
}

const std::string& PlotReader::error() const { return cursor_->error(); }

bool PlotReader::not_a_number() const { return cursor_->not_a_number(); }

PlotData read_plot_data(std::istream& in) {
  PlotData data;
  PlotReader reader(in);
  PlotProblem p;
  while (reader.next(p)) data.problems.push_back(std::move(p));
  if (reader.not_a_number()) data.problems.clear();
  data.error = reader.error();
  return data;
}

}  // namespace korvel::pages
