#include "cli.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "batch_run.h"
#include "named_files.h"
#include "named_schema.h"
#include "embedment_text.h"
#include "section_text.h"
#include "engine_run.h"
#include "output_files.h"
#include "results_page.h"
#include "summary_csv.h"
#include "work_directory.h"

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHelp =
    "usage: korvel INPUT.dat|INPUT.toml [-o OUTDIR] [--no-html] [-v] [CHECKS]\n"
    "       korvel INPUT... [-o OUTDIR] [--no-html] [-v] [CHECKS] [-j N] [-s SUMMARY.csv]\n"
    "                       [--shard K/N] [--timeout SECONDS] [--processes]\n"
    "       CHECKS: [--passive-factor F] [--moment-capacity K:M]...\n"
    "               [--section-strength K:S:FY]...\n"
    "       korvel INPUT.toml [--set KEY=V1,V2,...]... [-o OUTDIR] [batch options]\n"
    "       korvel convert FILE.dat|FILE.toml...\n"
    "       korvel schema\n"
    "       korvel --names [-v]\n"
    "       korvel --help | --version\n"
    "\n"
    "Analyses the problems of INPUT.dat and writes, in OUTDIR (default: the\n"
    "folder of INPUT.dat), STEM.out (report), STEM.plt (plot data), STEM.itr\n"
    "(iteration monitoring), STEM.pyg (generated p-y curves) and STEM.epg\n"
    "(generated earth pressure), STEM being INPUT's name without extension.\n"
    "It also writes STEM.html (results page) and the CSV tables STEM_stations.csv,\n"
    "STEM_tie_backs.csv, STEM_pressure.csv and STEM_curves.csv, and prints one\n"
    "summary line per problem or stage; --no-html leaves the page out.\n"
    "Each problem also gets a limit-equilibrium check of its embedment; F, the\n"
    "factor on the passive pressure its required embedment is for, is 1.5 unless\n"
    "--passive-factor gives another (a number greater than 0). With the moment\n"
    "capacity of cross section K, --moment-capacity K:M or --section-strength\n"
    "K:S:FY (M = S*FY, in lb-in or kN-m; one option per cross section), the\n"
    "bending utilisation |M|/M along the wall is shown and its largest value.\n"
    "--names runs from NAMES.dat in the current directory. -v (--verbose) shows the\n"
    "engine's console lines (such as READ SOIL DATA....) on standard error; without\n"
    "it they are shown only for a run that could not start.\n"
    "A named input INPUT.toml runs as the classic file STEM.dat that the tool\n"
    "writes from it in OUTDIR. convert writes FILE.toml from FILE.dat or FILE.dat\n"
    "from FILE.toml; schema prints the JSON Schema of the named files.\n"
    "A [sweep] table of INPUT.toml, or --set (repeatable), runs the cartesian\n"
    "product of the values as a batch: each variant in OUTDIR/KEY=VALUE_... (default\n"
    "OUTDIR: the folder STEM beside INPUT), the summary with a column per key.\n"
    "\n"
    "Several inputs, a folder (its .dat files, and its .toml files without a .dat)\n"
    "or @LIST (a file of paths, one a line), or any of -j, -s, --shard, --timeout,\n"
    "--processes make a batch: N inputs at once (default: the core count) on\n"
    "threads of one process, or one process per input with --processes or\n"
    "--timeout; the files of each beside its\n"
    "input or in OUTDIR/STEM, one summary row per problem in SUMMARY.csv (default\n"
    "korvel-summary.csv, korvel-summary-K-of-N.csv with --shard, in OUTDIR or\n"
    "here); --shard K/N runs the K-th of every N inputs; --timeout SECONDS kills\n"
    "an input that runs longer (its row says timed out; default: no limit).\n"
    "SIGINT or SIGTERM stops every run and writes the summary (status 130 or 143).\n";

// The name the report header shows for the input: the input's stem when it
// is a plain name, else "input" (the run then goes through a working
// directory, see run_under_plain_name).
std::string work_stem(const fs::path& input) {
  const std::string stem = input.stem().string();
  const bool plain = !stem.empty() && stem.size() <= 200 &&
                     stem.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                            "0123456789._-") == std::string::npos;
  // NAMES.dat is the run-control file itself.
  return plain && stem != "NAMES" ? stem : "input";
}

