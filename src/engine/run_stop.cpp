/*
 * Implements the early stops. Message stops write their lines to the report and then throw
 * RunStop. Coded stops throw a StopCode, whose code and reason write_stop_line later turns into
 * the report's last line. message_real formats reals for the messages.
 */
#include "engine/run_stop.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <utility>

#include "engine/layout.h"
#include "engine/tables.h"

namespace korvel {

void stop_with_message(OutputUnit& report, std::string_view message) {
  put<R"L(/, A)L">(report, message);
  // The line is written before the throw, so it is already in the report when the run loop's
  // end-of-analysis step follows.
  throw RunStop{};
}

void stop_at_line(OutputUnit& report, int line, std::string_view what) {
  stop_with_message(report, "     ERROR -- INPUT LINE " + std::to_string(line) + ": " + std::string(what));
}

void stop_too_much_data(OutputUnit& report) {
  put<R"L(/, /, "     TOO MUCH DATA FOR AVAILABLE STORAGE", /, /)L">(report);
  throw RunStop{};
}

namespace {

void write_stations_not_in_order(OutputUnit& report) {
  put<R"L(/, /, "     ERROR STOP -- STATIONS NOT IN ORDER")L">(report);
}

}  // namespace

void stop_stations_not_in_order(OutputUnit& report) {
  write_stations_not_in_order(report);
  throw RunStop{};
}

void stop_stations_not_in_order(OutputUnit& report, int line, std::string_view what) {
  write_stations_not_in_order(report);
  // stop_at_line throws in turn, so this overload never returns and the two lines always appear
  // together.
  stop_at_line(report, line, what);
}

// Nothing is written to the report: the stop has no message.
void stop_silently() { throw RunStop{}; }

void stop_with_code(int code, std::string reason) {
  // The assert checks only in builds without NDEBUG; the reason becomes the report's last line.
  assert(!reason.empty());
  throw StopCode{code, std::move(reason)};
}

void stop_outside_table(long long index, long long first, long long last) {
  // Code 0 marks a stop without a code, and the reason gives the index and both bounds.
  stop_with_code(0, "ENGINE FAULT: TABLE INDEX " + std::to_string(index) + " OUTSIDE " +
                        std::to_string(first) + " TO " + std::to_string(last) +
                        "; NOTHING WAS WRITTEN PAST THE TABLE");
}

void write_stop_line(OutputUnit& report, const StopCode& stop) {
  put<R"L(/, A)L">(report, "     STOP " + std::to_string(stop.code) + " -- " + stop.reason);
}

std::string message_real(double x) {
  std::string text;
  format_exponent(text, x, 10, 3, 1);
  // The min guards a text of only blanks, where find_first_not_of gives npos and substr would
  // throw.
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

}  // namespace korvel
