// The order of the records of a run, walked once for both directions of
// the named input format: a RecordIo either reads each record from a
// classic input file into a named tree, or takes it from a named file and
// writes the classic record. The walk decides which records come, and how
// many, from the values the records before it hold.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "record_grammar.h"

namespace korvel::named {

class RecordIo {
 public:
  virtual ~RecordIo() = default;

  // The title line of a problem.
  virtual void title() = 0;
  // One record, its keys in the current table.
  virtual void record(const Record& r) = 0;
  // The number of items of the array at `path` (dotted, from the current
  // table): as its count record gave it, or as long as the array is.
  virtual int count(std::string_view path) = 0;
  // Moves to the next problem after a continuation record that asks for
  // one; false when there is none to move to.
  virtual bool next_problem() = 0;

  // Enters the table `key` of the current table, or item i (0-based) of
  // its array of tables `key`; leave() returns to the table before.
  void enter(std::string_view key);
  void enter_item(std::string_view key, int i);
  void leave();

  // The value an integer or choice key of the current table holds for the
  // engine: the one given, or, when it was left out, the one the engine
  // keeps from before (0 at first).
  int value(std::string_view key) const;

 protected:
  virtual void entered(std::string_view key, int item) = 0;  // item -1: a table
  virtual void left() = 0;
  // Where the current table is, as "wall/cross_section#2"; without the
  // problem, so that a later problem finds what an earlier one left.
  const std::string& where() const { return where_.back(); }
  void keep(std::string_view key, int value);
  // A kept value by its path from the problem ("analysis/increments").
  int kept_value(const std::string& path) const;
  // A key (or dotted path) of the current table as a path from the problem.
  std::string key_path(std::string_view key) const;

 private:
  std::vector<std::string> where_{std::string()};
  std::map<std::string, int, std::less<>> kept_;
};

// Walks every record of a run, problem after problem.
void walk_run(RecordIo& io);

}  // namespace korvel::named
