// Conversion between the classic input file and the named (TOML) file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace korvel::named {

// The checks beside each analysis that a named file asks for: its
// [checks] table and the strength of its cross sections.
struct NamedChecks {
  std::optional<double> passive_factor;
  std::vector<double> moment_capacities;  // of cross sections 1, 2, ...: lb-in or kN-m; 0: none
};

// The named file of a classic input text. Throws ConvertError with the
// line of a value the engine would not read.
std::string classic_to_named(const std::string& classic);

// The classic input text of a named file; `source` names it in messages.
// Throws ConvertError with the key and the line of what it cannot accept.
// The checks the file asks for go to `checks` when given.
std::string named_to_classic(const std::string& named, const std::string& source,
                             NamedChecks* checks = nullptr);

}  // namespace korvel::named
