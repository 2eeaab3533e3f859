// The accessors of a result of the in-memory interface. Every accessor takes
// a null result or a problem, warning or column beyond the end and answers
// with nothing (0, "" or NULL) rather than failing.
#include <array>
#include <string_view>

#include "api/result.h"
#include "engine/problem_tables.h"
#include "korvel/korvel.h"

using korvel::ProblemOutcome;
using korvel::RunStatus;

namespace {

// The problem at an index, or null for a null result or an index at or past the count.
const ProblemOutcome* problem_of(const korvel_result* r, size_t problem) {
  if (r == nullptr || problem >= r->outcome.problems.size()) return nullptr;
  return &r->outcome.problems[problem];
}

// Picks one of the four tables of a problem by its C constant; an unknown table id gives null.
const korvel::NumberTable* table_of(const korvel_result* r, size_t problem, int table) {
  const ProblemOutcome* p = problem_of(r, problem);
  if (p == nullptr) return nullptr;
  switch (table) {
    case KORVEL_STATIONS: return &p->tables.stations;
    case KORVEL_TIE_BACKS: return &p->tables.tie_backs;
    case KORVEL_PRESSURE: return &p->tables.pressure;
    case KORVEL_CURVES: return &p->tables.curves;
    default: return nullptr;
  }
}

// Name i names column i. Each array is sized by the engine's column count, which
// korvel_table_columns also returns.
constexpr std::array<const char*, korvel::kStationColumns> kStationNames = {
    "depth", "deflection", "slope", "moment", "shear", "soil_reaction", "net_force", "ei"};
constexpr std::array<const char*, korvel::kTieBackColumns> kTieBackNames = {
    "number",           "station",     "depth",        "spacing",
    "area",             "angle",       "horizontal_force", "force_along",
    "force_per_tie_back", "prestress"};
constexpr std::array<const char*, korvel::kPressureColumns8> kPressureNames = {
    "depth", "load", "total", "effective_active", "uniform", "diagram", "surcharge", "water"};
constexpr std::array<const char*, korvel::kCurveColumns> kCurveNames = {"curve", "position", "y",
                                                                        "p"};

// Null for a column at or past N.
template <std::size_t N>
const char* name_at(const std::array<const char*, N>& names, size_t column) {
  return column < N ? names[column] : nullptr;
}

}  // namespace

