// Counts the bytes the test program asks of the global operator new, so that
// a test can measure what a piece of code allocates without trusting the code
// to account for itself.
#pragma once

#include <cstddef>

namespace korvel::testing {

// Bytes requested from operator new since the program started (a running
// total: memory given back is not subtracted).
std::size_t bytes_allocated();

}  // namespace korvel::testing
