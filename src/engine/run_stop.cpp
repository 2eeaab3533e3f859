#include "engine/run_stop.h"

#include <algorithm>

#include "engine/layout.h"

namespace korvel {

void stop_with_message(OutputUnit& report, std::string_view message) {
  put<R"L(/, A)L">(report, message);
  throw RunStop{};
}

void stop_too_much_data(OutputUnit& report) {
  put<R"L(/, /, "     TOO MUCH DATA FOR AVAILABLE STORAGE", /, /)L">(report);
  throw RunStop{};
}

void stop_stations_not_in_order(OutputUnit& report) {
  put<R"L(/, /, "     ERROR STOP -- STATIONS NOT IN ORDER")L">(report);
  throw RunStop{};
}

void stop_silently() { throw RunStop{}; }

std::string message_real(double x) {
  std::string text;
  format_exponent(text, x, 10, 3, 1);
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace korvel
