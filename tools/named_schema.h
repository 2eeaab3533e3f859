// The JSON Schema of the named input format, made by walking the records
// of the record grammar through every branch of the walk.
#pragma once

#include <string>
#include <string_view>

namespace korvel::named {

std::string json_schema();

// Whether a key names a value, table or array somewhere in the format.
bool is_named_key(std::string_view key);

}  // namespace korvel::named
