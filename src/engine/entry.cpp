/*
 * Turns one IKORVEL call into one guarded run. entry_point checks the two handshake values,
 * run_once runs from the names file on a state leased for the call, and entry_result maps the
 * outcome to the returned integer. run_guarded catches every exception, turning it into a console
 * line and a stopped outcome with stop code 0.
 */
#include "engine/entry.h"

#include <iostream>
#include <functional>
#include <new>

#include "engine/state_store.h"
#include "korvel/korvel.h"

namespace korvel {

std::int32_t entry_result(const RunOutcome& outcome) {
  switch (outcome.status) {
    case RunStatus::completed:
    case RunStatus::input_error:
      return KORVEL_RUN_DONE;
    case RunStatus::stopped:
      // A stopped run adds its stop code to KORVEL_STOPPED, so stop code 3 returns KORVEL_STOPPED
      // + 3; no_files returns KORVEL_STOPPED alone.
      return KORVEL_STOPPED + outcome.stop_code;
    case RunStatus::no_files:
      return KORVEL_STOPPED;
  }
  return KORVEL_STOPPED;
}

RunOutcome run_guarded(std::ostream& console,
                       const std::function<RunOutcome(AnalysisState&)>& run) {
  try {
    // Each call a state at its defaults: nothing an earlier call, or a call
    // on another thread, read, computed or named reaches it.
    StateLease lease;
    return run(lease.state());
  } catch (const std::bad_alloc&) {
    console << " KORVEL: OUT OF MEMORY\n";
  } catch (...) {
    console << " KORVEL: INTERNAL ERROR\n";
  }
  return {RunStatus::stopped, 0, {}, {}, {}};
}

RunOutcome run_once(std::ostream& console, const Clock& clock) {
  return run_guarded(console, [&](AnalysisState& state) {
    return run_from_names(state, console, clock);
  });
}

std::int32_t entry_point(std::int32_t first, std::int32_t second) {
  if (first != KORVEL_HANDSHAKE_FIRST || second != KORVEL_HANDSHAKE_SECOND) {
    return KORVEL_HANDSHAKE_MISMATCH;
  }
  const SystemClock clock;
  return entry_result(run_once(std::cerr, clock));
}

}  // namespace korvel
