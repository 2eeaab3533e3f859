// The logical units of one run and the platform services the engine uses:
// the files it reads and writes, the console and the clock.
#pragma once

#include <ostream>

#include "engine/clock.h"
#include "engine/input_unit.h"
#include "engine/output_unit.h"
#include "engine/problem_tables.h"
#include "engine/warnings.h"

namespace korvel {

struct Units {
  InputUnit input;          // unit 5: the input data file
  OutputUnit report;        // unit 6: the output report
  OutputUnit plot;          // unit 3: the plot data file
  OutputUnit iteration;     // unit 4: the iteration monitoring file
  OutputUnit generated_py;  // unit 9: the generated p-y curve file (kept in memory
                            // when the run names no path for it)
  std::ostream* console = nullptr;  // standard error stream, for the few console lines
  const Clock* clock = nullptr;     // local date and time for the report header
  ProblemWarnings warnings;         // written for the current problem
  ProblemTables* tables = nullptr;  // when set, the current problem's plot records are
                                    // also kept here as numbers

  Units() { input.set_report(&report); }
};

}  // namespace korvel
