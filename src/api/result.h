// What a result of the in-memory interface holds: the outcome of the run,
// with each problem's tables, and the engine's console lines.
#pragma once

#include <string>

#include "engine/run.h"

struct korvel_result {
  korvel::RunOutcome outcome;
  std::string console;
  bool files = true;  // the run wrote the classic files
};
