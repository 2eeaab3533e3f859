// How the tool's process takes its memory from the system.
//
// On the virtual machines the tool is measured on, a page fault costs some
// 11 µs, while asking the kernel to fault in a whole range at once costs
// under 1 µs a page: a run that faults in its heap page by page spends
// about a millisecond on it. So the tool takes the heap its run will need
// in one call at its start, and keeps what its runs free (see
// keep_freed_memory) for the next run of a batch.
#pragma once

namespace korvel::cli {

// Lets the process keep the memory its runs free: a block the C library
// gives back to the system (an unmapped buffer, a heap trimmed at its top)
// costs every thread of the process a flush of its address translations,
// and the next run faults it in again. So buffers up to the largest
// threshold come from the heap, and a heap is trimmed only when far more
// than a run uses lies free at its top.
void keep_freed_memory();

// Grows the main heap by the room a typical run uses and faults that room
// in with one call, where the system offers one; otherwise does nothing.
void fault_in_heap();

}  // namespace korvel::cli