// The engine's console lines, on `err` when the user asks for them or when
// the run could not start (they then say why).
void show_console(const RunOutcome& outcome, bool verbose, std::ostream& err) {
  if (verbose || outcome.status == RunStatus::no_files) err << outcome.console;
}

// Runs an input whose stem the report header cannot show under the plain
// name `work_name` in a private working directory, and copies its files out
// under `stem`; false, after a message, when that cannot be done.
bool run_under_plain_name(const fs::path& input, const std::string& work_name,
                          const fs::path& out_dir, const std::string& stem,
                          const CheckChoices& checks, RunOutcome& outcome, std::ostream& err) {
  WorkDirectory work;
  if (work.path().empty()) {
    err << "korvel: cannot prepare a working directory\n";
    return false;
  }
  outcome = run_engine(input.string(), work_name + ".dat", work.path().string(), checks);
  std::error_code ec;
  for (std::string_view ext : kRunExtensions) {
    const fs::path from = work.path() / (work_name + std::string(ext));
    const fs::path to = out_dir / (stem + std::string(ext));
    if (!fs::exists(from, ec)) continue;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      err << "korvel: cannot write " << to.string() << ": " << ec.message() << "\n";
      return false;
    }
  }
  return true;
}

// What a problem's outcome line says after its label.
std::string problem_end_text(const ProblemOutcome& p) {
  std::string text(end_words(p.end));
  if (p.end == ProblemEnd::closed) {
    text = "closed in " + std::to_string(p.iterations) +
           (p.iterations == 1 ? " iteration" : " iterations");
  }
  return p.restarted ? text + " (restarted from zero deflections)" : text;
}

// "; 1 warning", "; N warnings", or nothing when the report gives none.
std::string warnings_text(std::size_t n) {
  if (n == 0) return {};
  return "; " + std::to_string(n) + (n == 1 ? " warning" : " warnings");
}

// One line per problem: "problem N" or "stage N", the title in quotes (its
// unprintable characters shown as ?), how the problem ended and, when the
// results page found them, the numbers that decide the design (numbers[k]
// for the k-th problem), the embedment check, the largest bending
// utilisation, and the count of the problem's report warnings.
void write_problem_lines(const std::vector<ProblemOutcome>& problems,
                         const std::vector<pages::DesignNumbers>& numbers, std::ostream& out) {
  for (std::size_t k = 0; k < problems.size(); ++k) {
    const ProblemOutcome& p = problems[k];
    const std::string title = printable_title(p.title);
    out << "korvel: " << (p.stage ? "stage " : "problem ") << p.problem;
    if (!title.empty()) out << " \"" << title << "\"";
    out << ": " << problem_end_text(p);
    if (k < numbers.size()) out << pages::design_text(numbers[k]);
    out << pages::embedment_clause(p.embedment) << pages::section_clause(p.section)
        << warnings_text(p.warnings.size()) << "\n";
  }
}

// The number of analyses that did not close or exceeded the deflection limit.
int failed_analyses(const std::vector<ProblemOutcome>& problems) {
  int failed = 0;
  for (const ProblemOutcome& p : problems) {
    failed += p.end == ProblemEnd::not_closed || p.end == ProblemEnd::deflection_limit_exceeded;
  }
  return failed;
}

int report_outcome(const RunOutcome& outcome, const std::vector<pages::DesignNumbers>& numbers,
                   const fs::path& report, std::ostream& out, std::ostream& err) {
  write_problem_lines(outcome.problems, numbers, out);
  switch (outcome.status) {
    case RunStatus::completed:
      out << "korvel: report written to " << report.string() << "\n";
      if (const int failed = failed_analyses(outcome.problems); failed > 0) {
        err << "korvel: the run ended; " << failed << " of " << outcome.problems.size()
            << " analyses did not close or exceeded the deflection limit\n";
        return kExitNotClosed;
      }
      out << "korvel: run ended normally\n";
      return kExitDone;
    case RunStatus::input_error:
      out << "korvel: report written to " << report.string() << "\n";
      err << "korvel: the run stopped on an input error; the report says which\n";
      return kExitInputError;
    case RunStatus::stopped:
      out << "korvel: report written to " << report.string() << "\n";
      err << "korvel: the run was stopped with stop code " << outcome.stop_code << "\n";
      return kExitStopped;
    case RunStatus::no_files:
      err << "korvel: NAMES.dat does not name the input data file and the output report\n";
      return kExitSystem;
  }
  return kExitSystem;
}

