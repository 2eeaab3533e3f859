// The in-memory interface of korvel.h: a run on a state of its own, its
// input given as text or a path, its files in the caller's folder or none,
// its outcome kept in the result with the console lines.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <locale>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>

#include "api/result.h"
#include "engine/clock.h"
#include "engine/decimal_parsing.h"
#include "engine/entry.h"
#include "engine/free_format.h"
#include "engine/run_names.h"
#include "engine/shortest_text.h"
#include "korvel/korvel.h"

using korvel::RunOutcome;
using korvel::RunStatus;

namespace {

// A run given the console and the clock.
using Run = std::function<RunOutcome(std::ostream& console, const korvel::Clock& clock)>;

// The folder as a prefix of the file paths: "" or a path ending in '/'.
std::string folder_prefix(const char* folder) {
  std::string prefix(folder);
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  return prefix;
}

// Runs `run` and keeps its outcome and console lines in a new result; the
// report header shows the options' fixed time or the local time of the
// call. Null only when memory runs out.
korvel_result* new_result(const korvel_options* options, bool files, const Run& run) {
  const korvel_options o = options != nullptr ? *options : korvel_options KORVEL_OPTIONS_INIT;
  try {
    auto* result = new korvel_result;
    result->files = files;
    std::ostringstream console;
    console.imbue(std::locale::classic());
    const korvel::SystemClock system;
    const korvel::FixedClock fixed({o.year, o.month, o.day, o.hour, o.minute, o.second});
    result->outcome = o.fixed_time != 0 ? run(console, fixed) : run(console, system);
    result->console = console.str();
    return result;
  } catch (...) {
    return nullptr;
  }
}

// A run that does not start: `why` is its console line.
korvel_result* refused(const korvel_options* options, const std::string& why) {
  return new_result(options, false, [&](std::ostream& console, const korvel::Clock&) {
    console << why << "\n";
    return RunOutcome{RunStatus::no_files, 0, {}, {}, {}};
  });
}

// What the checks beside each analysis are asked for by the options.
static_assert(KORVEL_MAX_CROSS_SECTIONS == korvel::kMaxCrossSections);

korvel::CheckChoices checks_of(const korvel_options* options) {
  korvel::CheckChoices checks;
  if (options == nullptr) return checks;
  if (options->passive_factor > 0) checks.passive_factor = options->passive_factor;
  if (options->moment_capacities != nullptr) {
    const size_t count = std::min<size_t>(options->moment_capacity_count, KORVEL_MAX_CROSS_SECTIONS);
    checks.moment_capacities.assign(options->moment_capacities,
                                    options->moment_capacities + count);
  }
  return checks;
}

// Whether the file at `path` is one the run writes (the names hold them):
// such an input is read whole before the run replaces it. A name with no
// file behind it is passed over after one look (in a new folder, all are).
bool written_by_run(const std::string& path, const korvel::RunNames& names) {
  std::error_code ec;
  for (const auto* file : {&names.report, &names.plot, &names.iteration, &names.generated_py,
                           &names.generated_pressure}) {
    if (file->empty()) continue;
    const std::filesystem::path written(file->view());
    const std::filesystem::file_status there = std::filesystem::status(written, ec);
    if (ec || there.type() == std::filesystem::file_type::not_found) continue;
    if (std::filesystem::equivalent(path, written, ec)) return true;
  }
  return false;
}

// Runs the input given as `text`, or, when `text` is null, the input data
// file at `path`, read as the run goes (read whole first when the run
// writes over it).
korvel_result* run_input(const std::string* text, const std::string& path, std::string_view name,
                         const korvel_options* options) {
  const char* folder = options != nullptr ? options->folder : nullptr;
  const std::string prefix = folder != nullptr ? folder_prefix(folder) : std::string();
  return new_result(options, folder != nullptr, [&](std::ostream& console,
                                                    const korvel::Clock& clock) {
    return korvel::run_guarded(console, [&](korvel::AnalysisState& state) {
      if (!korvel::names_for_run(korvel_version(), name, folder != nullptr ? &prefix : nullptr,
                                 state.names, console)) {
        return RunOutcome{RunStatus::no_files, 0, {}, {}, {}};
      }
      korvel::RunPlan plan;
      std::string whole;
      if (text == nullptr && folder != nullptr && written_by_run(path, state.names)) {
        std::ifstream file(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(file), {});
        text = &whole;
      }
      plan.input_text = text;
      plan.input_path = text == nullptr ? &path : nullptr;
      plan.files = folder != nullptr;
      plan.tables = options == nullptr || options->no_tables == 0;
      plan.texts = options == nullptr || options->no_texts == 0;
      plan.checks = checks_of(options);
      return korvel::run_named(state, plan, console, clock);
    });
  });
}

const char* name_or(const korvel_options* options, const char* otherwise) {
  return options != nullptr && options->name != nullptr ? options->name : otherwise;
}

}  // namespace

extern "C" {

const char* korvel_version(void) { return KORVEL_VERSION_TEXT; }

korvel_result* korvel_run_text(const char* text, size_t length, const korvel_options* options) {
  try {
    if (text == nullptr && length > 0) return refused(options, " NO INPUT TEXT WAS GIVEN");
    const std::string input = text != nullptr ? std::string(text, length) : std::string();
    return run_input(&input, std::string(), name_or(options, "input.dat"), options);
  } catch (...) {
    return nullptr;
  }
}

korvel_result* korvel_run_path(const char* path, const korvel_options* options) {
  try {
    const std::string where = path != nullptr ? path : "";
    // The file is opened and its first byte read here, so that a path that
    // names no readable file (or a folder) is refused before the run.
    std::ifstream file(where, std::ios::binary);
    if (file.is_open()) file.peek();
    if (path == nullptr || !file.is_open() || file.bad()) {
      return refused(options, " THE INPUT DATA FILE " + where + " CANNOT BE READ");
    }
    file.close();
    return run_input(nullptr, where, name_or(options, where.c_str()), options);
  } catch (...) {
    return nullptr;
  }
}

korvel_result* korvel_run_names(const korvel_options* options) {
  return new_result(options, true, [&](std::ostream& console, const korvel::Clock& clock) {
    return korvel::run_guarded(console, [&](korvel::AnalysisState& state) {
      korvel::RunPlan plan;
      plan.tables = true;
      plan.checks = checks_of(options);
      return korvel::run_from_names(state, console, clock, plan);
    });
  });
}

void korvel_result_free(korvel_result* result) { delete result; }

size_t korvel_shortest_text(double value, char* out) {
  return static_cast<size_t>(korvel::write_shortest(out, value) - out);
}

double korvel_times_power_of_ten(double m, int e) { return korvel::times_power_of_ten(m, e); }

size_t korvel_scan_value(const char* text, size_t length, size_t* star) {
  const korvel::ValueToken token =
      korvel::scan_value_token(text != nullptr ? std::string_view(text, length) : std::string_view());
  if (star != nullptr) {
    *star = token.star == std::string_view::npos ? static_cast<size_t>(-1) : token.star;
  }
  return token.length;
}

}  // extern "C"
