// The batch: every input run as the tool runs it alone, several at once, and
// one summary table of every problem of every input.
//
// The runs share nothing: each engine call has its own analysis state and
// touches no current directory. So the inputs run on a pool of threads in
// the batch's own process, which spares each input the start of a process.
// What protects the batch then is the engine itself: every table index is
// checked and stops the run with a message, every exception ends only its
// own call, and an analysis ends within its iteration limit. A process per
// input remains (--processes, and always with --timeout, as a thread cannot
// be killed): an input that brings its process down takes no other with
// it, and one that runs too long is killed.
//
// Each worker keeps its analysis state from input to input (cleared only
// where the input before wrote) and the memory its runs free; a job's rows
// and messages stay in memory. A run into an output folder it has just made
// looks for no earlier outputs there; elsewhere an input's earlier outputs
// are removed only where there are some, as every removal holds the folder
// (without -o, the one folder of the inputs that all workers write into).
// What keeps the batch from scaling as arithmetic does is the file work of
// each input's eleven outputs, which the file system does not spread over
// the cores as well: on the throughput benchmark (1,000 example inputs
// with their pages and tables, 8 cores) the batch on threads ran 6.3 times
// faster on eight workers than on one, 83 % of the pure-arithmetic
// control's ratio, while one input's file work alone scaled 3.8 times.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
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
  bool verbose = false;           // true: -v for every input, its console lines relayed
  unsigned workers = 1;           // processes at once
  bool progress = false;          // draw a progress bar on `out`
  std::chrono::seconds timeout{0};  // the longest an input may run; 0: no limit
  // Runs one job in this process as the single-input command line would,
  // its summary rows appended to the given text and its messages to the
  // stream; returns its
  // exit status. When set (and no timeout is asked for), the jobs run on
  // `workers` threads of this process instead of one process each.
  std::function<int(const Job&, std::string& rows, std::ostream& messages)>
      in_process;
};

// Runs every job, at most `workers` at once, on threads (see in_process)
// or each as
//   program INPUT -o OUT_DIR [--no-html] [-v] [CHECK OPTIONS] --summary-rows ROWS
// in a process group of its own, with its standard output discarded, its
// messages kept and TMPDIR set to a folder of the batch's private temporary
// folder (removed when the job ends, so that a job that dies leaves no
// working directory behind). Before a job starts, the files an earlier run
// left under its name are removed; an input that is not a readable regular
// file is never opened and has a row saying why it was skipped. A job that
// runs past `timeout` is killed and its row says `timed out`.
//
// SIGINT or SIGTERM to the batch kills every job it started (on threads:
// lets the running analyses end, which takes no longer than one analysis),
// and the jobs not yet started are left so; their rows say `interrupted` and
// `not started`. Then, or when every job has ended, it writes the summary (a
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