// --- results page hook: the page, the CSV tables and the design numbers ---
struct PageChoice {
  bool with_page = true;  // --no-html turns the page off
  bool verbose = false;   // -v: the engine's console lines on standard error
};

// The design numbers of each problem for its outcome line.
std::vector<pages::DesignNumbers> write_page_after_run(const RunOutcome& outcome, const fs::path& out_dir,
                                              const std::string& stem, PageChoice choice,
                                              std::ostream& err) {
  std::vector<pages::DesignNumbers> numbers;
  if (outcome.status == RunStatus::no_files) return numbers;
  std::vector<pages::ProblemNotes> notes;
  std::vector<std::vector<std::string>> checks;
  std::vector<std::vector<double>> utilisation;
  for (const ProblemOutcome& p : outcome.problems) {
    notes.push_back({p.title, p.warnings, p.peak_station, p.peak_deflection, p.deflection_limit});
    checks.push_back(pages::embedment_lines(p.embedment));
    if (p.section.made) checks.back().push_back(pages::section_sentence(p.section));
    utilisation.push_back(p.section.utilisation);
  }
  pages::write_results_page(out_dir, stem, choice.with_page, numbers, err, notes,
                            {std::move(checks), std::move(utilisation)});
  return numbers;
}
// --- end of the results page hook ---

// The summary rows of one input, for the batch that ran it.
std::string summary_rows(const fs::path& input, const RunOutcome& outcome,
                         const std::vector<pages::DesignNumbers>& numbers) {
  std::string rows;
  append_summary_rows(input.string(), outcome.problems, numbers, rows);
  return rows;
}

// How the output folder came to be there.
enum class OutputFolder {
  created,  // made for this run: it holds no file of an earlier one
  existed,
  failed,
};

OutputFolder make_output_folder(const fs::path& out_dir) {
  std::error_code ec;
  if (fs::create_directory(out_dir, ec)) return OutputFolder::created;
  if (!ec && fs::is_directory(out_dir, ec)) return OutputFolder::existed;
  if (fs::create_directories(out_dir, ec)) return OutputFolder::created;
  return fs::is_directory(out_dir, ec) ? OutputFolder::existed : OutputFolder::failed;
}

// True, after a message, when a file the run writes would be `input` itself.
bool would_overwrite_input(const fs::path& input, const fs::path& out_dir,
                           const std::string& stem, std::ostream& err) {
  std::error_code ec;
  for (std::string_view ext : kRunExtensions) {
    const fs::path target = out_dir / (stem + std::string(ext));
    if (fs::exists(target, ec) && fs::equivalent(target, input, ec)) {
      err << "korvel: the run would overwrite its own input " << input.string()
          << "; give the input another extension or use -o\n";
      return true;
    }
  }
  return false;
}

