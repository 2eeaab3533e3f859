// Takes a named (TOML) file through the record walk and writes the classic
// records the engine reads: counts from the lengths of the arrays, a key
// left out as a value left unread, a slash for the keys left out at the
// end of a record. Every key is checked against the record grammar, with
// the key and its line in the message.
#include <algorithm>
#include <cmath>
#include <climits>
#include <map>
#include <optional>
#include <set>
#include <toml++/toml.h>

#include "classic_records.h"
#include "decimal_text.h"
#include "named_convert.h"
#include "named_parse.h"
#include "named_schema.h"
#include "named_tree.h"
#include "number_text.h"
#include "record_walk.h"

namespace korvel::named {

namespace {

int line_of(const toml::node& n) { return static_cast<int>(n.source().begin.line); }

// Levenshtein distance, for the nearest known key.
std::size_t distance(std::string_view a, std::string_view b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return row[b.size()];
}

// The shortest text of a number, its sign kept.
std::string shortest_text(double v) {
  char buffer[pages::kShortestRoom];
  return std::string(buffer, pages::write_shortest(buffer, v));
}

std::string bound_text(double v) {
  return shortest_text(v == 0 ? 0.0 : v);  // a negative zero reads as 0 in a message
}

// The text of a number from the end of `line` on, as a number literal is
// written: digits, signs, points, exponents, digit separators.
std::string_view literal_at(std::string_view line) {
  std::size_t end = 0;
  while (end < line.size()) {
    const char c = line[end];
    const bool part = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                      c == '_' || c == '.' || c == '+' || c == '-';
    if (!part) break;
    ++end;
  }
  return line.substr(0, end);
}

// The byte at which a column (counted in characters from 1) of a line of
// UTF-8 text begins.
std::size_t byte_of_column(std::string_view line, std::size_t column) {
  std::size_t at = 0;
  for (std::size_t c = 1; c < column && at < line.size(); ++c) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

// What a table was asked for: the keys of its records and the tables and
// arrays the walk looked for in it.
struct Visited {
  std::string path;
  std::set<std::string, std::less<>> known;
};

class NamedReader : public RecordIo {
 public:
  NamedReader(const toml::table& root, std::string source, std::string_view text)
      : source_(std::move(source)), text_(text) {
    problems_.push_back(&root);
    const toml::node* later = root.get("problem");
    if (later != nullptr && !later->is_array()) {
      fail(line_of(*later), "problem must be an array of tables ([[problem]]), found " + type_of(*later));
    }
    if (const toml::array* more = root["problem"].as_array()) {
      for (const toml::node& p : *more) {
        if (!p.is_table()) fail(line_of(p), "problem must be a table ([[problem]])");
        problems_.push_back(p.as_table());
      }
    }
    frames_.push_back({problems_[0], ""});
    visit();
    known("problem");
    read_run_checks(root);
  }

  std::string out_;
  NamedChecks checks_;

  void title() override {
    const toml::node* n = at("title");
    known("title");
    std::string text;
    if (n != nullptr) {
      if (!n->is_string()) fail(line_of(*n), "title must be a text, found " + type_of(*n));
      text = n->as_string()->get();
      if (text.find_first_of("\r\n") != std::string::npos) {
        fail(line_of(*n), "title must be one line");
      }
    }
    out_ += text + "\n";
  }

  void record(const Record& r) override {
    std::vector<std::optional<std::string>> values;
    for (const Field& f : r.fields) values.push_back(field(f));
    check_record(r);
    write_record(values);
  }

  int count(std::string_view path) override {
    const toml::node* n = node_at(path);
    const toml::array* a = n != nullptr ? n->as_array() : nullptr;
    return a != nullptr ? static_cast<int>(a->size()) : 0;
  }

  bool next_problem() override {
    ++problem_;
    if (problem_ >= static_cast<int>(problems_.size())) {
      const toml::node* n = at("continuation");
      fail(n != nullptr ? line_of(*n) : 1,
           "continuation = " + std::to_string(value("continuation")) +
               " asks for another problem; the file has no [[problem]] " +
               std::to_string(problem_));
    }
    frames_.assign(1, {problems_[static_cast<std::size_t>(problem_)],
                       "problem[" + std::to_string(problem_) + "]"});
    visit();
    return true;
  }

  // After the walk: every problem read, every key known.
  void finish() {
    if (problem_ + 1 < static_cast<int>(problems_.size())) {
      fail(line_of(*problems_[static_cast<std::size_t>(problem_) + 1]),
           "[[problem]] " + std::to_string(problem_ + 1) +
               " is never read: the continuation before it ends the run");
    }
    for (const auto& [table, v] : visited_) check_keys(*table, v);
    for (const auto& [array, at] : counted_) {
      if (!read_arrays_.contains(array)) {
        fail(at.second, at.first + " is not read: the options of this problem read none of its items");
      }
    }
  }

 protected:
  void entered(std::string_view key, int item) override {
    known(key);
    if (key == "soil") std::erase_if(held_, [](const auto& h) { return h.first.starts_with("soil/"); });
    const Frame& f = frames_.back();
    const toml::node* n = f.table != nullptr ? f.table->get(key) : nullptr;
    std::string path = f.path.empty() ? std::string(key) : f.path + "." + std::string(key);
    const toml::table* t = nullptr;
    if (item < 0) {
      if (n != nullptr && !n->is_table()) fail(line_of(*n), path + " must be a table, found " + type_of(*n));
      t = n != nullptr ? n->as_table() : nullptr;
    } else {
      read_arrays_.insert(n->as_array());
      const toml::node& element = *n->as_array()->get(static_cast<std::size_t>(item));
      path += "[" + std::to_string(item + 1) + "]";
      if (!element.is_table()) fail(line_of(element), path + " must be a table, found " + type_of(element));
      t = element.as_table();
    }
    frames_.push_back({t, path});
    visit();
    if (key == "cross_section" && item >= 0) read_section_checks(item + 1);
  }
  void left() override {
    if (frames_.back().path == "soil") check_profile_reaches_tip();
    frames_.pop_back();
  }

 private:
  struct Frame {
    const toml::table* table;
    std::string path;
  };

  [[noreturn]] void fail(int line, const std::string& text) const {
    throw ConvertError(source_ + ":" + std::to_string(line) + ": " + text);
  }

  static std::string type_of(const toml::node& n) {
    switch (n.type()) {
      case toml::node_type::integer: return "an integer";
      case toml::node_type::floating_point: return "a number";
      case toml::node_type::string: return "a text";
      case toml::node_type::boolean: return "a boolean";
      case toml::node_type::table: return "a table";
      case toml::node_type::array: return "an array";
      default: return "a date or time";
    }
  }

  std::string key_name(std::string_view key) const {
    const std::string& p = frames_.back().path;
    return p.empty() ? std::string(key) : p + "." + std::string(key);
  }

  int table_line() const {
    const toml::table* t = frames_.back().table;
    return t != nullptr && t->source().begin.line > 0 ? line_of(*t) : 1;
  }

  const toml::node* at(std::string_view key) const {
    const toml::table* t = frames_.back().table;
    return t != nullptr ? t->get(key) : nullptr;
  }

  // A dotted path from the current table; marks the first key known.
  const toml::node* node_at(std::string_view path) {
    const std::size_t dot = path.find('.');
    known(path.substr(0, dot));
    const toml::node* n = at(path.substr(0, dot));
    if (n == nullptr || dot == std::string_view::npos) {
      if (n != nullptr && !n->is_array()) {
        fail(line_of(*n), key_name(path) + " must be an array of tables, found " + type_of(*n));
      }
      return n;
    }
    const toml::table* t = n->as_table();
    if (t == nullptr) fail(line_of(*n), key_name(path.substr(0, dot)) + " must be a table");
    const toml::node* inner = t->get(path.substr(dot + 1));
    if (inner != nullptr && !inner->is_array()) {
      fail(line_of(*inner), key_name(path) + " must be an array of tables, found " + type_of(*inner));
    }
    return inner;
  }

  void visit() {
    const Frame& f = frames_.back();
    if (f.table != nullptr) visited_.try_emplace(f.table, Visited{f.path, {}});
  }
  void known(std::string_view key) {
    const Frame& f = frames_.back();
    if (f.table != nullptr) visited_[f.table].known.emplace(key);
  }

  static std::string where_text(const std::string& path) {
    return path.empty() ? "at the top of the problem" : "in [" + path + "]";
  }

  void check_keys(const toml::table& t, const Visited& v) const {
    for (const auto& [key, node] : t) {
      if (v.known.contains(key.str())) continue;
      if (is_named_key(key.str())) {
        fail(line_of(node), "key '" + std::string(key.str()) + "' " + where_text(v.path) +
                                " is not read: it belongs elsewhere, or the options of this "
                                "problem leave it out");
      }
      std::string nearest;
      std::size_t best = 4;
      for (const std::string& k : v.known) {
        const std::size_t d = distance(key.str(), k);
        if (d < best) best = d, nearest = k;
      }
      fail(line_of(node), "unknown key '" + std::string(key.str()) + "' " + where_text(v.path) +
                              (nearest.empty() ? "" : " (did you mean '" + nearest + "'?)"));
    }
  }

  std::optional<std::string> field(const Field& f) {
    if (f.type == Type::reserved) return "0";
    if (f.type == Type::count) return std::to_string(counted(f));
    known(f.key);
    const toml::node* n = at(f.key);
    if (n == nullptr) return missing(f);
    switch (f.type) {
      case Type::text: return text_value(f, *n);
      case Type::real: return real_value(f, *n);
      default: return integer_value(f, *n);
    }
  }

  int counted(const Field& f) {
    const toml::node* n = node_at(f.counts);
    const int size = n != nullptr ? static_cast<int>(n->as_array()->size()) : 0;
    if (size > f.capacity) {
      fail(line_of(*n), key_name(f.counts) + " has " + std::to_string(size) +
                            " items, more than the " + std::to_string(f.capacity) +
                            " the engine holds");
    }
    keep(f.counts, size);
    if (size > 0) counted_.try_emplace(n->as_array(), key_name(f.counts), line_of(*n));
    return size;
  }

  std::optional<std::string> missing(const Field& f) {
    if (f.key == "continuation") {
      if (problem_ + 1 < static_cast<int>(problems_.size())) {
        fail(table_line(), "missing key '" + key_name(f.key) +
                               "': another problem follows (give a code other than 0 and the "
                               "stage count)");
      }
      keep(f.key, 0);
      return "0";
    }
    if (!f.required) return std::nullopt;
    // A required key mistyped is better told as the key it was meant for.
    if (const toml::table* t = frames_.back().table) {
      for (const auto& [key, node] : *t) {
        if (distance(key.str(), f.key) < 4 && !visited_[t].known.contains(key.str())) {
          fail(line_of(node), "unknown key '" + std::string(key.str()) + "' " + where_text(frames_.back().path) +
                                  " (did you mean '" + std::string(f.key) + "'?)");
        }
      }
    }
    fail(table_line(), "missing required key '" + key_name(f.key) + "'");
  }

  std::string text_value(const Field& f, const toml::node& n) {
    if (!n.is_string()) fail(line_of(n), key_name(f.key) + " must be a text, found " + type_of(n));
    const std::string& s = n.as_string()->get();
    if (s.find_first_of("\r\n") != std::string::npos) fail(line_of(n), key_name(f.key) + " must be one line");
    std::string out = "'";
    for (const char c : s) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
  }

  void check_range(const Field& f, const toml::node& n, double v) const {
    const Range& r = f.range;
    const bool low = r.has_min && (r.min_open ? !(v > r.min) : !(v >= r.min));
    const bool high = r.has_max && (r.max_open ? !(v < r.max) : !(v <= r.max));
    if (!low && !high && !std::isnan(v)) return;
    std::string want;
    if (r.has_min) want += (r.min_open ? "above " : "at least ") + bound_text(r.min);
    if (r.has_min && r.has_max) want += " and ";
    if (r.has_max) want += (r.max_open ? "below " : "at most ") + bound_text(r.max);
    if (want.empty()) want = "a finite number";
    fail(line_of(n), key_name(f.key) + " must be " + want + ", found " + bound_text(v));
  }

  // A number of a key, checked against its range.
  double number_of(const Field& f, const toml::node& n) const {
    double v = 0;
    if (const auto* i = n.as_integer()) {
      v = static_cast<double>(i->get());
    } else if (const auto* d = n.as_floating_point()) {
      v = d->get();
    } else {
      fail(line_of(n), key_name(f.key) + " must be a number, found " + type_of(n));
    }
    if (!std::isfinite(v)) fail(line_of(n), key_name(f.key) + " must be a finite number");
    check_range(f, n, v);
    return v;
  }

  // The [checks] table at the top of the file: the checks of the whole run.
  void read_run_checks(const toml::table& root) {
    known("checks");
    const toml::node* n = root.get("checks");
    if (n == nullptr) return;
    if (!n->is_table()) fail(line_of(*n), "checks must be a table, found " + type_of(*n));
    frames_.push_back({n->as_table(), "checks"});
    visit();
    for (const Field& f : check_grammar().run.fields) {
      known(f.key);
      if (const toml::node* v = at(f.key)) checks_.passive_factor = number_of(f, *v);
    }
    frames_.pop_back();
  }

  // The strength of cross section `k` for the section check: a moment
  // capacity, or a section modulus and a yield stress (in mm^3 and kN/m^2
  // in SI, whose moments are in kN-m). One capacity per cross section for
  // the whole run.
  void read_section_checks(int k) {
    const std::span<const Field> fields = check_grammar().section.fields;
    std::optional<double> given[3];
    const toml::node* nodes[3] = {};
    for (std::size_t i = 0; i < fields.size(); ++i) {
      known(fields[i].key);
      nodes[i] = at(fields[i].key);
      if (nodes[i] != nullptr) given[i] = number_of(fields[i], *nodes[i]);
    }
    if (given[0] && (given[1] || given[2])) {
      fail(line_of(*nodes[0]), key_name("moment_capacity") +
                                   " and section_modulus with yield_stress give the same capacity: give one of them");
    }
    if (given[1].has_value() != given[2].has_value()) {
      const std::size_t has = given[1] ? 1 : 2;
      fail(line_of(*nodes[has]), key_name(fields[has].key) + " needs " +
                                     std::string(fields[3 - has].key) +
                                     " too: the moment capacity is their product");
    }
    if (!given[0] && !given[1]) return;
    const double mm3_per_m3 = value_from_root("units") == kSi ? 1.0E9 : 1.0;
    const double capacity = given[0] ? *given[0] : *given[1] * *given[2] / mm3_per_m3;
    std::vector<double>& capacities = checks_.moment_capacities;
    if (capacities.size() < static_cast<std::size_t>(k)) capacities.resize(static_cast<std::size_t>(k), 0.0);
    double& kept = capacities[static_cast<std::size_t>(k) - 1];
    if (kept != 0 && kept != capacity) {
      fail(line_of(*nodes[given[0] ? 0 : 1]),
           key_name(given[0] ? "moment_capacity" : "section_modulus") + " gives cross section " +
               std::to_string(k) + " a capacity of " + bound_text(capacity) + "; a problem before gave it " +
               bound_text(kept) + ": the section check holds one capacity per cross section for the whole run");
    }
    kept = capacity;
  }

  std::string real_value(const Field& f, const toml::node& n) {
    const double v = number_of(f, n);
    const Scale scale = classic_scale(f.unit, value_from_root("units"));
    std::string classic;
    if (scale.identity() || !classic_text_of(literal_of(n, v), scale, classic)) classic = shortest_text(v);
    double held = 0;
    pages::read_number(classic.data(), classic.data() + classic.size(), held);
    if (!std::isfinite(held)) fail(line_of(n), key_name(f.key) + " is beyond the range of a number");
    reals_[std::string(f.key)] = held;
    held_[key_path(f.key)] = held;
    return classic;
  }

  // The text of a number as the file writes it, digit separators left out,
  // so that a change of unit multiplies the decimal the user wrote; a
  // value the file does not hold (a variant's) is its shortest text.
  std::string literal_of(const toml::node& n, double v) const {
    const toml::source_region& at = n.source();
    std::string literal;
    if (at.begin.line > 0 && at.path != nullptr && *at.path == source_ && !text_.empty()) {
      std::string_view rest = text_;
      for (toml::source_index line = 1; line < at.begin.line && !rest.empty(); ++line) {
        const std::size_t newline = rest.find('\n');
        rest = newline == std::string_view::npos ? std::string_view{} : rest.substr(newline + 1);
      }
      rest = rest.substr(0, rest.find('\n'));
      rest = rest.substr(std::min(rest.size(), byte_of_column(rest, at.begin.column)));
      for (const char c : literal_at(rest)) {
        if (c != '_') literal += c;
      }
    }
    Decimal d;
    return decimal_of(literal, d) ? literal : shortest_text(v);
  }

  // A depth the engine holds (in or m), as the named file gives it (ft or m).
  std::string shown(double held) const {
    std::string out;
    const Scale scale = classic_scale(Unit::depth_inches, value_from_root("units"));
    if (scale.identity() || !named_text_of(bound_text(held), scale, out)) return bound_text(held);
    return out.ends_with(".0") ? out.substr(0, out.size() - 2) : out;
  }

  std::string integer_value(const Field& f, const toml::node& n) {
    long long v = 0;
    if (const auto* i = n.as_integer()) {
      v = i->get();
    } else if (f.type == Type::choice && n.is_string()) {
      v = choice_code(f, n);
    } else {
      fail(line_of(n), key_name(f.key) + " must be " +
                           (f.type == Type::choice ? "one of " + names(f) + " or an integer code"
                                                   : std::string("an integer")) +
                           ", found " + type_of(n));
    }
    if (v < INT_MIN || v > INT_MAX) fail(line_of(n), key_name(f.key) + " is beyond the range of an integer");
    check_range(f, n, static_cast<double>(v));
    keep(f.key, static_cast<int>(v));
    return std::to_string(v);
  }

  static std::string names(const Field& f) {
    std::string out;
    for (const Choice& c : f.choices) out += (out.empty() ? "\"" : ", \"") + std::string(c.name) + "\"";
    return out;
  }

  int choice_code(const Field& f, const toml::node& n) const {
    const std::string& s = n.as_string()->get();
    for (const Choice& c : f.choices) {
      if (c.name == s) return c.code;
    }
    fail(line_of(n), key_name(f.key) + " = \"" + s + "\" is not one of " + names(f));
  }

  // Checks across the values of a record that the engine makes when it
  // reads them: layer bottoms going down, a sand with friction, curve
  // deflections increasing.
  void check_record(const Record& r) {
    const Grammar& g = grammar();
    if (r.fields.data() == g.control_2.fields.data()) check_tolerance();
    if (r.fields.data() == g.tie_back.fields.data()) check_wall_width();
    if (r.fields.data() == g.wall_and_water.fields.data()) check_excavation_given_twice();
    if (r.fields.data() == g.surcharge_count.fields.data()) check_surcharge_lines();
    if (r.fields.data() == g.soil.fields.data()) layer_bottom_.reset();
    if (r.fields.data() == g.layer.fields.data()) {
      model_ = value("model");
      const double bottom = reals_["bottom"];
      const toml::node* n = at("bottom");
      if (layer_bottom_ && !(bottom > *layer_bottom_)) {
        fail(line_of(*n), key_name("bottom") + " must be deeper than " + shown(*layer_bottom_) +
                              ", the bottom of the layer above, found " + shown(bottom));
      }
      if (!layer_bottom_ && !(bottom > 0)) {
        fail(line_of(*n), key_name("bottom") + " must be deeper than 0, found " + shown(bottom));
      }
      layer_top_ = layer_bottom_.value_or(0.0);
      bottom_line_ = line_of(*n);
      layer_bottom_ = bottom;
    }
    if (r.fields.data() == g.layer_values.fields.data()) check_layer_for_generators();
    if (r.fields.data() == g.layer_values.fields.data() && model_ == 4) {
      const toml::node* n = at("friction_angle");
      if (n != nullptr && !(reals_["friction_angle"] > 0)) {
        fail(line_of(*n), key_name("friction_angle") + " of a sand must be above 0, found " +
                              bound_text(reals_["friction_angle"]));
      }
    }
    if (r.fields.data() == g.load.fields.data() || r.fields.data() == g.restraint.fields.data()) {
      check_station("from", -3, 3);
      check_station("to", -3, 3);
    }
    if (r.fields.data() == g.curve.fields.data()) check_station("station", -3, 3);
    if (r.fields.data() == g.specified.fields.data()) {
      const bool slope = value("case") >= 2;
      check_station("station", slope ? 0 : -1, slope ? 0 : 1);
    }
    if (r.fields.data() == g.tie_back.fields.data()) check_depth_station("depth");
    if (r.fields.data() == g.wall_section.fields.data()) {
      check_depth_station("top");
      check_depth_station("bottom");
    }
    if (r.fields.data() == g.curve.fields.data()) start_curve();
    if (r.fields.data() == g.curve_point.fields.data()) check_curve_point();
    reals_.clear();
  }

  // A curve's y-multiplier, given or kept from the curve before (unknown
  // for a first curve that leaves it out).
  void start_curve() {
    if (at("y_multiplier") != nullptr) {
      y_multiplier_ = reals_["y_multiplier"];
    } else if (frames_.back().path.ends_with("[1]")) {
      y_multiplier_.reset();
    }
    curve_y_.reset();
    point_y_ = 0;
  }

  // The deflections of a curve's points, times its y-multiplier, increase;
  // a point that leaves y out keeps the y of the point before (0 first).
  void check_curve_point() {
    const double y = at("y") != nullptr ? reals_["y"] : point_y_;
    if (y_multiplier_ && curve_y_ && !(scale() * y > *curve_y_)) {
      fail(at("y") != nullptr ? line_of(*at("y")) : table_line(),
           key_name("y") + " times the curve's y_multiplier (" + bound_text(*y_multiplier_) +
               ") must be greater than that of the point before (" + bound_text(*curve_y_) +
               "), found " + bound_text(scale() * y));
    }
    curve_y_ = scale() * y;
    point_y_ = y;
  }
  double scale() const { return y_multiplier_.value_or(1.0); }

  // A value held for the engine: the one given last, 0 before any.
  double held(const std::string& path) const {
    const auto found = held_.find(path);
    return found == held_.end() ? 0.0 : found->second;
  }
  double increment() const { return held("analysis/increment_length"); }
  double tip() const { return value_at_root("increments") * increment(); }
  int value_at_root(const std::string& key) const {
    const auto found = root_values_.find(key);
    return found == root_values_.end() ? 0 : found->second;
  }

  // The soil description starts afresh in every problem; the free height
  // and the depth of excavation are the same surface, within half an
  // increment.
  void check_excavation_given_twice() {
    root_values_["earth_pressure"] = value_from_root("earth_pressure");
    root_values_["py_curves"] = value_from_root("py_curves");
    root_values_["increments"] = value_from_root("increments", "analysis");
    const double hw = held("soil/free_height");
    const double excavation = held("analysis/excavation_depth");
    const double wp = held("soil/width_for_resistance");
    if (root_values_["py_curves"] == 2 && !(wp > 0)) {
      fail(at("width_for_resistance") != nullptr ? line_of(*at("width_for_resistance")) : table_line(),
           key_name("width_for_resistance") + " must be above 0 for generated p-y curves, found " +
               bound_text(wp));
    }
    if (std::fabs(hw - excavation) > 0.5 * increment()) {
      fail(line_of(*at("free_height")),
           key_name("free_height") + " (" + shown(hw) + ") and analysis.excavation_depth (" +
               shown(excavation) + ") are more than half an increment (" +
               shown(0.5 * increment()) +
               ") apart: both are the depth of the excavation surface; make them equal");
    }
  }

  // An iteration closes on a tolerance above 0.
  void check_tolerance() {
    const double tolerance = held("analysis/tolerance");
    if (value("max_iterations") > 0 && !(tolerance > 0)) {
      fail(at("tolerance") != nullptr ? line_of(*at("tolerance")) : table_line(),
           key_name("tolerance") + " must be above 0 when the analysis iterates, found " +
               bound_text(tolerance));
    }
  }

  // A station given in the current table lies within the stations the
  // engine holds for the wall: from `low` to NI + `high_beyond_tip`.
  void check_station(const char* key, int low, int high_beyond_tip) {
    const toml::node* n = at(key);
    if (n == nullptr) return;
    const int ni = value_from_root("increments", "analysis");
    const int station = value(key);
    if (station >= low && station <= ni + high_beyond_tip) return;
    fail(line_of(*n), key_name(key) + " (" + std::to_string(station) + ") must be a station from " +
                          std::to_string(low) + " to " + std::to_string(ni + high_beyond_tip) +
                          " (the wall has " + std::to_string(ni) + " increments)");
  }

  // A depth of a wall section or tie back (ft or m) rounds to a station of
  // the wall, -3 to NI + 3, as the engine rounds it: half away from zero.
  void check_depth_station(const char* key) {
    const toml::node* n = at(key);
    if (n == nullptr || !(increment() > 0)) return;
    const double per_unit = value_from_root("units") == kSi ? 1.0 : 12.0;
    const double station = std::round(per_unit * reals_[key] / increment());
    const int ni = value_from_root("increments", "analysis");
    if (station >= -3 && station <= ni + 3) return;
    fail(line_of(*n), key_name(key) + " (" + bound_text(reals_[key]) + ") lies at station " +
                          bound_text(station) + ", outside the stations -3 to " +
                          std::to_string(ni + 3) + " of the wall");
  }

  // A tie back acts on the wall width it is spread over.
  void check_wall_width() {
    const double width = held("analysis/wall_width");
    if (!(width > 0)) {
      fail(table_line(), "analysis.wall_width must be above 0 for tie backs, found " + bound_text(width));
    }
  }

  // An integer of control record 1 or 2 as the engine holds it now.
  int value_from_root(const std::string& key, const std::string& table = {}) const {
    return kept_value(table.empty() ? key : table + "/" + key);
  }

  void check_surcharge_lines() {
    const double hw = held("soil/free_height");
    if (value("surcharge_line") > 0 && hw < 1.0E-6) {
      fail(line_of(*at("free_height")), key_name("free_height") + " must be at least " +
                                            shown(1.0E-6) + " for surcharge lines, found " + shown(hw));
    }
  }

  // The checks of a layer's values that depend on the generators: generated
  // p-y curves need a strength in the clays and rocks they reach; earth
  // pressure option 5 needs the earth coefficient of every layer above the
  // tip.
  void check_layer_for_generators() {
    const bool top_set = frames_.back().path.ends_with("at_top");
    const double depth_limit = (value_at_root("increments") + 2) * increment();
    const bool needs_strength = value_at_root("py_curves") == 2 && layer_bottom_ &&
                                *layer_bottom_ > held("soil/free_height") &&
                                layer_top_ < depth_limit && model_ != 4 && model_ != 5;
    const double strength = held(key_path("strength"));
    if (needs_strength && !(strength > 0)) {
      fail(at("strength") != nullptr ? line_of(*at("strength")) : table_line(),
           key_name("strength") + " must be above 0: the generated p-y curves of this layer are "
                                  "proportional to it, found " + bound_text(strength));
    }
    const double modulus = held(key_path("k"));
    if (needs_strength && model_ == 7 && !(modulus > 0)) {
      fail(at("k") != nullptr ? line_of(*at("k")) : table_line(),
           key_name("k") + " (the initial modulus of weak rock) must be above 0 for generated p-y "
                           "curves, found " + bound_text(modulus));
    }
    const double k = held(key_path("earth_coefficient"));
    if (top_set && value_at_root("earth_pressure") == 5 && layer_top_ < tip() &&
        std::fabs(layer_top_ - tip()) > 1.0E-5 && (model_ >= 6 || !(k > 1.0E-7))) {
      fail(at("earth_coefficient") != nullptr ? line_of(*at("earth_coefficient")) : table_line(),
           key_name("earth_coefficient") + " must be above 1e-07 for earth_pressure = \"apparent "
                                           "from k\" in every layer above the wall tip (rock has "
                                           "none), found " + bound_text(k));
    }
  }

  // The generators need soil down to the tip: the station at the tip takes
  // what lies within half an increment above it, and the deepest generated
  // curve stands 0.1 in (0.01 m) above the profile bottom.
  void check_profile_reaches_tip() {
    const double bottom = layer_bottom_.value_or(0.0);
    const double reach = (value_at_root("increments") - 0.5) * increment();
    const std::string where = "the soil profile ends at " + shown(bottom) +
                              ", above the wall tip at " + shown(tip()) + ": ";
    if (value_at_root("earth_pressure") >= 2 && bottom < reach) {
      fail(bottom_line_, where + "the generated earth pressure needs soil down to the tip");
    }
    if (value_at_root("py_curves") != 2) return;
    const toml::node* curves = problems_[static_cast<std::size_t>(problem_)]->get("curve");
    const bool user_curves = curves != nullptr && curves->as_array() && !curves->as_array()->empty();
    if (!(bottom > held("soil/free_height")) && user_curves) return;
    const double offset = value_from_root("units") == kSi ? 0.01 : 0.1;
    if (bottom - offset < reach) {
      fail(bottom_line_, where + "the generated p-y curves need soil down to the tip");
    }
  }

  void write_record(std::vector<std::optional<std::string>>& values) {
    bool cut = false;
    while (!values.empty() && !values.back()) {
      values.pop_back();
      cut = true;
    }
    bool nulls = false;
    for (const auto& v : values) nulls = nulls || !v;
    for (std::size_t i = 0; i < values.size(); ++i) {
      if (i > 0) out_ += nulls ? "," : " ";
      if (values[i]) out_ += *values[i];
    }
    out_ += cut ? "/\n" : "\n";
  }

  std::string source_;
  std::string_view text_;  // the file's text, for the literals of its numbers
  std::vector<const toml::table*> problems_;
  int problem_ = 0;
  std::vector<Frame> frames_;
  std::map<const toml::table*, Visited> visited_;
  std::map<std::string, double> reals_;
  std::optional<double> layer_bottom_;
  double layer_top_ = 0;
  int bottom_line_ = 1;  // of the bottom of the last layer read
  std::map<const toml::array*, std::pair<std::string, int>> counted_;  // key and line
  std::set<const toml::array*> read_arrays_;
  std::map<std::string, double> held_;       // reals as the engine holds them, by key path
  std::map<std::string, int> root_values_;   // options the soil checks depend on
  std::optional<double> curve_y_;        // scaled y of the point before
  std::optional<double> y_multiplier_;
  double point_y_ = 0;                   // y of the point before, as given
  int model_ = 0;
};

}  // namespace

toml::table parse_named(const std::string& named, const std::string& source) {
  try {
    return toml::parse(named, source);
  } catch (const toml::parse_error& e) {
    throw ConvertError(source + ":" + std::to_string(e.source().begin.line) + ": " +
                       std::string(e.description()));
  }
}

std::string classic_of(const toml::table& root, const std::string& source, std::string_view text,
                       NamedChecks* checks) {
  if (const toml::node* sweep = root.get("sweep")) {
    throw ConvertError(source + ":" + std::to_string(line_of(*sweep)) +
                       ": a [sweep] runs as a batch of variants: run the file, or convert "
                       "one variant with --set");
  }
  NamedReader reader(root, source, text);
  walk_run(reader);
  reader.finish();
  if (checks != nullptr) *checks = reader.checks_;
  return reader.out_;
}

std::string named_to_classic(const std::string& named, const std::string& source,
                             NamedChecks* checks) {
  return classic_of(parse_named(named, source), source, named, checks);
}

}  // namespace korvel::named
