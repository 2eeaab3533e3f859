// The command-line tool: runs one input data file through the engine in a
// private working directory and leaves the results beside it; or, for
// several inputs, a folder or a list file, runs a batch of them (batch_run.h).
#pragma once

#include <ostream>
#include <span>
#include <string_view>

namespace korvel::cli {

// Exit statuses of the tool.
inline constexpr int kExitDone = 0;          // the run ended normally
inline constexpr int kExitInputError = 1;    // the run stopped on an input error
inline constexpr int kExitUsage = 2;         // bad arguments, or the input file is missing
inline constexpr int kExitStopped = 3;       // a stop code ended the run
inline constexpr int kExitSystem = 4;        // a working directory or file could not be made
inline constexpr int kExitNotClosed = 5;     // the run ended, but an analysis did not close or
                                             // exceeded the maximum allowable deflection
inline constexpr int kExitTimedOut = 6;      // a batch input ran past --timeout and was killed

int main(std::span<const std::string_view> args, std::ostream& out, std::ostream& err);

}  // namespace korvel::cli
