#include "engine/entry.h"

#include <iostream>
#include <memory>
#include <new>

#include "korvel/korvel.h"

namespace korvel {

namespace {

// The process-wide analysis state, built afresh for every call: nothing an
// earlier call read, computed or named reaches the next one. Only the entry
// point touches it.
AnalysisState& fresh_process_state() {
  static AnalysisState state;
  std::destroy_at(&state);
  std::construct_at(&state);
  return state;
}

}  // namespace

std::int32_t entry_result(const RunOutcome& outcome) {
  switch (outcome.status) {
    case RunStatus::completed:
    case RunStatus::input_error:
      return KORVEL_RUN_DONE;
    case RunStatus::stopped:
      return KORVEL_STOPPED + outcome.stop_code;
    case RunStatus::no_files:
      return KORVEL_STOPPED;
  }
  return KORVEL_STOPPED;
}

RunOutcome run_once(std::ostream& console, const Clock& clock, const CheckChoices& choices) {
  try {
    return run_from_names(fresh_process_state(), console, clock, choices);
  } catch (const std::bad_alloc&) {
    console << " KORVEL: OUT OF MEMORY\n";
  } catch (...) {
    console << " KORVEL: INTERNAL ERROR\n";
  }
  return {RunStatus::stopped, 0, {}, {}};
}

std::int32_t entry_point(std::int32_t first, std::int32_t second) {
  if (first != KORVEL_HANDSHAKE_FIRST || second != KORVEL_HANDSHAKE_SECOND) {
    return KORVEL_HANDSHAKE_MISMATCH;
  }
  const SystemClock clock;
  return entry_result(run_once(std::cerr, clock));
}

}  // namespace korvel
