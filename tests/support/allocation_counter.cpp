// The global allocation functions of the test programs, replaced to count
// the bytes requested and those live; storage comes from malloc, so every
// form of delete is replaced too.
#include "support/allocation_counter.h"

#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace korvel::testing {
namespace {

// A running total of the sizes asked for, not the usable sizes given.
std::atomic<std::size_t> requested{0};
std::atomic<std::size_t> live{0};
// The largest value `live` has reached since the last reset.
std::atomic<std::size_t> peak{0};

void* allocate(std::size_t size) {
  requested.fetch_add(size, std::memory_order_relaxed);
  // A zero-byte request still gets a distinct pointer from malloc, though `requested` adds 0.
  void* p = std::malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  // The usable size is what `release` subtracts, so each matched new and delete leaves `live`
  // where it was.
  const std::size_t usable = malloc_usable_size(p);
  const std::size_t now = live.fetch_add(usable, std::memory_order_relaxed) + usable;
  std::size_t seen = peak.load(std::memory_order_relaxed);
  // Raises `peak` only upward; a failed exchange reloads `seen`, and the loop ends once any thread
  // has stored a value at least `now`.
  while (now > seen && !peak.compare_exchange_weak(seen, now, std::memory_order_relaxed)) {
  }
  return p;
}

void release(void* p) {
  if (p == nullptr) return;
  live.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
  std::free(p);
}

}  // namespace

std::size_t bytes_allocated() { return requested.load(std::memory_order_relaxed); }
std::size_t live_bytes() { return live.load(std::memory_order_relaxed); }
std::size_t peak_live_bytes() { return peak.load(std::memory_order_relaxed); }
// After this, peak_live_bytes() minus the live bytes at reset is the growth since then.
void reset_peak_live_bytes() { peak.store(live_bytes(), std::memory_order_relaxed); }

}  // namespace korvel::testing

void* operator new(std::size_t size) {
  if (void* p = korvel::testing::allocate(size)) return p;
  throw std::bad_alloc();
}
// Goes through plain new, so it throws bad_alloc the same way.
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return korvel::testing::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return korvel::testing::allocate(size);
}
void operator delete(void* p) noexcept { korvel::testing::release(p); }
void operator delete[](void* p) noexcept { korvel::testing::release(p); }
// The size given is ignored; `release` subtracts the usable size of the pointer itself.
void operator delete(void* p, std::size_t) noexcept { korvel::testing::release(p); }
void operator delete[](void* p, std::size_t) noexcept { korvel::testing::release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { korvel::testing::release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { korvel::testing::release(p); }
