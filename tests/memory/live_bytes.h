// The bytes the test program holds from the global operator new, counted by
// replacing it: those live now, and the most live at once since the last
// reset, so that a test can measure the peak memory of a piece of code
// without trusting the code to account for itself. Sizes are those the
// allocator gave (malloc_usable_size), counted alike when given and when
// given back.
#pragma once

#include <cstddef>

namespace korvel::testing {

std::size_t live_bytes();
std::size_t peak_live_bytes();
// Starts a new peak from the bytes live now.
void reset_peak_live_bytes();

}  // namespace korvel::testing
