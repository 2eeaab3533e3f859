// The batch: one process of the tool per input, several at once, and one
// summary table of every problem of every input.
//
// Processes, not threads: the engine runs from NAMES.dat in the current
// directory and keeps one analysis state for the process, so two analyses in
// one process would share the working directory and that state. A process
// per input has its own of both, and an input that brings its process down
// takes no other input with it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "batch_jobs.h"

namespace korvel::cli {

struct BatchOptions {
  std::filesystem::path program;  // the tool, run with the single-input command line
  std::vector<Job> jobs;          // in the order of the summary's rows
  std::filesystem::path summary;  // the summary CSV
  bool with_page = true;          // false: --no-html for every input
  unsigned workers = 1;           // processes at once
  bool progress = false;          // draw a progress bar on `out`
};

// Runs every job, at most `workers` at once, each as
//   program INPUT -o OUT_DIR [--no-html] --summary-rows ROWS
// with its standard output discarded and its messages kept, then writes the
// summary (a header row, then each job's rows in job order; a job that gave
// none gets one row saying why), relays each job's messages to `err` with
// its input named, and ends with a count of the inputs by how they ended and
// where the summary is. Returns the worst exit status of the jobs (see
// worse_status), or kExitSystem when the summary cannot be written.
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err);

// The worse of two exit statuses: any of 1 to 4 (the higher the worse) over
// 5 (an analysis did not close) over 0.
int worse_status(int a, int b);

// The progress bar after `done` of `total` inputs, with no line end.
std::string progress_bar(std::size_t done, std::size_t total);

}  // namespace korvel::cli
