// The classic entry point of the shared library.
#include "engine/entry.h"
#include "korvel/korvel.h"

extern "C" __attribute__((visibility("default"))) int32_t IKORVEL(int32_t first, int32_t second) {
  return korvel::entry_point(first, second);
}
