#include "batch_run.h"

#include <fcntl.h>
#include <malloc.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <sstream>
#include <system_error>
#include <thread>

#include "cli.h"
#include "output_files.h"
#include "process_memory.h"
#include "summary_csv.h"
#include "work_directory.h"

extern char** environ;

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// How one job ended.
struct JobEnd {
  int status = kExitDone;  // the tool's exit status, or the batch's own for a job it ended
  const char* why = "";    // for a job that gave no rows: the summary's outcome cell
  bool told = false;       // the tool ran to its exit: its rows stand and its messages say why
};

// The statuses of the jobs an interrupt ended or kept from starting; never
// an exit status, as the batch's own (128 + the signal) replaces them.
constexpr int kStatusInterrupted = -1;
constexpr int kStatusNotReached = -2;

constexpr JobEnd kMissing = {kExitUsage, "input file not found", false};
constexpr JobEnd kDangling = {kExitUsage, "skipped: a symbolic link to nothing", false};
constexpr JobEnd kNotRegular = {kExitUsage, "skipped: not a regular file", false};
constexpr JobEnd kUnreadable = {kExitUsage, "skipped: cannot be read", false};
constexpr JobEnd kNotStarted = {kExitSystem, "not started", false};
constexpr JobEnd kCrashed = {kExitSystem, "crashed", false};
constexpr JobEnd kTimedOut = {kExitTimedOut, "timed out", false};
constexpr JobEnd kInterrupted = {kStatusInterrupted, "interrupted", false};
constexpr JobEnd kNotReached = {kStatusNotReached, "not started", false};

fs::path rows_file(const fs::path& temp, std::size_t i) {
  return temp / ("rows-" + std::to_string(i) + ".csv");
}

fs::path messages_file(const fs::path& temp, std::size_t i) {
  return temp / ("messages-" + std::to_string(i) + ".txt");
}

// The folder a job's TMPDIR names: its working directory goes there.
fs::path work_folder(const fs::path& temp, std::size_t i) {
  return temp / ("work-" + std::to_string(i));
}

std::string text_of(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Why an input cannot run, or null when it can: told from its file status
// alone, never by opening it (opening a FIFO blocks until a writer comes).
const JobEnd* refusal(const std::string& input) {
  struct stat target {};
  if (stat(input.c_str(), &target) != 0) {
    struct stat link {};
    const bool dangling = lstat(input.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    return dangling ? &kDangling : &kMissing;
  }
  if (!S_ISREG(target.st_mode)) return &kNotRegular;
  if (access(input.c_str(), R_OK) != 0) return &kUnreadable;
  return nullptr;
}

// The signals the batch takes itself: an interrupt, a termination request,
// and a job's end.
sigset_t batch_signals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGCHLD);
  return set;
}

// Holds the batch's signals blocked while it lives, so that the batch waits
// for them (sigtimedwait) instead of being ended by them, and restores the
// mask it found. A second interrupt, still pending then, ends the process
// as it would have ended it without the batch.
class SignalsHeld {
 public:
  SignalsHeld() {
    const sigset_t set = batch_signals();
    pthread_sigmask(SIG_BLOCK, &set, &previous_);
  }
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t previous_;
};

// The environment of a job: the batch's own, TMPDIR set to `tmp`.
std::vector<std::string> job_environment(const fs::path& tmp) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    if (!std::string_view(*e).starts_with("TMPDIR=")) env.emplace_back(*e);
  }
  env.push_back("TMPDIR=" + tmp.string());
  return env;
}

