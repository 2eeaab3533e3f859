// The JSON Schema of the named input format, made by walking the records
// of the record grammar through every branch of the walk.
#pragma once

#include <string>

namespace korvel::named {

std::string json_schema();

}  // namespace korvel::named
