#include "engine/input_counts.h"

#include <string>

#include "engine/run_stop.h"

namespace korvel {

void reject_above_capacity(OutputUnit& report, int count, int capacity, std::string_view what) {
  if (count <= capacity) return;
  std::string message = "     ERROR -- ";
  message += what;
  message += " IS ";
  message += std::to_string(count);
  message += ", MORE THAN THE ";
  message += std::to_string(capacity);
  message += " THE ENGINE CAN HOLD";
  stop_with_message(report, message);
}

int records_to_read(OutputUnit& report, int count, int capacity, std::string_view what) {
  reject_above_capacity(report, count, capacity, what);
  return count < 0 ? 0 : count;
}

}  // namespace korvel
