// The reader of the iteration monitoring file (STEM.itr): one table per
// analysis that iterated, one row per iteration with the count of stations
// whose change exceeded the tolerance, the largest change of deflection and
// the deflections of stations 0 to 3. An analysis that was run again from
// zero deflections has two tables, the second after a note; the reader
// keeps the second and marks it.
#pragma once

#include <array>
#include <deque>
#include <istream>
#include <string>
#include <vector>

namespace korvel::pages {

struct IterationRow {
  int iteration = 0;
  int not_closed = 0;                 // stations whose change exceeded the tolerance
  double largest_change = 0;          // in or m
  std::array<double, 4> deflection{}; // stations 0 to 3, in or m
};

struct IterationTable {
  std::vector<IterationRow> rows;
  bool restarted = false;  // the rows are those of the run from zero deflections
};

// The tables of the file in their order, one per analysis that iterated.
std::vector<IterationTable> read_iteration_tables(std::istream& in);

// The tables of the file one at a time, holding one or two tables' lines.
class IterationReader {
 public:
  explicit IterationReader(std::istream& in);
  // The next table; false after the last.
  bool next(IterationTable& table);

 private:
  std::istream& in_;
  std::string line_;
  std::vector<double> values_;
  std::deque<IterationTable> tables_;  // the table being read, and one complete before it
  bool restart_noted_ = false;
};

}  // namespace korvel::pages
