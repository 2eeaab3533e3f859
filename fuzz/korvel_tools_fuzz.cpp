// libFuzzer target of the tools that stand on a run's files: each input is
// a plot data file and a report (separated by a NUL byte; see
// tools_input.h), made into the CSV tables, the results page and summary
// rows. A crash, or a page or table that is not valid UTF-8 and well formed,
// aborts the run with what is wrong.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string fault =
      korvel::fuzz::tools_fault(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!fault.empty()) {
    std::fprintf(stderr, "korvel_tools_fuzz: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
