#include "process_memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>

namespace korvel::cli {

namespace {

// The heap a run of an example uses beyond its analysis state: the
// buffers of its output files, its lines and the results page's parts.
constexpr std::size_t kRunHeap = 768 * 1024;
// The C library's default size from which a block is mapped apart.
constexpr std::size_t kLargestHeapBlock = 120 * 1024;

#if defined(__linux__) && !defined(MADV_POPULATE_WRITE)
constexpr int MADV_POPULATE_WRITE = 23;  // Linux 5.14 and later
#endif

}  // namespace

void keep_freed_memory() {
#if defined(__GLIBC__)
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 256 << 20);
#endif
}

void fault_in_heap() {
#if defined(__GLIBC__) && defined(__linux__)
  // The heap grows by the room at its next extension, which a block the
  // size of the largest the heap serves (larger ones are mapped apart, as
  // the analysis state is) brings about; given back, it leaves the room at
  // the heap's top, below the program break, which a heap this small keeps.
  mallopt(M_TOP_PAD, kRunHeap);
  mallopt(M_TRIM_THRESHOLD, 4 * kRunHeap);
  void* block = std::malloc(kLargestHeapBlock);
  if (block == nullptr) return;
  std::free(block);
  const struct mallinfo2 info = mallinfo2();
  const auto end = reinterpret_cast<std::uintptr_t>(sbrk(0));
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  if (info.arena == 0 || info.arena > end) return;
  const std::uintptr_t begin = (end - info.arena + page - 1) / page * page;
  if (begin >= end) return;
  madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE);
#endif
}

}  // namespace korvel::cli
