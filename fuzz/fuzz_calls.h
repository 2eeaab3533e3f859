// What one fuzz input means: the input data files of one or more calls of
// the engine, made one after the other in one process through the entry
// point, as a host process makes them. The fuzz target and the regression tests of its
// findings both run inputs through here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/run.h"

namespace korvel::fuzz {

// The line that separates the input data files of two calls.
inline constexpr std::string_view kNextCall = "\n%%next call%%\n";
// At most this many calls per input; the rest of the input is the last one.
inline constexpr int kMaxCalls = 4;

// The input data files of the calls of `bytes`.
std::vector<std::string_view> split_calls(std::string_view bytes);

// Writes NAMES.dat into `dir` (every output named, so every writer and the
// read-back of both generated files are reached), then makes each call with
// `dir` as the current directory, through the entry point (on the thread's
// state, at its defaults for every call), with a fixed clock and a silent
// console. The current directory is restored after.
std::vector<RunOutcome> run_calls(const std::vector<std::string_view>& calls,
                                  const std::string& dir);
// The calls of `bytes` (split_calls), made as above.
std::vector<RunOutcome> run_calls(std::string_view bytes, const std::string& dir);

// The files a call leaves in `dir`: report, plot data, iteration monitoring,
// generated p-y curves and generated earth pressure (empty when missing).
std::vector<std::string> call_files(const std::string& dir);

}  // namespace korvel::fuzz
