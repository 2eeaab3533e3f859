/*
 * Builds the over-capacity message and applies it to counts read from input. A count above its
 * capacity stops the run through stop_with_message, and a negative count is read as zero. For
 * example, 5 with capacity 3 stops the run, while -2 reads no records.
 */
#include "engine/input_counts.h"

#include <string>

#include "engine/run_stop.h"

namespace korvel {

std::string capacity_message(int count, int capacity, std::string_view what) {
  std::string message(what);
  message += " IS ";
  message += std::to_string(count);
  message += ", MORE THAN THE ";
  message += std::to_string(capacity);
  message += " THE ENGINE CAN HOLD";
  return message;
}

void reject_above_capacity(OutputUnit& report, int count, int capacity, std::string_view what) {
  if (count <= capacity) return;
  stop_with_message(report, "     ERROR -- " + capacity_message(count, capacity, what));
}

int records_to_read(OutputUnit& report, int count, int capacity, std::string_view what) {
  reject_above_capacity(report, count, capacity, what);
  return count < 0 ? 0 : count;
}

}  // namespace korvel
