// The parsed named file, for the parts of the tool that change it before
// it is written as classic records (the variants of a sweep). Only sources
// of the named format include this header: it brings in toml++.
#pragma once

#include <string>
#include <string_view>
#include <toml++/toml.h>

#include "named_convert.h"

namespace korvel::named {

// The table of a named file; throws ConvertError with the line of a TOML
// syntax error.
toml::table parse_named(const std::string& named, const std::string& source);

// The classic records of a parsed named file (without a [sweep] table);
// `text` is the file's text, whose number literals a change of unit
// multiplies exactly (empty: every number by its shortest text).
std::string classic_of(const toml::table& root, const std::string& source,
                       std::string_view text = {}, NamedChecks* checks = nullptr);

}  // namespace korvel::named