// Runs one input. With `rows`, its summary rows go there for the batch that
// runs it; they name the input, or `row_name` when given (the named file a
// classic one was written from).
int run_input(const fs::path& input, const fs::path& out_dir, PageChoice page,
              const CheckChoices& checks, std::string* rows, std::ostream& out,
              std::ostream& err, const fs::path& row_name = {}) {
  std::error_code ec;
  if (!fs::is_regular_file(input, ec)) {
    err << "korvel: input file " << input.string() << " not found\n";
    return kExitUsage;
  }
  const OutputFolder folder = make_output_folder(out_dir);
  if (folder == OutputFolder::failed) {
    err << "korvel: cannot create the output folder " << out_dir.string() << "\n";
    return kExitSystem;
  }
  const std::string stem = input.stem().string();
  if (is_named_input(input)) {
    if (folder == OutputFolder::existed) remove_earlier_outputs(out_dir, stem, input);
    const fs::path dat = out_dir / (stem + ".dat");
    CheckChoices file_checks;
    if (!write_classic_of(input, dat, err, file_checks)) {
      if (rows != nullptr) append_input_row(input.string(), "input error", *rows);
      return kExitInputError;
    }
    return run_input(dat, out_dir, page, checks_over(checks, file_checks), rows, out, err, input);
  }
  // A folder made for this run holds neither the input nor earlier outputs.
  if (folder == OutputFolder::existed) {
    if (would_overwrite_input(input, out_dir, stem, err)) return kExitUsage;
    remove_earlier_outputs(out_dir, stem, input);
  }
  RunOutcome outcome;
  const std::string work_name = work_stem(input);
  if (work_name == stem) {
    outcome = run_engine(input.string(), stem + ".dat", out_dir.string(), checks);
  } else if (!run_under_plain_name(input, work_name, out_dir, stem, checks, outcome, err)) {
    return kExitSystem;
  }
  show_console(outcome, page.verbose, err);
  const std::vector<pages::DesignNumbers> numbers =
      write_page_after_run(outcome, out_dir, stem, page, err);
  const int status = report_outcome(outcome, numbers, out_dir / (stem + ".out"), out, err);
  if (rows != nullptr) *rows += summary_rows(row_name.empty() ? input : row_name, outcome, numbers);
  return status;
}

// Runs one input for a batch that runs it in a process of its own: its
// summary rows go to `rows_file`.
int run_input_for_batch(const fs::path& input, const fs::path& out_dir, PageChoice page,
                        const CheckChoices& checks, const fs::path& rows_file, std::ostream& out,
                        std::ostream& err) {
  std::string rows;
  const int status = run_input(input, out_dir, page, checks, &rows, out, err);
  std::ofstream file(rows_file);
  file.write(rows.data(), static_cast<std::streamsize>(rows.size()));
  if (file.flush()) return status;
  err << "korvel: cannot write " << rows_file.string() << "\n";
  return kExitSystem;
}

// What the command line asks for.
struct Arguments {
  std::vector<std::string_view> inputs;  // files, folders, @LIST
  fs::path out_dir;                      // -o
  PageChoice page;                       // --no-html
  std::optional<int> workers;            // -j
  fs::path summary;                      // -s
  std::optional<Shard> shard;            // --shard
  std::optional<int> timeout;            // --timeout, in seconds
  fs::path summary_rows;                 // --summary-rows: the batch's own, for one input
  std::vector<std::string> sets;         // --set KEY=V1,V2,...: a sweep of a named input
  CheckChoices checks;                   // --passive-factor, --moment-capacity, --section-strength
  std::vector<std::string> check_args;   // those options as given, for the runs of a batch
  bool processes = false;                // --processes: a batch runs a process per input
};

// A finite number greater than 0, read whole: a factor, a capacity, a
// section modulus or a yield stress.
std::optional<double> parse_above_zero(std::string_view text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) ||
      !(value > 0)) {
    return std::nullopt;
  }
  return value;
}

// A cross section's moment capacity: "K:M" (--moment-capacity) or "K:S:FY"
// (--section-strength, M = S*FY), K a cross section from 1 to the most the
// engine holds; into `checks`. False for text that is not one.
bool parse_capacity(std::string_view text, bool strength, CheckChoices& checks) {
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return false;
  const std::optional<int> k = parse_positive(text.substr(0, colon));
  std::string_view rest = text.substr(colon + 1);
  std::optional<double> m;
  if (strength) {
    const std::size_t second = rest.find(':');
    if (second == std::string_view::npos) return false;
    const std::optional<double> s = parse_above_zero(rest.substr(0, second));
    const std::optional<double> fy = parse_above_zero(rest.substr(second + 1));
    if (s && fy && std::isfinite(*s * *fy)) m = *s * *fy;
  } else {
    m = parse_above_zero(rest);
  }
  if (!k || *k > KORVEL_MAX_CROSS_SECTIONS || !m) return false;
  if (checks.moment_capacities.size() < static_cast<std::size_t>(*k)) {
    checks.moment_capacities.resize(static_cast<std::size_t>(*k), 0.0);
  }
  checks.moment_capacities[static_cast<std::size_t>(*k - 1)] = *m;
  return true;
}