std::vector<char*> pointers_to(std::vector<std::string>& texts) {
  std::vector<char*> pointers;
  for (std::string& t : texts) pointers.push_back(t.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Starts the tool on one job in a process group of its own, with the
// signal mask and the interrupt actions of a fresh process, its standard
// input empty, its standard output discarded and its messages to a file;
// -1 when it cannot be started.
pid_t start_job(const BatchOptions& o, std::size_t i, const fs::path& temp) {
  const Job& job = o.jobs[i];
  std::vector<std::string> args = {o.program.string(), job.input, "-o", job.out_dir.string()};
  if (!o.with_page) args.push_back("--no-html");
  if (o.verbose) args.push_back("-v");
  args.insert(args.end(), job.check_args.begin(), job.check_args.end());
  args.insert(args.end(), o.check_args.begin(), o.check_args.end());
  args.push_back("--summary-rows");
  args.push_back(rows_file(temp, i).string());
  std::error_code ec;
  if (!fs::create_directory(work_folder(temp, i), ec)) return -1;
  std::vector<std::string> env = job_environment(work_folder(temp, i));
  std::vector<char*> argv = pointers_to(args), envp = pointers_to(env);
  const std::string messages = messages_file(temp, i).string();
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, messages.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  const sigset_t defaults = batch_signals();
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setpgroup(&attributes, 0);
  posix_spawnattr_setflags(&attributes,
                           POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &files, &attributes, argv.data(), envp.data()) != 0) pid = -1;
  posix_spawnattr_destroy(&attributes);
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

// Takes the progress bar off the line.
void clear_progress(const BatchOptions& o, std::size_t done, std::ostream& out) {
  if (o.progress) {
    out << "\r" << std::string(progress_bar(done, done).size(), ' ') << "\r" << std::flush;
  }
}

// A job that runs.
struct Child {
  std::size_t job = 0;
  Clock::time_point deadline = Clock::time_point::max();  // when it is killed
  bool killed = false;                                    // it ran past the deadline
};

using Running = std::map<pid_t, Child>;  // process id -> job

// The state of the jobs while the batch runs.
struct Jobs {
  std::vector<JobEnd> ends;
  Running running;
  std::size_t next = 0;  // the first job not yet started
  std::size_t done = 0;  // jobs ended, refused or not started
};

// Keeps how a job ended and removes its working folder.
void close_job(Jobs& j, Running::iterator it, const JobEnd& end, const fs::path& temp) {
  j.ends[it->second.job] = end;
  std::error_code ec;
  fs::remove_all(work_folder(temp, it->second.job), ec);
  j.running.erase(it);
  ++j.done;
}

// Starts jobs while a worker is free; a job that cannot start ends at once.
void start_jobs(const BatchOptions& o, Jobs& j, const fs::path& temp) {
  while (j.next < o.jobs.size() && j.running.size() < o.workers) {
    const std::size_t i = j.next++;
    const JobEnd* refused = refusal(o.jobs[i].input);
    if (refused == nullptr) {
      remove_earlier_outputs(o.jobs[i].out_dir, fs::path(o.jobs[i].input).stem().string(),
                             o.jobs[i].input);
    }
    const pid_t pid = refused == nullptr ? start_job(o, i, temp) : -1;
    if (pid > 0) {
      const bool limited = o.timeout.count() > 0;
      j.running[pid] = {i, limited ? Clock::now() + o.timeout : Clock::time_point::max(), false};
      continue;
    }
    std::error_code ec;
    fs::remove_all(work_folder(temp, i), ec);
    j.ends[i] = refused != nullptr ? *refused : kNotStarted;
    ++j.done;
  }
}

// Collects the jobs that ended; when none is left to wait for although some
// were running, those count as crashed.
void reap_jobs(Jobs& j, const fs::path& temp) {
  while (!j.running.empty()) {
    int wait_status = 0;
    const pid_t pid = waitpid(-1, &wait_status, WNOHANG);
    if (pid == 0 || (pid < 0 && errno == EINTR)) return;
    if (pid < 0) {
      while (!j.running.empty()) close_job(j, j.running.begin(), kCrashed, temp);
      return;
    }
    const auto it = j.running.find(pid);
    if (it == j.running.end()) continue;
    close_job(j, it, it->second.killed ? kTimedOut : end_of(wait_status), temp);
  }
}

// Kills, with its whole process group, every job past its deadline.
void kill_overdue(Running& running) {
  const Clock::time_point now = Clock::now();
  for (auto& [pid, child] : running) {
    if (child.killed || now < child.deadline) continue;
    kill(-pid, SIGKILL);
    child.killed = true;
  }
}

// Waits until a job ends, a deadline passes or an interrupt comes (at most
// `longest`, so that a lost signal delays nothing for long); returns the
// interrupt's signal, else 0.
int wait_for_event(const Running& running,
                   Clock::duration longest = std::chrono::seconds(1)) {
  Clock::time_point until = Clock::now() + longest;
  for (const auto& [pid, child] : running) {
    if (!child.killed) until = std::min(until, child.deadline);
  }
  const auto left = std::max(Clock::duration::zero(), until - Clock::now());
  const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(left).count();
  const timespec wait{static_cast<time_t>(ns / 1000000000), static_cast<long>(ns % 1000000000)};
  const sigset_t set = batch_signals();
  const int signal = sigtimedwait(&set, nullptr, &wait);
  return signal == SIGINT || signal == SIGTERM ? signal : 0;
}

// After an interrupt: kills every running job with its process group and
// collects it (a job that had ended by itself keeps how it ended, one
// already killed for its deadline stays timed out), and leaves the jobs not
// started so.
void stop_jobs(const BatchOptions& o, Jobs& j, const fs::path& temp) {
  for (const auto& [pid, child] : j.running) kill(-pid, SIGKILL);
  while (!j.running.empty()) {
    const auto it = j.running.begin();
    int wait_status = 0;
    pid_t collected = -1;
    while ((collected = waitpid(it->first, &wait_status, 0)) < 0 && errno == EINTR) {
    }
    const bool exited = collected > 0 && WIFEXITED(wait_status);
    close_job(j, it,
              it->second.killed ? kTimedOut : exited ? end_of(wait_status) : kInterrupted, temp);
  }
  for (; j.next < o.jobs.size(); ++j.next, ++j.done) j.ends[j.next] = kNotReached;
}

// Runs the jobs, at most o.workers at once, and tells how each ended;
// `interrupt` is the signal that stopped the batch, or 0.
std::vector<JobEnd> run_jobs(const BatchOptions& o, const fs::path& temp, std::ostream& out,
                             int& interrupt) {
  Jobs j;
  j.ends.resize(o.jobs.size());
  show_progress(o, j.done, out);
  while (j.done < o.jobs.size()) {
    start_jobs(o, j, temp);
    show_progress(o, j.done, out);
    if (j.running.empty()) continue;
    interrupt = wait_for_event(j.running);
    reap_jobs(j, temp);
    kill_overdue(j.running);
    if (interrupt != 0) stop_jobs(o, j, temp);
  }
  clear_progress(o, j.done, out);
  return j.ends;
}

// What a job leaves for the summary and the messages: its rows and its
// messages (the standard error of a process, the messages stream of a run
// on a thread).
struct JobTexts {
  std::string rows;
  std::string messages;
};

// One job on a thread of the batch. The earlier outputs of its input are
// removed by the run itself, as a single run removes them.
JobEnd run_on_thread(const BatchOptions& o, std::size_t i, JobTexts& texts) {
  const Job& job = o.jobs[i];
  if (const JobEnd* refused = refusal(job.input)) return *refused;
  std::ostringstream messages;
  JobEnd end = kCrashed;
  try {
    end = {o.in_process(job, texts.rows, messages), "no analysis", true};
  } catch (...) {
    messages << "korvel: the run failed inside the batch\n";
  }
  texts.messages = std::move(messages).str();
  return end;
}

// Whether SIGINT or SIGTERM has come: its signal, else 0.
int pending_interrupt() {
  return wait_for_event({}, Clock::duration::zero());
}

// Runs the jobs on o.workers threads of this process and tells how each
// ended; an interrupt lets the running jobs end and starts no other. The
// batch's thread wakes when the last job ends, and every 50 ms before that
// to draw the progress and look for an interrupt.
std::vector<JobEnd> run_jobs_on_threads(const BatchOptions& o, std::vector<JobTexts>& texts,
                                        std::ostream& out, int& interrupt) {
  keep_freed_memory();
  std::vector<JobEnd> ends(o.jobs.size(), kNotReached);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> stop{false};
  std::size_t done = 0;  // guarded by `m`
  std::mutex m;
  std::condition_variable all_done;
  const auto work = [&] {
    for (std::size_t i = next++; !stop && i < o.jobs.size(); i = next++) {
      ends[i] = run_on_thread(o, i, texts[i]);
      const std::lock_guard lock(m);
      if (++done == o.jobs.size()) all_done.notify_one();
    }
  };
  std::vector<std::thread> pool;
  for (std::size_t w = 0; w < std::min<std::size_t>(o.workers, o.jobs.size()); ++w) {
    pool.emplace_back(work);
  }
  std::unique_lock lock(m);
  while (done < o.jobs.size() && interrupt == 0) {
    show_progress(o, done, out);
    all_done.wait_for(lock, std::chrono::milliseconds(50), [&] { return done == o.jobs.size(); });
    lock.unlock();
    interrupt = pending_interrupt();
    lock.lock();
  }
  const std::size_t ended = done;
  lock.unlock();
  stop = interrupt != 0;
  for (std::thread& t : pool) t.join();
  clear_progress(o, ended, out);
  return ends;
}

// The rows and messages the processes of the jobs left in their files.
std::vector<JobTexts> texts_of_processes(const BatchOptions& o, const std::vector<JobEnd>& ends,
                                         const fs::path& temp) {
  std::vector<JobTexts> texts(o.jobs.size());
  for (std::size_t i = 0; i < o.jobs.size(); ++i) {
    if (ends[i].told) texts[i].rows = text_of(rows_file(temp, i));
    texts[i].messages = text_of(messages_file(temp, i));
  }
  return texts;
}

// The summary: the header, then each job's rows, or its one row saying why
// it gave none.
std::string summary_text(const BatchOptions& o, const std::vector<JobEnd>& ends,
                         const std::vector<JobTexts>& texts) {
  std::string text = summary_header();
  for (std::size_t i = 0; i < o.jobs.size(); ++i) {
    const std::string& rows = texts[i].rows;
    if (rows.empty()) {
      append_input_row(o.jobs[i].input, ends[i].why, text);
    } else {
      text += rows;
    }
  }
  return text;
}

// The tool's own messages of each job (the lines that start "korvel: ";
// with `verbose` also the engine's console lines), every line with its
// input named; and why the batch ended a job the tool did not end.
void relay_messages(const BatchOptions& o, const std::vector<JobEnd>& ends,
                    const std::vector<JobTexts>& texts, std::ostream& err) {
  constexpr std::string_view kPrefix = "korvel: ";
  for (std::size_t i = 0; i < o.jobs.size(); ++i) {
    std::istringstream messages(texts[i].messages);
    std::string line;
    while (std::getline(messages, line)) {
      if (line.starts_with(kPrefix)) {
        err << kPrefix << o.jobs[i].input << ": " << line.substr(kPrefix.size()) << "\n";
      } else if (o.verbose) {
        err << kPrefix << o.jobs[i].input << ":" << line << "\n";
      }
    }
    if (!ends[i].told && ends[i].status != kStatusNotReached) {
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
  constexpr std::array<Way, 9> kWays = {{
      {kExitDone, "ended normally"},
      {kExitNotClosed, "with an analysis that did not close"},
      {kExitInputError, "stopped on an input error"},
      {kExitStopped, "stopped by a stop code"},
      {kExitUsage, "not found or refused"},
      {kExitSystem, "not run or not written"},
      {kExitTimedOut, "timed out"},
      {kStatusInterrupted, "interrupted"},
      {kStatusNotReached, "not started"},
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
  const auto rank = [](int s) {
    return s == kExitDone ? 0 : s == kExitNotClosed ? 1 : s == kExitTimedOut ? 2 : 2 + s;
  };
  return rank(a) >= rank(b) ? a : b;
}

std::string progress_bar(std::size_t done, std::size_t total) {
  constexpr std::size_t kWidth = 30;
  const std::size_t filled = total == 0 ? kWidth : done * kWidth / total;
  return "korvel: [" + std::string(filled, '#') + std::string(kWidth - filled, ' ') + "] " +
         std::to_string(done) + "/" + std::to_string(total) + " inputs";
}

// Runs the jobs each in a process of its own; how each ended, and what each
// left for the summary and the messages.
std::vector<JobEnd> run_jobs_in_processes(const BatchOptions& o, std::vector<JobTexts>& texts,
                                          std::ostream& out, std::ostream& err, int& interrupt) {
  WorkDirectory temp;
  if (temp.path().empty()) {
    err << "korvel: cannot prepare a working directory\n";
    return {};
  }
  std::vector<JobEnd> ends = run_jobs(o, temp.path(), out, interrupt);
  texts = texts_of_processes(o, ends, temp.path());
  return ends;
}

int run_batch(const BatchOptions& options, std::ostream& out, std::ostream& err) {
  const SignalsHeld signals;  // outlives the temporary folder, so that its removal is not cut short
  int interrupt = 0;
  const bool threads = options.in_process && options.timeout.count() == 0;
  std::vector<JobTexts> texts(options.jobs.size());
  const std::vector<JobEnd> ends =
      threads ? run_jobs_on_threads(options, texts, out, interrupt)
              : run_jobs_in_processes(options, texts, out, err, interrupt);
  if (ends.size() != options.jobs.size()) return kExitSystem;
  relay_messages(options, ends, texts, err);
  int status = kExitDone;
  for (const JobEnd& e : ends) status = worse_status(status, e.status);
  if (interrupt != 0) {
    err << "korvel: the batch was interrupted (" << (interrupt == SIGINT ? "SIGINT" : "SIGTERM")
        << "); its runs were stopped\n";
    status = 128 + interrupt;
  }
  out << "korvel: " << count_line(ends) << "\n";
  if (!write_summary(options.summary, summary_text(options, ends, texts))) {
    err << "korvel: cannot write the summary " << options.summary.string() << "\n";
    return interrupt != 0 ? status : kExitSystem;
  }
  out << "korvel: summary written to " << options.summary.string() << "\n";
  return status;
}

}  // namespace korvel::cli
