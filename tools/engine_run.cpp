/*
 * Converts the engine's C result into the tool's RunOutcome, which holds the run status, stop
 * code, report path, console text and one ProblemOutcome per problem with its embedment and
 * section checks. run_engine fills korvel_options from its arguments and runs the engine. It holds
 * the result in a unique_ptr that calls korvel_result_free, and only after outcome_of has copied
 * everything into std::strings and vectors. checks_over merges the command line's check choices
 * with the named file's before a run is started.
 */
#include "engine_run.h"

#include <cmath>
#include <memory>

namespace korvel::cli {

// The command line wins item by item. The passive factor comes from the file only when none was
// given, and each moment capacity comes from the file only where the given one is 0 (none). For
// example, given {0, 500} and file {300, 200, 100}, the result is {300, 500, 100}.
CheckChoices checks_over(const CheckChoices& given, const CheckChoices& file) {
  CheckChoices out = given;
  if (!given.passive_factor_given && file.passive_factor_given) {
    out.passive_factor = file.passive_factor;
    out.passive_factor_given = true;
  }
  // The list grows with zeros to the file's length so the loop can index every file entry; a
  // longer given list keeps its extra entries.
  if (out.moment_capacities.size() < file.moment_capacities.size()) {
    out.moment_capacities.resize(file.moment_capacities.size(), 0.0);
  }
  for (std::size_t k = 0; k < file.moment_capacities.size(); ++k) {
    if (out.moment_capacities[k] == 0) out.moment_capacities[k] = file.moment_capacities[k];
  }
  return out;
}

namespace {

using Result = std::unique_ptr<korvel_result, decltype(&korvel_result_free)>;

EmbedmentCheck embedment_of(const korvel_result* r, size_t k) {
  EmbedmentCheck c;
  // The engine's method code is used directly as the enum value, so its codes follow the order of
  // EmbedmentMethod.
  c.method = static_cast<EmbedmentMethod>(korvel_embedment_method(r, k));
  c.reason = korvel_embedment_reason(r, k);
  c.unit_system = korvel_problem_unit_system(r, k);
  c.passive_factor = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_PASSIVE_FACTOR);
  c.embedment = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_DEPTH);
  c.factor_of_safety = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_FACTOR_OF_SAFETY);
  const double required = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_REQUIRED);
  // The engine gives NaN when no embedment up to the search limit reaches the factor. That case
  // sets required_found to false and the depth to 0.
  c.required_found = !std::isnan(required);
  c.required_embedment = c.required_found ? required : 0;
  c.search_limit = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_SEARCH_LIMIT);
  c.support_depth = korvel_embedment_value(r, k, KORVEL_EMBEDMENT_SUPPORT_DEPTH);
  return c;
}

SectionCheck section_of(const korvel_result* r, size_t k) {
  SectionCheck c;
  c.made = korvel_section_check_made(r, k) != 0;
  c.unit_system = korvel_problem_unit_system(r, k);
  c.max_utilisation = korvel_section_max_utilisation(r, k);
  c.depth = korvel_section_max_depth(r, k);
  c.cross_section = korvel_section_max_cross_section(r, k);
  const double* u = korvel_section_utilisation(r, k);
  // The values are copied out only when the engine returns a pointer, with their count taken from
  // the station count. The copy outlives the result once it is freed.
  if (u != nullptr) c.utilisation.assign(u, u + korvel_section_station_count(r, k));
  return c;
}

ProblemOutcome problem_of(const korvel_result* r, size_t k) {
  ProblemOutcome p;
  p.problem = korvel_problem_number(r, k);
  p.stage = korvel_problem_is_stage(r, k) != 0;
  p.title = korvel_problem_title(r, k);
  p.end = static_cast<ProblemEnd>(korvel_problem_outcome(r, k));
  p.iterations = korvel_problem_iterations(r, k);
  p.restarted = korvel_problem_restarted(r, k) != 0;
  // The warning count is asked for again on each pass, and each warning is copied into its own
  // string.
  for (size_t w = 0; w < korvel_problem_warning_count(r, k); ++w) {
    p.warnings.emplace_back(korvel_problem_warning(r, k, w));
  }
  p.embedment = embedment_of(r, k);
  p.section = section_of(r, k);
  p.peak_station = korvel_problem_peak_station(r, k);
  p.peak_deflection = korvel_problem_peak_deflection(r, k);
  p.deflection_limit = korvel_problem_deflection_limit(r, k);
  return p;
}

RunStatus status_of(const korvel_result* r) {
  // Any status other than the three named ones, including unknown codes, reads as no_files.
  switch (korvel_result_status(r)) {
    case KORVEL_COMPLETED: return RunStatus::completed;
    case KORVEL_INPUT_ERROR: return RunStatus::input_error;
    case KORVEL_STOP_CODE: return RunStatus::stopped;
    default: return RunStatus::no_files;
  }
}

}  // namespace

RunOutcome outcome_of(const korvel_result* r) {
  RunOutcome outcome;
  // A null result means the run never started, and it is reported as no_files with an
  // out-of-memory console line.
  if (r == nullptr) {
    outcome.status = RunStatus::no_files;
    outcome.console = " KORVEL: OUT OF MEMORY\n";
    return outcome;
  }
  outcome.status = status_of(r);
  outcome.stop_code = korvel_result_stop_code(r);
  outcome.report = korvel_result_report_path(r);
  outcome.console = korvel_result_console(r);
  outcome.problems.reserve(korvel_problem_count(r));
  for (size_t k = 0; k < korvel_problem_count(r); ++k) outcome.problems.push_back(problem_of(r, k));
  return outcome;
}

RunOutcome run_engine(const std::string& input, const std::string& name,
                      const std::string& folder, const CheckChoices& checks) {
  // Fields left alone keep the defaults of KORVEL_OPTIONS_INIT.
  korvel_options options = KORVEL_OPTIONS_INIT;
  // These pointers point into the arguments, which live until run_engine returns, after the engine
  // has run.
  options.folder = folder.c_str();
  options.name = name.c_str();
  options.passive_factor = checks.passive_factor;
  options.moment_capacities = checks.moment_capacities.data();
  // An empty capacity list passes a count of 0.
  options.moment_capacity_count = checks.moment_capacities.size();
  // The tool reads the tables from the files the run writes.
  options.no_tables = 1;
  // The Result frees the engine's result when run_engine returns, after outcome_of has copied what
  // it needs.
  const Result result(korvel_run_path(input.c_str(), &options), korvel_result_free);
  return outcome_of(result.get());
}

RunOutcome run_engine_from_names() {
  // Passing null gives the run no options of the tool.
  const Result result(korvel_run_names(nullptr), korvel_result_free);
  return outcome_of(result.get());
}

}  // namespace korvel::cli
