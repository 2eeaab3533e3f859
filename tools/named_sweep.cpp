/*
 * Expands the [sweep] table of a named file and its --set arguments into variants. Each swept key
 * gets a list of TOML value nodes, and an odometer over their indices takes every combination. For
 * each combination, a copy of the parsed file without [sweep] gets the chosen values set at their
 * key paths. folder_name names it, and classic_of turns it into classic records. Errors are thrown
 * as ConvertError naming the file line, the --set text or the variant's folder.
 */
#include "named_sweep.h"

#include <list>
#include <map>
#include <set>

#include "classic_records.h"
#include "named_parse.h"
#include "named_tree.h"

namespace korvel::named {

namespace {

// One swept key with its values; the pointers lead into the [sweep] arrays of the parsed file or
// into the --set tables, which both outlive the loop over variants.
struct SweptKey {
  std::string key;
  std::vector<toml::node*> values;  // owned by `nodes`
  int line = 0;                     // in the file, 0 for --set
};

// A value of --set: a TOML value, or a text where it reads as none.
toml::table value_table(const std::string& text) {
  // "30" parses as the integer 30 and "28.5" as a float; "sand" is no TOML value, so it is kept as
  // the text "sand".
  try {
    return toml::parse("v = " + text);
  } catch (const toml::parse_error&) {
    toml::table t;
    t.insert("v", text);
    return t;
  }
}

std::string value_text(const toml::node& n) {
  if (const auto* i = n.as_integer()) return std::to_string(i->get());
  if (const auto* d = n.as_floating_point()) return toml_real(d->get());
  if (const auto* s = n.as_string()) return s->get();
  if (const auto* b = n.as_boolean()) return b->get() ? "true" : "false";
  // Dates, times, arrays and tables have no text here and show as "?".
  return "?";
}

// The node a key path names in `root`, created as the last key of an
// existing table when it is not there; null when the path does not lead to
// a table.
toml::table* parent_of(toml::table& root, const std::string& key, std::string& last) {
  // For soil.layer[2].at_top.friction_angle, soil is looked up in root and layer[2] takes item
  // index 1. at_top must be a table, friction_angle is left in `last`, and the at_top table is
  // returned. A missing part, an index past the end or a part that is not a table gives null.
  toml::table* t = &root;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = key.find('.', start);
    std::string part = key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (dot == std::string::npos) {
      last = part;
      // A final part with an index names an array item, not a key, so it has no parent table.
      return part.find('[') == std::string::npos ? t : nullptr;
    }
    int item = -1;
    if (const std::size_t open = part.find('['); open != std::string::npos) {
      // The [n] index counts from 1.
      item = std::atoi(part.c_str() + open + 1) - 1;
      part = part.substr(0, open);
    }
    toml::node* n = t->get(part);
    if (n != nullptr && item >= 0) {
      toml::array* a = n->as_array();
      n = a != nullptr && item < static_cast<int>(a->size()) ? a->get(static_cast<std::size_t>(item))
                                                             : nullptr;
    }
    t = n != nullptr ? n->as_table() : nullptr;
    if (t == nullptr) return nullptr;
    start = dot + 1;
  }
}

std::string folder_name(const std::vector<SweptKey>& keys, const std::vector<std::string>& values) {
  std::map<std::string, int> leaves;
  // Counts each leaf, the text after the last dot, so keys that share a leaf are named by their
  // full path instead.
  for (const SweptKey& k : keys) ++leaves[k.key.substr(k.key.rfind('.') + 1)];
  std::string name;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const std::string leaf = keys[i].key.substr(keys[i].key.rfind('.') + 1);
    // a.bottom=30 with friction_angle=28 gives "bottom=30"; x.bottom and y.bottom would both keep
    // their paths.
    std::string part = (leaves[leaf] > 1 ? keys[i].key : leaf) + "=" + values[i];
    for (char& c : part) {
      const bool plain = std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '=' ||
                         c == '-' || c == '+' || c == '_';
      // Any other character, such as a space or a quote, becomes '-': "very soft" gives very-soft.
      if (!plain) c = '-';
    }
    name += (i > 0 ? "_" : "") + part;
  }
  return name;
}

}  // namespace

