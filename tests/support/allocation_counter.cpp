// The global allocation functions of the test program, replaced to count
// the bytes requested; storage comes from malloc, so every form of delete
// is replaced too.
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace korvel::testing {
namespace {

std::atomic<std::size_t>& counter() {
  static std::atomic<std::size_t> bytes{0};
  return bytes;
}

void* allocate(std::size_t size) {
  counter().fetch_add(size, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}

}  // namespace

std::size_t bytes_allocated() { return counter().load(std::memory_order_relaxed); }

}  // namespace korvel::testing

void* operator new(std::size_t size) {
  if (void* p = korvel::testing::allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return korvel::testing::allocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return korvel::testing::allocate(size);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
