// The entry point behind IKORVEL, in the static library so that tests and
// the command-line tool can call it.
#pragma once

#include <cstdint>
#include <ostream>

#include "engine/clock.h"
#include "engine/run.h"

namespace korvel {

// The result of IKORVEL for a run outcome.
std::int32_t entry_result(const RunOutcome& outcome);

// Checks the handshake, then runs once from NAMES.dat on the process-wide
// analysis state. Never throws.
std::int32_t entry_point(std::int32_t first, std::int32_t second);

// The same run with the console, the clock and the outcome in the caller's
// hands (the command-line tool and tests), with what the checks beside
// each analysis are asked for.
RunOutcome run_once(std::ostream& console, const Clock& clock, const CheckChoices& choices = {});

}  // namespace korvel
