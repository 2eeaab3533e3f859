// The batch: one process of the tool per input, several at once, and one
// summary table of every problem of every input.
//
// Processes, not threads: the engine runs from NAMES.dat in the current
// directory and keeps one analysis state for the process, so two analyses in
// one process would share the working directory and that state. A process
// per input has its own of both, and an input that brings its process down
// takes no other input with it.
#pragma once

#include <chrono>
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
  std::vector<std::string> check_args;  // the options of the checks, as given, for every input
  unsigned workers = 1;           // processes at once
  bool progress = false;          // draw a progress bar on `out`
  std::chrono::seconds timeout{0};  // the longest an input may run; 0: no limit
};

// Runs every job, at most `workers` at once, each as
//   program INPUT -o OUT_DIR [--no-html] [CHECK OPTIONS] --summary-rows ROWS
// in a process group of its own, with its standard output discarded, its
// messages kept and TMPDIR set to a folder of the batch's private temporary
// folder (removed when the job ends, so that a job that dies leaves no
// working directory behind). Before a job starts, the files an earlier run
// left under its name are removed; an input that is not a readable regular
// file is never opened and has a row saying why it was skipped. A job that
// runs past `timeout` is killed and its row says `timed out`.
//
// SIGINT or SIGTERM to the batch kills every job it started, and the jobs
// not yet started are left so; their rows say `interrupted` and `not
// started`. Then, or when every job has ended, it writes the summary (a
// header row, then each job's rows in job order; a job that gave none gets
// one row saying why), relays each job's messages to `err` with its input
// named, and ends with a count of the inputs by how they ended and where
// the summary is. Returns 128 + the signal after an interrupt, else the
// worst exit status of the jobs (see worse_status), or kExitSystem when the
// summary cannot be written.
int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err);

// The worse of two exit statuses: any of 1 to 4 (the higher the worse) over
// 6 (an input timed out) over 5 (an analysis did not close) over 0.
int worse_status(int a, int b);

// The progress bar after `done` of `total` inputs, with no line end.
std::string progress_bar(std::size_t done, std::size_t total);

}  // namespace korvel::cli
