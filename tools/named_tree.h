// A named file held in the order its keys were read from a classic input
// file, and written as TOML text in that order: the values of a table,
// then its short arrays inline, its tables and its arrays of tables.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace korvel::named {

struct NamedValue {
  enum class Kind { integer, real, text, name } kind = Kind::integer;
  long long integer = 0;
  double real = 0;
  std::string literal;     // a real's text in another unit than the records' (else empty)
  std::string text;        // a text, or the name of a choice
  std::string_view unit;   // written as a comment after a real
};

struct NamedTable {
  std::vector<std::pair<std::string, NamedValue>> values;
  std::vector<std::pair<std::string, NamedTable>> tables;
  std::vector<std::pair<std::string, std::vector<NamedTable>>> arrays;

  NamedTable& table(std::string_view key);
  NamedTable& item(std::string_view key, int i);
  bool empty() const { return values.empty() && tables.empty() && arrays.empty(); }
};

// The TOML text of `root`.
std::string toml_text(const NamedTable& root);

// The TOML text of a real: the shortest text that reads back to it, with a
// point where it would read as an integer.
std::string toml_real(double value);

}  // namespace korvel::named