// The options of the checks beside each analysis, with their value
// args[i + 1]: true, with `a` set, when args[i] is one and its value is
// good.
bool parse_check_option(std::span<const std::string_view> args, std::size_t i, Arguments& a) {
  if (i + 1 >= args.size()) return false;
  const std::string_view arg = args[i], value = args[i + 1];
  bool good = false;
  if (arg == "--passive-factor") {
    const std::optional<double> f = parse_above_zero(value);
    if (f) a.checks.passive_factor = *f, a.checks.passive_factor_given = true;
    good = f.has_value();
  } else if (arg == "--moment-capacity" || arg == "--section-strength") {
    good = parse_capacity(value, arg == "--section-strength", a.checks);
  }
  if (good) {
    a.check_args.emplace_back(arg);
    a.check_args.emplace_back(value);
  }
  return good;
}

// The check options of a job's own input (a variant of a sweep).
CheckChoices job_checks(const Job& job) {
  Arguments file;
  const std::vector<std::string_view> args(job.check_args.begin(), job.check_args.end());
  for (std::size_t i = 0; i + 1 < args.size(); i += 2) parse_check_option(args, i, file);
  return file.checks;
}

// Reads the options and inputs; false, after the reason and the usage on
// `err`, for an argument the tool does not take.
bool parse_arguments(std::span<const std::string_view> args, Arguments& a, std::ostream& err) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string_view arg = args[i];
    const bool valued = i + 1 < args.size();
    if (arg == "--no-html") {
      a.page.with_page = false;
    } else if (arg == "-v" || arg == "--verbose") {
      a.page.verbose = true;
    } else if (arg == "--processes") {
      a.processes = true;
    } else if (!arg.starts_with("-")) {
      a.inputs.push_back(arg);
    } else if (valued && arg == "-o") {
      a.out_dir = fs::path(args[++i]);
    } else if (valued && arg == "-s") {
      a.summary = fs::path(args[++i]);
    } else if (valued && arg == "--set") {
      a.sets.emplace_back(args[++i]);
    } else if (valued && arg == "--summary-rows") {
      a.summary_rows = fs::path(args[++i]);
    } else if (valued && arg == "-j" && (a.workers = parse_positive(args[i + 1]))) {
      ++i;
    } else if (valued && arg == "--shard" && (a.shard = parse_shard(args[i + 1]))) {
      ++i;
    } else if (valued && arg == "--timeout" && (a.timeout = parse_positive(args[i + 1]))) {
      ++i;
    } else if (parse_check_option(args, i, a)) {
      ++i;
    } else {
      err << "korvel: unexpected argument " << arg << "\n" << kHelp;
      return false;
    }
  }
  return true;
}

// Several inputs, a folder, a list file or a batch option make a batch.
bool is_batch(const Arguments& a) {
  std::error_code ec;
  return a.inputs.size() > 1 || a.inputs[0].starts_with("@") ||
         fs::is_directory(a.inputs[0], ec) || a.workers || a.shard || a.timeout ||
         !a.summary.empty() || a.processes;
}

fs::path default_summary(const Arguments& a) {
  const std::string name =
      a.shard ? "korvel-summary-" + std::to_string(a.shard->k) + "-of-" +
                    std::to_string(a.shard->n) + ".csv"
              : "korvel-summary.csv";
  return a.out_dir.empty() ? fs::path(name) : a.out_dir / name;
}

int run_jobs(const Arguments& a, const std::vector<Job>& jobs, const fs::path& summary,
             std::ostream& out, std::ostream& err);

int run_batch_of(const Arguments& a, std::ostream& out, std::ostream& err) {
  if (!a.summary_rows.empty()) {
    err << "korvel: --summary-rows takes one input and no batch option\n";
    return kExitUsage;
  }
  std::vector<std::string> inputs;
  for (std::string_view arg : a.inputs) {
    if (!add_inputs(arg, inputs, err)) return kExitUsage;
  }
  const std::vector<Job> jobs = job_list(inputs, a.out_dir);
  if (jobs.empty()) {
    err << "korvel: no input data file to analyse\n";
    return kExitUsage;
  }
  return run_jobs(a, jobs, a.summary.empty() ? default_summary(a) : a.summary, out, err);
}

