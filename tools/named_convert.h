// Conversion between the classic input file and the named (TOML) file.
#pragma once

#include <string>

namespace korvel::named {

// The named file of a classic input text. Throws ConvertError with the
// line of a value the engine would not read.
std::string classic_to_named(const std::string& classic);

// The classic input text of a named file; `source` names it in messages.
// Throws ConvertError with the key and the line of what it cannot accept.
std::string named_to_classic(const std::string& named, const std::string& source);

}  // namespace korvel::named