Sweep sweep_of(const std::string& named, const std::string& source,
               const std::vector<std::string>& sets) {
  toml::table root = parse_named(named, source);
  std::list<toml::table> owned;  // the parsed --set values, where their nodes stay put
  std::vector<SweptKey> keys;
  // Sweep values point into root's nodes; root is only copied below, never changed.
  if (toml::node* sweep = root.get("sweep")) {
    toml::table* t = sweep->as_table();
    if (t == nullptr) throw ConvertError(source + ":" + std::to_string(sweep->source().begin.line) + ": sweep must be a table");
    for (auto& [key, node] : *t) {
      toml::array* a = node.as_array();
      const int line = static_cast<int>(node.source().begin.line);
      if (a == nullptr || a->empty()) {
        throw ConvertError(source + ":" + std::to_string(line) + ": sweep." + std::string(key.str()) +
                           " must be an array of the values to run");
      }
      SweptKey k{std::string(key.str()), {}, line};
      for (toml::node& v : *a) k.values.push_back(&v);
      keys.push_back(std::move(k));
    }
  }
  for (const std::string& set : sets) {
    const std::size_t eq = set.find('=');
    // The key and the value list must both be non-empty: "=1", "a=" and "a" are refused.
    if (eq == std::string::npos || eq == 0 || eq + 1 == set.size()) {
      throw ConvertError("--set " + set + ": give KEY=V1,V2,...");
    }
    SweptKey k{set.substr(0, eq), {}, 0};
    std::size_t start = eq + 1;
    for (;;) {
      const std::size_t comma = set.find(',', start);
      // Values are split at every comma, so no value can hold one.
      owned.push_back(value_table(set.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
      k.values.push_back(owned.back().get("v"));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    // --set keys follow the file's keys, so a key given both ways is assigned twice and the --set
    // value wins; both lists still multiply the variants.
    keys.push_back(std::move(k));
  }
  Sweep sweep;
  if (keys.empty()) return sweep;
  for (const SweptKey& k : keys) sweep.keys.push_back(k.key);
  std::vector<std::size_t> at(keys.size(), 0);
  for (;;) {
    // Each variant starts from a fresh copy; [sweep] is erased because classic_of refuses a file
    // that has one.
    toml::table variant = root;
    variant.erase("sweep");
    Variant v;
    for (std::size_t i = 0; i < keys.size(); ++i) {
      std::string last;
      toml::table* parent = parent_of(variant, keys[i].key, last);
      const std::string where = keys[i].line > 0 ? source + ":" + std::to_string(keys[i].line) + ": sweep key '"
                                                 : "--set '";
      if (parent == nullptr) throw ConvertError(where + keys[i].key + "' does not name a key of a table of the file");
      const toml::node& value = *keys[i].values[at[i]];
      // insert_or_assign also adds a key that the file left out of an existing table.
      parent->insert_or_assign(last, value);
      v.values.push_back(value_text(value));
    }
    v.folder = folder_name(keys, v.values);
    try {
      v.classic = classic_of(variant, source, {}, &v.checks);
    } catch (const ConvertError& e) {
      throw ConvertError("variant " + v.folder + ": " + e.what());
    }
    sweep.variants.push_back(std::move(v));
    // Works as an odometer: the last key advances first and carries into the key before it when it
    // wraps. With 2 and 3 values the indices run (0,0), (0,1), (0,2), (1,0) to (1,2), giving 6
    // variants; once the first key wraps, i reaches 0 and the loop ends.
    std::size_t i = keys.size();
    while (i > 0 && ++at[i - 1] == keys[i - 1].values.size()) at[--i] = 0;
    if (i == 0) break;
  }
  return sweep;
}

}  // namespace korvel::named
