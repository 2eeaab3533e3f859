// The entry point behind IKORVEL, in the static library so that tests and
// the command-line tool can call it.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>

#include "engine/clock.h"
#include "engine/run.h"

namespace korvel {

// The result of IKORVEL for a run outcome.
std::int32_t entry_result(const RunOutcome& outcome);

// Checks the handshake, then runs once from NAMES.dat on an analysis state
// of its own. Never throws.
std::int32_t entry_point(std::int32_t first, std::int32_t second);

// The same run with the console, the clock and the outcome in the caller's
// hands (tests).
RunOutcome run_once(std::ostream& console, const Clock& clock);

// Runs `run` on an analysis state at its defaults, this thread's own (see
// state_store.h); a failure to allocate, or any exception, becomes a console
// line and a stopped outcome.
RunOutcome run_guarded(std::ostream& console,
                       const std::function<RunOutcome(AnalysisState&)>& run);

}  // namespace korvel
