/*
 * Builds the JSON Schema of the named format by walking the record grammar with a SchemaWalk that
 * is steered into each branch, collecting keys, tables and arrays of tables into a tree of
 * SchemaTable. problem_schema runs two steered walks into one tree so that the keys of every
 * branch appear, then adds the cross-section check keys; checks_schema holds the [checks] keys.
 * write_object turns a tree into JSON text. json_schema writes the problem tree twice, once as the
 * top of the file and once as the items of [[problem]]. is_named_key reuses the same trees to
 * learn every name the format has.
 */
#include "named_schema.h"

#include <map>
#include <set>

#include "named_tree.h"
#include "record_walk.h"

namespace korvel::named {

namespace {

// A table of the schema: its keys with their schema text, its tables and
// its arrays of tables (with the most items the engine holds).
struct SchemaTable {
  // Keys in the order they were first added, each with its JSON schema text; the written
  // properties follow this order.
  std::vector<std::pair<std::string, std::string>> keys;
  std::vector<std::string> required;
  std::map<std::string, SchemaTable> tables;
  std::map<std::string, SchemaTable> arrays;
  // The largest item count for each array key, written as maxItems; an array without an entry gets
  // no maxItems.
  std::map<std::string, int> capacity;
  std::vector<std::string> order;  // tables and arrays in the order met

