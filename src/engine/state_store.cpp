#include "engine/state_store.h"

#include <algorithm>
#include <array>
#include <cassert>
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

// Clears the bytes from `at` to `end` that are not zero, a block at a time.
void clear_blocks(unsigned char* at, const unsigned char* end) {
  while (at < end) {
    const std::size_t n = std::min<std::size_t>(kBlock, static_cast<std::size_t>(end - at));
    if (std::memcmp(at, kZeros, n) != 0) clear_lines(at, n);
    at += n;
  }
}

void clear_bytes(unsigned char* at, std::size_t size) { clear_blocks(at, at + size); }

// A list of the state whose entries are cleared only as far as a call took
// them for writing.
struct TakenList {
  unsigned char* entries = nullptr;  // the list's first bytes
  std::size_t size = 0;              // of all its entries
  void (*clear)(unsigned char* list) = nullptr;
};

template <typename List>
TakenList taken_list(List& list) {
  return {reinterpret_cast<unsigned char*>(&list),
          List::capacity * sizeof(typename List::value_type),
          [](unsigned char* l) { reinterpret_cast<List*>(l)->clear_taken(clear_bytes); }};
}

// The large lists of the state: 95 % of its bytes, most of which a call
// never takes. In any order: the clear sorts them by their place.
std::array<TakenList, 19> taken_lists(AnalysisState& s) {
  return {taken_list(s.wall.sections),          taken_list(s.wall.cross_sections),
          taken_list(s.wall.ei_sets),           taken_list(s.wall.tables),
          taken_list(s.curves.curves),          taken_list(s.curves.tangents.curves),
          taken_list(s.curves.tangents.ordered), taken_list(s.curves.tangents.search_from),
          taken_list(s.curves.tangents.station_terms),  taken_list(s.py.held),
          taken_list(s.py.curve_depth),         taken_list(s.pressure.depth),
          taken_list(s.pressure.load),          taken_list(s.pressure.columns),
          taken_list(s.generator.layers),       taken_list(s.generator.points),
          taken_list(s.results.row_data),       taken_list(s.results.tie_backs),
          taken_list(s.stations.specified)};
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
  clear_blocks(bytes, bytes + sizeof(AnalysisState));
  zero_state_defaults(state);
}

void clear_after_call(AnalysisState& state) {
  auto* bytes = reinterpret_cast<unsigned char*>(&state);
  std::array<TakenList, 19> lists = taken_lists(state);
  std::sort(lists.begin(), lists.end(),
            [](const TakenList& a, const TakenList& b) { return a.entries < b.entries; });
  unsigned char* at = bytes;
  for (const TakenList& list : lists) {
    list.clear(list.entries);
    clear_blocks(at, list.entries);
    at = list.entries + list.size;
  }
  clear_blocks(at, bytes + sizeof(AnalysisState));
  zero_state_defaults(state);
  assert(at_defaults(state));
}

bool at_defaults(const AnalysisState& state) {
  static const StatePointer defaults = new_zeroed_state();
  return std::memcmp(&state, defaults.get(), sizeof(AnalysisState)) == 0;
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
    clear_after_call(*mine.state);
  }
  mine.taken = true;
  mine.used = true;
  state_ = mine.state.get();
}

StateLease::~StateLease() {
  if (!own_) thread_state.taken = false;
}

}  // namespace korvel
