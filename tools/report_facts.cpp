#include "report_facts.h"

#include <cctype>
#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string_view>

#include "number_text.h"

namespace korvel::pages {

namespace {

// Line texts of the report that the facts are found by.
constexpr std::string_view kHeaderLine = "Time and Date of Analysis";
constexpr std::string_view kDateLine = "Date:";
constexpr std::string_view kIterations = "NUMBER OF ITERATIONS :";
constexpr std::string_view kExceeded = "MAX ALLOWABLE DEFLECTION EXCEEDED";
constexpr std::string_view kNotClosed = "SOLUTION NOT CLOSED";
constexpr std::string_view kGenerated = "GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   =";
constexpr std::string_view kIncrement = "INCREMENT LENGTH                                   =";
constexpr std::string_view kFreeHeight = "FREE HEIGHT OF WALL                    =";
constexpr std::string_view kExcavationSurface = "X AT THE SURFACE OF EXCAVATION SIDE     =";
constexpr std::string_view kWaterBackfill = "DEPTH TO THE WATER TABLE AT BACKFILL   =";
constexpr std::string_view kWaterExcavation = "DEPTH TO THE WATER TABLE AT EXCAVATION =";
constexpr std::string_view kStationRule = "   ------    ----        ----       -----";
constexpr std::string_view kEndOfAnalysis = "END OF ANALYSIS";
constexpr std::string_view kExceededCount = "EXCEEDED AT ***";
constexpr std::string_view kWallHeight = "HEIGHT OF WALL                                     =";
constexpr std::string_view kSoilTable = "*                SOIL INFORMATION                *";
constexpr std::string_view kSoilModel[] = {"THE SOIL IS A ", "THE LAYER IS "};
constexpr std::string_view kErrors[] = {"ERROR", "TOO MUCH DATA FOR AVAILABLE STORAGE"};

std::string trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(' ');
  return std::string(s.substr(a, b - a + 1));
}

// The number that follows `key` on `line`, if the line holds the key.
std::optional<double> value_after(std::string_view line, std::string_view key) {
  const std::size_t at = line.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  // The rest of the line alone, ended as strtod needs.
  const std::string rest(line.substr(at + key.size()));
  const char* start = rest.c_str();
  char* stop = nullptr;
  const double value = std::strtod(start, &stop);
  if (stop == start) return std::nullopt;
  return value;
}

// A row of the station table: station (I6 after two blanks), X (E10.3
// after two blanks) and seven E12.3 fields: deflection, slope, moment,
// shear, soil reaction, net force, EI.
constexpr std::size_t kRowWidth = 8 + 10 + 7 * 12;
constexpr std::size_t kSlopeColumn = 8 + 10 + 12;

// The slope of a station table row, or nothing when the line is not one.
std::optional<double> row_slope(std::string_view line) {
  if (line.size() != kRowWidth) return std::nullopt;
  for (std::size_t i = 0; i < 6; ++i) {  // the station number's field
    if (line[i] != ' ' && (line[i] < '0' || line[i] > '9')) return std::nullopt;
  }
  const char* at = line.data() + kSlopeColumn;
  const char* const end = at + 12;
  while (at < end && *at == ' ') ++at;
  double slope = 0;
  if (read_number(at, end, slope) != end) return std::nullopt;
  return slope;
}

// A row of the soil information table: layer, thickness, strength, phi,
// weight, T or F, top; nothing when the line is not one.
std::optional<SoilLayerFacts> soil_row(std::string_view line) {
  double v[6];
  int n = 0;
  bool flag = false;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(line.find(' ', start), line.size());
    const std::string_view token = line.substr(start, end - start);
    at = end;
    if (n == 5 && !flag && (token == "T" || token == "F")) {
      flag = true;
      continue;
    }
    if (n == 6 || read_number(token.data(), token.data() + token.size(), v[n]) !=
                      token.data() + token.size()) {
      return std::nullopt;
    }
    ++n;
  }
  if (n != 6 || !flag) return std::nullopt;
  return SoilLayerFacts{v[5], v[1], v[2], v[3], v[4]};
}

// An error line: one that starts, after its blanks, with an error's words.
bool is_error(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  if (first == std::string_view::npos) return false;
  for (std::string_view key : kErrors) {
    if (line.substr(first).starts_with(key)) return true;
  }
  return false;
}

