// Checks of what the tools write, for the tools' fuzz target and the tests:
// the results page is well-formed HTML in valid UTF-8, a CSV table is a
// rectangle of cells in valid UTF-8. Each returns what is wrong, or an
// empty text when nothing is.
#pragma once

#include <string>
#include <string_view>

namespace korvel::fuzz {

// The page: valid UTF-8 without control characters other than tab and line
// ends; every element closed in order (the void elements of HTML and
// elements written <name .../> excepted); attribute values quoted; no '<'
// or '>' outside a tag and every '&' starting a character reference, in
// text and in attribute values; the text of <style> holds no '<'.
std::string html_fault(std::string_view page);

// A CSV table: valid UTF-8; every line ends with '\n'; a quoted cell closes
// and its quotes are doubled; every row has as many cells as the first.
std::string csv_fault(std::string_view table);

}  // namespace korvel::fuzz
