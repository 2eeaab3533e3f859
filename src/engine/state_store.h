// Where the analysis state of a call lives.
//
// The state is some 2.9 MB of fixed tables, of which a call writes only the
// entries its problems use. Writing every byte of a new state at every call
// (as value-initialising one does) cost more than a typical analysis and,
// on many threads at once, saturated the memory bus. So the default state
// is all zero bytes but for a few small members (zero_state_defaults), and
// a call's state comes from one of two places:
// - The first call on a thread takes a state fresh from calloc. At this size
//   the C library maps it from the system's zero pages, so the tables a
//   call never writes are never touched.
// - A later call on the same thread takes the state the call before left
//   there, returned to its defaults first (clear_after_call): the entries
//   of the large lists that the call took for writing, and the blocks of
//   the rest that are not all zero bytes, are written; a long-lived thread
//   (a batch worker, a host calling in a loop) neither writes nor reads the
//   megabytes of table entries its calls never took.
// Either way every call starts from the default state, and no two threads
// ever hold the same state.
#pragma once

#include <cstdlib>
#include <memory>

#include "engine/state.h"

namespace korvel {

// Frees a state taken from calloc.
struct StateFree {
  void operator()(AnalysisState* state) const { std::free(state); }
};
using StatePointer = std::unique_ptr<AnalysisState, StateFree>;

// A new state at its defaults, from calloc. Throws std::bad_alloc when
// memory runs out.
StatePointer new_zeroed_state();

// Sets the members whose default is not zero bytes to their defaults.
void zero_state_defaults(AnalysisState& state);

// Returns a state any call has used to the default state: every block of it
// that holds a byte other than zero is cleared, then the defaults beyond
// zero are set.
void clear_to_defaults(AnalysisState& state);

// Returns a state that only the engine's calls have used to the default
// state, as clear_to_defaults does but without looking at the entries of
// its large lists that no call took for writing (see List1): most of the
// state's bytes.
void clear_after_call(AnalysisState& state);

// True when `state` is byte for byte the default state.
bool at_defaults(const AnalysisState& state);

// The state of one call on this thread, at its defaults while the lease
// lasts: the thread's own state, kept between calls, or (for a call made
// while the thread's state is taken) one of its own.
class StateLease {
 public:
  StateLease();
  ~StateLease();
  StateLease(const StateLease&) = delete;
  StateLease& operator=(const StateLease&) = delete;

  AnalysisState& state() { return *state_; }

 private:
  AnalysisState* state_ = nullptr;
  StatePointer own_;  // set when the thread's state was taken
};

}  // namespace korvel