std::string lower(std::string_view text) {
  std::string out = trim(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

// Reads the facts of one line into the problem it belongs to.
class ReportFactsReader::FactsLines {
 public:
  void line(std::string_view text) {
    if (in_table_) {
      if (const std::optional<double> slope = row_slope(text)) {
        problems_.back().slopes.push_back(*slope);
        return;
      }
      in_table_ = false;
    }
    if (in_soil_table_ && !problems_.empty()) {
      if (const std::optional<SoilLayerFacts> row = soil_row(text)) {
        problems_.back().layers.push_back(*row);
        return;
      }
      // The box line under the table's own title comes before any row.
      if (text.find("****") != std::string_view::npos && !problems_.back().layers.empty()) {
        in_soil_table_ = false;
      }
    }
    // Every line sought starts with blanks and then a letter, an asterisk
    // or (the station table's rule) a dash: the many rows of numbers are
    // passed over at once.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return;
    if (want_label_) {  // the title may start with anything
      problems_.back().label = trim(text);
      want_label_ = false;
      return;
    }
    const char lead = text[first];
    if (lead == '-') {
      if (text.starts_with(kStationRule) && !problems_.empty()) {
        problems_.back().slopes.clear();
        in_table_ = true;
      }
      return;
    }
    if (!std::isalpha(static_cast<unsigned char>(lead)) && lead != '*') return;
    if (text.find(kHeaderLine) != std::string_view::npos) {
      problems_.emplace_back();
      want_label_ = false;
      return;
    }
    if (text.find(kEndOfAnalysis) != std::string_view::npos) ended_ = true;
    // An error in the first records stops the run before the report's
    // header: it still belongs to the first problem.
    if (problems_.empty() && is_error(text)) problems_.emplace_back();
    if (problems_.empty()) return;
    ProblemFacts& p = problems_.back();
    if (lead == '*' && text.find(kSoilTable) != std::string_view::npos) {
      in_soil_table_ = true;
      p.layers.clear();
      return;
    }
    if (in_soil_table_ && text.find("DEG") != std::string_view::npos) p.layer_units = trim(text);
    if (text.find(kDateLine) != std::string_view::npos && p.label.empty()) {
      want_label_ = true;
      return;
    }
    read_values(text, p);
  }

  // Whether the first problem held is complete: a later one has started.
  bool first_complete() const { return problems_.size() >= 2; }
  bool empty() const { return problems_.empty(); }

  // Takes the first problem held, complete or (at the end of the report)
  // the last; its outcome is settled by what its lines said.
  ProblemFacts take_first() {
    ProblemFacts p = std::move(problems_.front());
    problems_.pop_front();
    if (p.iterations >= 0 && p.outcome == Outcome::input_error) p.outcome = Outcome::closed;
    const bool last = problems_.empty();
    if (last && p.iterations < 0 && !ended_) p.outcome = Outcome::stopped;
    return p;
  }

 private:
  // Each kind of line sought starts its own way after the blanks: an
  // outcome message with asterisks, an error with its word, a soil model
  // with "THE", a value with a name and then "=" or ":"; a line is looked
  // at only for the keys its start allows.
  static void read_values(std::string_view text, ProblemFacts& p) {
    const std::string_view rest = text.substr(text.find_first_not_of(' '));
    if (rest.front() == '*') {
      if (rest.find(kExceeded) != std::string_view::npos) {
        p.outcome = Outcome::deflection_exceeded;
        if (auto v = value_after(rest, kExceededCount)) p.exceeding = whole_number(*v);
      }
      if (rest.find(kNotClosed) != std::string_view::npos) p.outcome = Outcome::not_closed;
      return;
    }
    if (is_error(rest)) {
      p.errors.push_back(trim(rest));
      return;
    }
    for (std::string_view key : kSoilModel) {
      if (rest.starts_with(key)) p.py_models.push_back(lower(rest.substr(key.size())));
    }
    if (rest.find('=') == std::string_view::npos && rest.find(':') == std::string_view::npos) {
      return;
    }
    if (auto v = value_after(rest, kIterations)) p.iterations = whole_number(*v);
    if (auto v = value_after(rest, kGenerated)) p.generated_curves = *v == 1;
    if (auto v = value_after(rest, kIncrement)) p.increment = *v;
    if (auto v = value_after(rest, kFreeHeight); v && !p.excavation) p.excavation = *v;
    if (auto v = value_after(rest, kExcavationSurface)) p.excavation = *v;
    if (auto v = value_after(rest, kWaterBackfill)) p.water_backfill = *v;
    if (auto v = value_after(rest, kWaterExcavation)) p.water_excavation = *v;
    if (auto v = value_after(rest, kWallHeight)) p.wall_height = *v;
  }

  std::deque<ProblemFacts> problems_;  // the problem being read, and one before it
  bool want_label_ = false;
  bool in_table_ = false;
  bool ended_ = false;
  bool in_soil_table_ = false;
};

ReportFactsReader::ReportFactsReader(std::istream& in)
    : in_(in), lines_(std::make_unique<FactsLines>()) {}

ReportFactsReader::~ReportFactsReader() = default;

bool ReportFactsReader::next(ProblemFacts& facts) {
  while (!lines_->first_complete() && std::getline(in_, line_)) lines_->line(line_);
  if (lines_->empty()) return false;
  facts = lines_->take_first();
  return true;
}

std::vector<ProblemFacts> read_report_facts(std::istream& in) {
  std::vector<ProblemFacts> facts;
  ReportFactsReader reader(in);
  ProblemFacts f;
  while (reader.next(f)) facts.push_back(std::move(f));
  return facts;
}

}  // namespace korvel::pages
