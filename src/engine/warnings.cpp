/*
 * Writes warnings into the report and records each one's text in io.warnings. warn_at_line puts
 * the input line in front and goes through warn, which writes the warning and then counts it.
 */
#include "engine/warnings.h"

#include <string>

#include "engine/layout.h"
#include "engine/units.h"

namespace korvel {

void warn_at_line(Units& io, int line, std::string_view what) {
  warn(io, "INPUT LINE " + std::to_string(line) + ": " + std::string(what));
}

void warn(Units& io, std::string_view what) {
  put<R"L(/, "     WARNING -- ", A)L">(io.report, what);
  count_warning(io, what);
}

void count_warning(Units& io, std::string_view summary) {
  io.warnings.texts.emplace_back(summary);
}

}  // namespace korvel