  // A key already present keeps its first schema and required flag, so a key met by both walks
  // keeps the first pass's text.
  void add_key(const std::string& key, const std::string& schema, bool req) {
    for (const auto& k : keys) {
      if (k.first == key) return;
    }
    keys.emplace_back(key, schema);
    if (req) required.push_back(key);
  }
  // Returns the child table, or the item table of an array, creating it if needed; order records
  // the key only the first time it enters that map.
  SchemaTable& child(const std::string& key, bool array) {
    auto& m = array ? arrays : tables;
    if (!m.contains(key)) order.push_back(key);
    return m[key];
  }
};

// Quotes a string for JSON, escaping only the quote and the backslash.
std::string json_string(std::string_view s) {
  std::string out = "\"";
  for (const char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string number(double v) { return toml_real(v); }

std::string description(const Field& f) {
  std::string d(f.doc);
  const UnitNames u = unit_names(f.unit);
  if (!u.english.empty()) {
    if (!d.empty()) d += "; ";
    // When both unit systems share one name it is given once; otherwise the text reads like "ft
    // (english) or m (si)".
    d += u.english == u.si ? std::string(u.english)
                           : std::string(u.english) + " (english) or " + std::string(u.si) + " (si)";
  }
  return d;
}

std::string range_schema(const Range& r) {
  std::string s;
  // An open bound becomes exclusiveMinimum or exclusiveMaximum; a field with neither bound adds no
  // text.
  if (r.has_min) s += std::string(r.min_open ? ", \"exclusiveMinimum\": " : ", \"minimum\": ") + number(r.min);
  if (r.has_max) s += std::string(r.max_open ? ", \"exclusiveMaximum\": " : ", \"maximum\": ") + number(r.max);
  return s;
}

std::string field_schema(const Field& f) {
  std::string s = "{";
  // A choice takes one of its names or an integer code, and the integer is bound by the field's
  // range, as the reader accepts either form.
  if (f.type == Type::choice) {
    s += "\"oneOf\": [{\"enum\": [";
    for (std::size_t i = 0; i < f.choices.size(); ++i) {
      s += (i ? ", " : "") + json_string(f.choices[i].name);
    }
    s += "]}, {\"type\": \"integer\"" + range_schema(f.range) + "}]";
  } else {
    s += "\"type\": ";
    // Integer and text map to their JSON types; every other type, real included, is a number.
    s += f.type == Type::text ? "\"string\"" : f.type == Type::integer ? "\"integer\"" : "\"number\"";
    s += range_schema(f.range);
  }
  const std::string d = description(f);
  if (!d.empty()) s += ", \"description\": " + json_string(d);
  return s + "}";
}

// Walks the records with the values that open one set of branches, adding
// every key it meets to the schema.
class SchemaWalk : public RecordIo {
 public:
  // steer gives, by key or array path, the value the walk sees: for a field, the kept value that
  // picks a branch; for an array, its item count.
  SchemaWalk(SchemaTable& root, std::map<std::string, int> steer) : steer_(std::move(steer)) {
    stack_.push_back(&root);
  }

  void title() override { stack_.back()->add_key("title", "{\"type\": \"string\", \"description\": \"one line; its first 70 characters are kept\"}", false); }

  void record(const Record& r) override {
    for (const Field& f : r.fields) {
      if (f.type == Type::reserved) continue;
      // A count is not a key of the file: it becomes the array it counts, with the engine's
      // capacity, and 1 is kept as its count.
      if (f.type == Type::count) {
        capacity(f.counts, f.capacity);
        keep(f.counts, 1);
        continue;
      }
      stack_.back()->add_key(std::string(f.key), field_schema(f), f.required);
      const auto s = steer_.find(std::string(f.key));
      // A key missing from steer is kept as 0.
      keep(f.key, s == steer_.end() ? 0 : s->second);
    }
  }

  // Each array is entered once, enough to see its item's keys, unless steer names its path.
  int count(std::string_view path) override {
    const auto s = steer_.find(std::string(path));
    return s == steer_.end() ? 1 : s->second;
  }
  // Answers false, so the walk covers one problem; json_schema reuses that tree for the
  // [[problem]] items.
  bool next_problem() override { return false; }

 protected:
  void entered(std::string_view key, int item) override {
    // Every item of an array maps to the one item table, so that table describes all items.
    stack_.push_back(&stack_.back()->child(std::string(key), item >= 0));
  }
  void left() override { stack_.pop_back(); }

 private:
  // A path may hold one dot and name an array inside a child table: for "a.b", array b is made in
  // table a and its capacity is stored there.
  void capacity(std::string_view path, int n) {
    SchemaTable* t = stack_.back();
    const std::size_t dot = path.find('.');
    if (dot != std::string_view::npos) {
      t = &t->child(std::string(path.substr(0, dot)), false);
      path = path.substr(dot + 1);
    }
    t->child(std::string(path), true);
    t->capacity[std::string(path)] = n;
  }

  std::map<std::string, int> steer_;
  std::vector<SchemaTable*> stack_;
};

// Every object forbids unlisted properties. Plain keys come first, then tables and arrays in the
// order met, then `extra` as the last property; `indent` is the indentation of the closing brace.
void write_object(const SchemaTable& t, const std::string& indent, std::string& out,
                  const std::string& extra = {}) {
  const std::string in = indent + "  ";
  out += "{\n" + in + "\"type\": \"object\",\n" + in + "\"additionalProperties\": false,\n";
  if (!t.required.empty()) {
    out += in + "\"required\": [";
    for (std::size_t i = 0; i < t.required.size(); ++i) out += (i ? ", " : "") + json_string(t.required[i]);
    out += "],\n";
  }
  out += in + "\"properties\": {";
  bool first = true;
  // Puts a comma before every property after the first, so no trailing comma is written.
  auto next = [&] {
    out += first ? "\n" : ",\n";
    first = false;
    out += in + "  ";
  };
  for (const auto& [key, schema] : t.keys) {
    next();
    out += json_string(key) + ": " + schema;
  }
  for (const std::string& key : t.order) {
    next();
    out += json_string(key) + ": ";
    if (t.arrays.contains(key)) {
      out += "{\"type\": \"array\", ";
      if (t.capacity.contains(key)) out += "\"maxItems\": " + std::to_string(t.capacity.at(key)) + ", ";
      out += "\"items\": ";
      write_object(t.arrays.at(key), in + "  ", out);
      out += "}";
    } else {
      write_object(t.tables.at(key), in + "  ", out);
    }
  }
  if (!extra.empty()) {
    next();
    out += extra;
  }
  out += "\n" + in + "}\n" + indent + "}";
}

// Gathers every key, table and array name at any depth; where a name sits is not kept.
void names_of(const SchemaTable& t, std::set<std::string, std::less<>>& names) {
  for (const auto& k : t.keys) names.insert(k.first);
  for (const auto& [key, sub] : t.tables) names.insert(key), names_of(sub, names);
  for (const auto& [key, sub] : t.arrays) names.insert(key), names_of(sub, names);
}

// The tables of a problem, every branch open.
SchemaTable problem_schema() {
  SchemaTable problem;
  // Two walks open every branch: a pressure table, user curves and elastic
  // tapered sections; then a soil description, generated curves and
  // nonlinear sections.
  const std::vector<std::map<std::string, int>> passes{
      {{"earth_pressure", 1}, {"py_curves", 0}, {"nonlinear", 0}, {"tapered", 1}},
      {{"earth_pressure", 2}, {"py_curves", 2}, {"nonlinear", 1}},
  };
  // Both walks fill the same tree, and a key met in both keeps the first pass's schema.
  for (const auto& steer : passes) {
    SchemaWalk walk(problem, steer);
    walk_run(walk);
  }
  // The cross-section check keys come from the check grammar, not the walk; they go into the
  // wall.cross_section items and are never required.
  SchemaTable& section = problem.child("wall", false).child("cross_section", true);
  for (const Field& f : check_grammar().section.fields) section.add_key(std::string(f.key), field_schema(f), false);
  return problem;
}

// The [checks] table, at the top of the file only.
SchemaTable checks_schema() {
  SchemaTable checks;
  for (const Field& f : check_grammar().run.fields) checks.add_key(std::string(f.key), field_schema(f), false);
  return checks;
}

}  // namespace

bool is_named_key(std::string_view key) {
  // Built once, on the first call, from fresh trees.
  static const std::set<std::string, std::less<>> names = [] {
    std::set<std::string, std::less<>> n{"problem", "checks"};
    names_of(problem_schema(), n);
    names_of(checks_schema(), n);
    return n;
  }();
  return names.contains(key);
}

std::string json_schema() {
  const SchemaTable problem = problem_schema();
  std::string later;
  // The problem tree is written at indent 6 for the items of [[problem]], then again as the root,
  // whose extra properties add problem, checks and sweep.
  write_object(problem, "      ", later);
  std::string checks;
  write_object(checks_schema(), "    ", checks);
  std::string root;
  write_object(problem, "", root,
               "\"problem\": {\"type\": \"array\", \"items\": " + later + "},\n    " +
                   "\"checks\": " + checks + ",\n    " +
                   "\"sweep\": {\"type\": \"object\", \"description\": \"key path = the values "
                   "to run, one variant per combination\", \"additionalProperties\": "
                   "{\"type\": \"array\", \"minItems\": 1}}");
  const std::string header =
      "  \"$schema\": \"https://json-schema.org/draft/2020-12/schema\",\n"
      "  \"title\": \"korvel named input\",\n"
      "  \"description\": \"One run: the first problem at the top, later problems or stages in "
      "[[problem]].\",\n";
  // The written root starts with "{\n", so inserting at 2 makes $schema, title and description its
  // first properties.
  return root.insert(2, header) + "\n";
}

}  // namespace korvel::named