extern "C" {

int korvel_result_status(const korvel_result* r) {
  if (r == nullptr) return KORVEL_NOT_RUN;
  // A refused run (no_files) and a null result both read as KORVEL_NOT_RUN; the return after the
  // switch covers any value outside the listed enumerators.
  switch (r->outcome.status) {
    case RunStatus::completed: return KORVEL_COMPLETED;
    case RunStatus::input_error: return KORVEL_INPUT_ERROR;
    case RunStatus::stopped: return KORVEL_STOP_CODE;
    case RunStatus::no_files: return KORVEL_NOT_RUN;
  }
  return KORVEL_NOT_RUN;
}

int korvel_result_stop_code(const korvel_result* r) {
  return r != nullptr ? r->outcome.stop_code : 0;
}

// The returned text points into the result and lives until korvel_result_free; a null result gives
// "".
const char* korvel_result_console(const korvel_result* r) {
  return r != nullptr ? r->console.c_str() : "";
}

const char* korvel_result_report(const korvel_result* r) {
  return r != nullptr ? r->outcome.texts.report.c_str() : "";
}

const char* korvel_result_plot_data(const korvel_result* r) {
  return r != nullptr ? r->outcome.texts.plot.c_str() : "";
}

const char* korvel_result_iterations_text(const korvel_result* r) {
  return r != nullptr ? r->outcome.texts.iteration.c_str() : "";
}

const char* korvel_result_report_path(const korvel_result* r) {
  // Empty unless the run wrote files; files is false for a run with no folder and for a refused
  // run.
  return r != nullptr && r->files ? r->outcome.report.c_str() : "";
}

size_t korvel_problem_count(const korvel_result* r) {
  return r != nullptr ? r->outcome.problems.size() : 0;
}

int korvel_problem_number(const korvel_result* r, size_t problem) {
  // The engine's own problem number, which can differ from the zero-based index used to reach it;
  // 0 when missing.
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->problem : 0;
}

int korvel_problem_is_stage(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr && p->stage ? 1 : 0;
}

const char* korvel_problem_title(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->title.c_str() : "";
}

int korvel_problem_outcome(const korvel_result* r, size_t problem) {
  // The static_assert keeps the engine's enum values equal to the C constants, so the cast below
  // needs no mapping.
  static_assert(static_cast<int>(korvel::ProblemEnd::closed) == KORVEL_CLOSED &&
                static_cast<int>(korvel::ProblemEnd::deflection_limit_exceeded) ==
                    KORVEL_DEFLECTION_LIMIT_EXCEEDED &&
                static_cast<int>(korvel::ProblemEnd::not_closed) == KORVEL_NOT_CLOSED &&
                static_cast<int>(korvel::ProblemEnd::single_solve) == KORVEL_SINGLE_SOLVE &&
                static_cast<int>(korvel::ProblemEnd::input_error) == KORVEL_PROBLEM_INPUT_ERROR &&
                static_cast<int>(korvel::ProblemEnd::stopped) == KORVEL_PROBLEM_STOPPED);
  const ProblemOutcome* p = problem_of(r, problem);
  // -1 marks a missing problem.
  return p != nullptr ? static_cast<int>(p->end) : -1;
}

int korvel_problem_iterations(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->iterations : 0;
}

int korvel_problem_restarted(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr && p->restarted ? 1 : 0;
}

int korvel_problem_unit_system(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->tables.unit_system : 0;
}

size_t korvel_problem_warning_count(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->warnings.size() : 0;
}

const char* korvel_problem_warning(const korvel_result* r, size_t problem, size_t warning) {
  const ProblemOutcome* p = problem_of(r, problem);
  // "" for a null result, a missing problem or a warning index past the count.
  return p != nullptr && warning < p->warnings.size() ? p->warnings[warning].c_str() : "";
}

// Depends only on the table kind, not on any result; 0 for an unknown table.
size_t korvel_table_columns(int table) {
  switch (table) {
    case KORVEL_STATIONS: return korvel::kStationColumns;
    case KORVEL_TIE_BACKS: return korvel::kTieBackColumns;
    case KORVEL_PRESSURE: return korvel::kPressureColumns8;
    case KORVEL_CURVES: return korvel::kCurveColumns;
    default: return 0;
  }
}

// Unlike the text accessors, this answers null rather than "" for an unknown table or column.
const char* korvel_table_column_name(int table, size_t column) {
  switch (table) {
    case KORVEL_STATIONS: return name_at(kStationNames, column);
    case KORVEL_TIE_BACKS: return name_at(kTieBackNames, column);
    case KORVEL_PRESSURE: return name_at(kPressureNames, column);
    case KORVEL_CURVES: return name_at(kCurveNames, column);
    default: return nullptr;
  }
}

// 0 rows for a null result, a missing problem or an unknown table.
size_t korvel_table_rows(const korvel_result* r, size_t problem, int table) {
  const korvel::NumberTable* t = table_of(r, problem, table);
  return t != nullptr ? t->rows() : 0;
}

const double* korvel_table_values(const korvel_result* r, size_t problem, int table) {
  const korvel::NumberTable* t = table_of(r, problem, table);
  // Points into the result, valid until korvel_result_free; null when the table has no values, as
  // well as when table_of finds none.
  return t != nullptr && !t->values.empty() ? t->values.data() : nullptr;
}

int korvel_problem_peak_station(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  // -1 rather than 0 for a missing problem.
  return p != nullptr ? p->peak_station : -1;
}

double korvel_problem_peak_deflection(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->peak_deflection : 0;
}

// 0 for a null result or missing problem, as with the peak deflection.
double korvel_problem_deflection_limit(const korvel_result* r, size_t problem) {
  const ProblemOutcome* p = problem_of(r, problem);
  return p != nullptr ? p->deflection_limit : 0;
}

}  // extern "C"
