#include "batch_run.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <system_error>

#include "cli.h"
#include "summary_csv.h"
#include "work_directory.h"

extern char** environ;

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {

// How one job ended.
struct JobEnd {
  int status = kExitDone;  // the tool's exit status, or the batch's own for a job not run
  const char* why = "";    // for a job that gave no rows: the summary's outcome cell
  bool told = false;       // the tool said why in its messages; else the batch says it
};

constexpr JobEnd kMissing = {kExitUsage, "input file not found", false};
constexpr JobEnd kNotStarted = {kExitSystem, "not started", false};
constexpr JobEnd kCrashed = {kExitSystem, "crashed", false};

fs::path rows_file(const fs::path& temp, std::size_t i) {
  return temp / ("rows-" + std::to_string(i) + ".csv");
}

fs::path messages_file(const fs::path& temp, std::size_t i) {
  return temp / ("messages-" + std::to_string(i) + ".txt");
}

std::string text_of(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Starts the tool on one job, its standard output discarded and its
// messages to a file; -1 when it cannot be started.
pid_t start_job(const BatchOptions& o, std::size_t i, const fs::path& temp) {
  const Job& job = o.jobs[i];
  std::vector<std::string> args = {o.program.string(), job.input, "-o", job.out_dir.string()};
  if (!o.with_page) args.push_back("--no-html");
  args.push_back("--summary-rows");
  args.push_back(rows_file(temp, i).string());
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string messages = messages_file(temp, i).string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&files);
  return pid;
}

JobEnd end_of(int wait_status) {
  if (WIFEXITED(wait_status)) return {WEXITSTATUS(wait_status), "no analysis", true};
  return kCrashed;
}

void show_progress(const BatchOptions& o, std::size_t done, std::ostream& out) {
  if (o.progress) out << "\r" << progress_bar(done, o.jobs.size()) << std::flush;
}

using Running = std::map<pid_t, std::size_t>;  // process id -> job

// Waits for a running job to end and keeps how it ended; returns how many
// jobs ended: 0 or 1, or all that were running when none is left to wait for.
std::size_t wait_for_one(Running& running, std::vector<JobEnd>& ends) {
  if (running.empty()) return 0;
  int wait_status = 0;
  const pid_t pid = waitpid(-1, &wait_status, 0);
  if (pid < 0 && errno == EINTR) return 0;
  if (pid < 0) {
    for (const auto& [lost, i] : running) ends[i] = kCrashed;
    const std::size_t lost = running.size();
    running.clear();
    return lost;
  }
  const auto it = running.find(pid);
  if (it == running.end()) return 0;
  ends[it->second] = end_of(wait_status);
  running.erase(it);
  return 1;
}

// Runs the jobs, at most o.workers at once, and tells how each ended.
std::vector<JobEnd> run_jobs(const BatchOptions& o, const fs::path& temp, std::ostream& out) {
  std::vector<JobEnd> ends(o.jobs.size());
  Running running;
  std::size_t next = 0, done = 0;
  show_progress(o, done, out);
  while (done < o.jobs.size()) {
    while (next < o.jobs.size() && running.size() < o.workers) {
      const std::size_t i = next++;
      std::error_code ec;
      const bool found = fs::is_regular_file(o.jobs[i].input, ec);
      const pid_t pid = found ? start_job(o, i, temp) : -1;
      if (pid > 0) {
        running[pid] = i;
        continue;
      }
      ends[i] = found ? kNotStarted : kMissing;
      show_progress(o, ++done, out);
    }
    if (const std::size_t ended = wait_for_one(running, ends); ended > 0) {
      done += ended;
      show_progress(o, done, out);
    }
  }
  if (o.progress) {
    out << "\r" << std::string(progress_bar(done, done).size(), ' ') << "\r" << std::flush;
  }
  return ends;
}

// The summary: the header, then each job's rows, or its one row saying why
// it gave none.
std::string summary_text(const BatchOptions& o, const std::vector<JobEnd>& ends,
                         const fs::path& temp) {
  std::string text = summary_header();
  for (std::size_t i = 0; i < o.jobs.size(); ++i) {
    const std::string rows = text_of(rows_file(temp, i));
    if (rows.empty()) {
      append_input_row(o.jobs[i].input, ends[i].why, text);
    } else {
      text += rows;
    }
  }
  return text;
}

// The tool's own messages of each job (the lines that start "korvel: ",
// not the engine's console lines, which the report holds), every line with
// its input named; and why the batch ended a job the tool did not end.
void relay_messages(const BatchOptions& o, const std::vector<JobEnd>& ends, const fs::path& temp,
                    std::ostream& err) {
  constexpr std::string_view kPrefix = "korvel: ";
  for (std::size_t i = 0; i < o.jobs.size(); ++i) {
    std::istringstream messages(text_of(messages_file(temp, i)));
    std::string line;
    while (std::getline(messages, line)) {
      if (line.starts_with(kPrefix)) {
        err << kPrefix << o.jobs[i].input << ": " << line.substr(kPrefix.size()) << "\n";
      }
    }
    if (!ends[i].told) {
      err << kPrefix << o.jobs[i].input << ": " << ends[i].why << "\n";
    }
  }
}

// "N inputs: a ended normally, b ..." with the count of each way an input
// can end, those with none left out.
std::string count_line(const std::vector<JobEnd>& ends) {
  struct Way {
    int status;
    const char* words;
  };
  constexpr std::array<Way, 6> kWays = {{
      {kExitDone, "ended normally"},
      {kExitNotClosed, "with an analysis that did not close"},
      {kExitInputError, "stopped on an input error"},
      {kExitStopped, "stopped by a stop code"},
      {kExitUsage, "not found or refused"},
      {kExitSystem, "not run or not written"},
  }};
  std::string line = std::to_string(ends.size()) + (ends.size() == 1 ? " input" : " inputs");
  const char* separator = ": ";
  for (const Way& w : kWays) {
    std::size_t n = 0;
    for (const JobEnd& e : ends) n += e.status == w.status;
    if (n == 0) continue;
    line += separator + std::to_string(n) + " " + w.words;
    separator = ", ";
  }
  return line;
}

bool write_summary(const fs::path& path, const std::string& text) {
  std::error_code ec;
  if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
  std::ofstream file(path);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(file.flush());
}

}  // namespace

int worse_status(int a, int b) {
  const auto rank = [](int s) { return s == kExitDone ? 0 : s == kExitNotClosed ? 1 : 1 + s; };
  return rank(a) >= rank(b) ? a : b;
}

std::string progress_bar(std::size_t done, std::size_t total) {
  constexpr std::size_t kWidth = 30;
  const std::size_t filled = total == 0 ? kWidth : done * kWidth / total;
  return "korvel: [" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " +
         std::to_string(done) + "/" + std::to_string(total) + " inputs";
}

int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  WorkDirectory temp;
  if (temp.path().empty()) {
    err << "korvel: cannot prepare a working directory\n";
    return kExitSystem;
  }
  const std::vector<JobEnd> ends = run_jobs(options, temp.path(), out);
  relay_messages(options, ends, temp.path(), err);
  int status = kExitDone;
  for (const JobEnd& e : ends) status = worse_status(status, e.status);
  out << "korvel: " << count_line(ends) << "\n";
  if (!write_summary(options.summary, summary_text(options, ends, temp.path()))) {
    err << "korvel: cannot write the summary " << options.summary.string() << "\n";
    return kExitSystem;
  }
  out << "korvel: summary written to " << options.summary.string() << "\n";
  return status;
}

}  // namespace korvel::cli
