#include "engine/state_store.h"

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

namespace korvel {

// A state from calloc is an AnalysisState without a constructor run: the
// state is an aggregate (an implicit-lifetime type) that holds nothing to
// destroy, so zero bytes plus the defaults beyond zero make a valid state.
static_assert(std::is_aggregate_v<AnalysisState>);
static_assert(std::is_trivially_destructible_v<AnalysisState>);
static_assert(std::is_trivially_copyable_v<AnalysisState>);

namespace {

// The thread's state between its calls.
struct ThreadState {
  StatePointer state;
  bool used = false;   // a call has run on it since it was last at its defaults
  bool taken = false;  // a lease holds it
};

thread_local ThreadState thread_state;

// Blocks compared with zero at a time, and the lines cleared within a block
// that is not all zero.
constexpr std::size_t kBlock = 4096;
constexpr std::size_t kLine = 64;
alignas(kLine) constexpr unsigned char kZeros[kBlock] = {};

// Clears the lines of `block` (its `size` bytes) that hold a byte other
// than zero; a line that is all zero is not written.
void clear_lines(unsigned char* block, std::size_t size) {
  for (std::size_t at = 0; at < size; at += kLine) {
    const std::size_t n = size - at < kLine ? size - at : kLine;
    if (std::memcmp(block + at, kZeros, n) != 0) std::memset(block + at, 0, n);
  }
}

}  // namespace

StatePointer new_zeroed_state() {
  void* memory = std::calloc(1, sizeof(AnalysisState));
  if (memory == nullptr) throw std::bad_alloc();
  StatePointer state(static_cast<AnalysisState*>(memory));
  zero_state_defaults(*state);
  return state;
}

void zero_state_defaults(AnalysisState& state) {
  state.labels = UnitLabels{};
  state.soil.loading = 1;
  state.py.width_ratio = 1;
  state.generator.layers = {};
  state.solution.relax_divisor = 2;
}

void clear_to_defaults(AnalysisState& state) {
  auto* bytes = reinterpret_cast<unsigned char*>(&state);
  for (std::size_t at = 0; at < sizeof(AnalysisState); at += kBlock) {
    const std::size_t n = sizeof(AnalysisState) - at < kBlock ? sizeof(AnalysisState) - at : kBlock;
    if (std::memcmp(bytes + at, kZeros, n) != 0) clear_lines(bytes + at, n);
  }
  zero_state_defaults(state);
}

StateLease::StateLease() {
  ThreadState& mine = thread_state;
  if (mine.taken) {
    own_ = new_zeroed_state();
    state_ = own_.get();
    return;
  }
  if (!mine.state) {
    mine.state = new_zeroed_state();
  } else if (mine.used) {
    clear_to_defaults(*mine.state);
  }
  mine.taken = true;
  mine.used = true;
  state_ = mine.state.get();
}

StateLease::~StateLease() {
  if (!own_) thread_state.taken = false;
}

}  // namespace korvel