// A sweep of a named input: each variant's classic file in its own folder
// of OUTDIR (default: the input's folder STEM beside it), run as a batch;
// the summary gets a column per swept key. Returns nothing when the input
// has no sweep.
std::optional<int> run_sweep(const Arguments& a, std::ostream& out, std::ostream& err) {
  const fs::path input(a.inputs[0]);
  std::vector<Job> jobs;
  named::Sweep sweep;
  if (!prepare_sweep(input, a.sets, a.out_dir, sweep, jobs, err)) return kExitInputError;
  if (jobs.empty()) return std::nullopt;
  const fs::path summary = a.summary.empty() ? jobs[0].out_dir.parent_path() / "korvel-summary.csv"
                                             : a.summary;
  const int status = run_jobs(a, jobs, summary, out, err);
  if (!add_sweep_columns(summary, sweep, jobs)) {
    err << "korvel: cannot write " << summary.string() << "\n";
    return kExitSystem;
  }
  return status;
}

int run_jobs(const Arguments& a, const std::vector<Job>& jobs, const fs::path& summary,
             std::ostream& out, std::ostream& err) {
  BatchOptions o;
  o.program = "/proc/self/exe";
  o.jobs = share_of(jobs, a.shard.value_or(Shard{}));
  o.summary = summary;
  o.with_page = a.page.with_page;
  o.check_args = a.check_args;
  o.verbose = a.page.verbose;
  o.workers = static_cast<unsigned>(a.workers.value_or(0));
  if (o.workers == 0) o.workers = std::max(1u, std::thread::hardware_concurrency());
  o.timeout = std::chrono::seconds(a.timeout.value_or(0));
  o.progress = &out == &std::cout && isatty(STDOUT_FILENO) == 1;
  if (!a.processes) {
    o.in_process = [page = a.page, checks = a.checks](const Job& job, std::string& rows,
                                                      std::ostream& messages) {
      std::ostream nowhere(nullptr);
      return run_input(job.input, job.out_dir, page, checks_over(checks, job_checks(job)), &rows,
                       nowhere, messages);
    };
  }
  return run_batch(o, out, err);
}

}  // namespace

int main(std::span<const std::string_view> args, std::ostream& out, std::ostream& err) {
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    out << kHelp;
    return kExitDone;
  }
  if (args.size() == 1 && args[0] == "--version") {
    out << "korvel " << korvel_version() << "\n";
    return kExitDone;
  }
  if (!args.empty() && args[0] == "convert") return convert_files(args.subspan(1), out, err);
  if (args.size() == 1 && args[0] == "schema") {
    out << named::json_schema();
    return kExitDone;
  }
  if (!args.empty() && args[0] == "--names" &&
      (args.size() == 1 || (args.size() == 2 && (args[1] == "-v" || args[1] == "--verbose")))) {
    const RunOutcome outcome = run_engine_from_names();
    show_console(outcome, args.size() == 2, err);
    return report_outcome(outcome, {}, outcome.report, out, err);
  }
  Arguments a;
  if (!parse_arguments(args, a, err)) return kExitUsage;
  if (a.inputs.empty()) {
    err << kHelp;
    return kExitUsage;
  }
  if (a.inputs.size() == 1 && is_named_input(a.inputs[0]) && a.summary_rows.empty()) {
    if (const std::optional<int> status = run_sweep(a, out, err)) return *status;
  } else if (!a.sets.empty()) {
    err << "korvel: --set sweeps one named input (.toml)\n";
    return kExitUsage;
  }
  if (is_batch(a)) return run_batch_of(a, out, err);
  const fs::path input(a.inputs[0]);
  const fs::path out_dir = !a.out_dir.empty()          ? a.out_dir
                           : input.has_parent_path() ? input.parent_path()
                                                     : fs::path(".");
  if (!a.summary_rows.empty()) {
    return run_input_for_batch(input, out_dir, a.page, a.checks, a.summary_rows, out, err);
  }
  return run_input(input, out_dir, a.page, a.checks, nullptr, out, err);
}

}  // namespace korvel::cli
