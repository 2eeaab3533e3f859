// Counts what the test program asks of the global operator new, by
// replacing it, so that a test can measure what a piece of code allocates
// without trusting the code to account for itself: the bytes requested, and
// the bytes live now and at most at once. Live sizes are those the
// allocator gave (malloc_usable_size), counted alike when given and when
// given back.
#pragma once

#include <cstddef>

namespace korvel::testing {

// Bytes requested from operator new since the program started (a running
// total: memory given back is not subtracted).
std::size_t bytes_allocated();

std::size_t live_bytes();
std::size_t peak_live_bytes();
// Starts a new peak from the bytes live now.
void reset_peak_live_bytes();

}  // namespace korvel::testing
