// The files the results page reads (the plot data and the report) are read
// whole, in one piece, and then walked line by line without a copy.
#pragma once

#include <istream>
#include <string>
#include <string_view>

namespace korvel::pages {

// Everything left on `in`.
std::string read_whole(std::istream& in);

// Takes the next line off the front of `rest` into `line`, without its
// '\n', as std::getline would read it; false when `rest` is used up.
bool next_line(std::string_view& rest, std::string_view& line);

}  // namespace korvel::pages
