/*
 * Holds named tables in the order their keys were added and writes them as TOML text. table and
 * item look a key up by linear search and append an empty entry when it is absent. toml_text
 * recurses through the tree. For each table it writes the values, then arrays of small flat items
 * as inline lists, then non-empty sub-tables under dotted headers, then the remaining arrays as
 * [[...]] blocks.
 */
#include "named_tree.h"

#include <cmath>

#include "number_text.h"

namespace korvel::named {

NamedTable& NamedTable::table(std::string_view key) {
  for (auto& [name, t] : tables) {
    if (name == key) return t;
  }
  // A reference returned here stays valid only until another key is added to tables, since
  // emplace_back may move the vector.
  return tables.emplace_back(std::string(key), NamedTable{}).second;
}

NamedTable& NamedTable::item(std::string_view key, int i) {
  std::vector<NamedTable>* list = nullptr;
  for (auto& [name, a] : arrays) {
    if (name == key) list = &a;
  }
  if (list == nullptr) list = &arrays.emplace_back(std::string(key), std::vector<NamedTable>{}).second;
  // Grows the list so index i exists: i = 2 on an empty list resizes it to 3, leaving items 0 and
  // 1 as empty tables.
  if (static_cast<int>(list->size()) <= i) list->resize(static_cast<std::size_t>(i) + 1);
  return (*list)[static_cast<std::size_t>(i)];
}

std::string toml_real(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  char buffer[pages::kShortestRoom];
  std::string text(buffer, pages::write_shortest(buffer, value));
  // A text like "3" becomes "3.0" so TOML reads it as a float. A text with a point or an exponent
  // is kept.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

namespace {

std::string quoted(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      out += "\\u00";
      out += kHex[(c >> 4) & 0xf];
      out += kHex[c & 0xf];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string value_text(const NamedValue& v) {
  switch (v.kind) {
    case NamedValue::Kind::integer: return std::to_string(v.integer);
    case NamedValue::Kind::real: return v.literal.empty() ? toml_real(v.real) : v.literal;
    case NamedValue::Kind::text:
    case NamedValue::Kind::name: return quoted(v.text);
  }
  return {};
}

// An array written inline: items of a few values and nothing below them.
bool is_inline(const std::vector<NamedTable>& items) {
  for (const NamedTable& t : items) {
    if (!t.tables.empty() || !t.arrays.empty() || t.values.size() > 3) return false;
  }
  return true;
}

std::string inline_table(const NamedTable& t) {
  std::string out = "{";
  for (std::size_t i = 0; i < t.values.size(); ++i) {
    out += (i == 0 ? " " : ", ") + t.values[i].first + " = " + value_text(t.values[i].second);
  }
  return out + (t.values.empty() ? "}" : " }");
}

void write_table(const NamedTable& t, const std::string& prefix, std::string& out) {
  for (const auto& [key, v] : t.values) {
    out += key + " = " + value_text(v);
    if (!v.unit.empty()) out += "  # " + std::string(v.unit);
    out += "\n";
  }
  for (const auto& [key, items] : t.arrays) {
    // Inline arrays must come before any [header]: in TOML, keys written after a header belong to
    // that header's table.
    if (!is_inline(items)) continue;
    out += key + " = [\n";
    for (const NamedTable& item : items) out += "  " + inline_table(item) + ",\n";
    out += "]\n";
  }
  const std::string dot = prefix.empty() ? "" : prefix + ".";
  for (const auto& [key, sub] : t.tables) {
    if (sub.empty()) continue;
    out += "\n[" + dot + key + "]\n";
    write_table(sub, dot + key, out);
  }
  for (const auto& [key, items] : t.arrays) {
    if (is_inline(items)) continue;
    for (const NamedTable& item : items) {
      out += "\n[[" + dot + key + "]]\n";
      write_table(item, dot + key, out);
    }
  }
}

}  // namespace

std::string toml_text(const NamedTable& root) {
  std::string out;
  write_table(root, "", out);
  return out;
}

}  // namespace korvel::named
