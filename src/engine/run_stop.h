// How a run ends early. A reading procedure that cannot accept its input
// writes its message to the report and throws RunStop; the run loop catches
// it and goes on with its end-of-analysis step. A generator that meets a
// condition it cannot go on from throws StopCode; the run loop ends the
// report with the code and its reason, and the entry point closes the files
// and returns the code to its caller.
#pragma once

#include <string>
#include <string_view>

namespace korvel {

class OutputUnit;

struct RunStop {};

struct StopCode {
  int code = 0;        // 0 for a stop without a code
  std::string reason;  // what stopped the run, in the words of the report's last line
};

// Stops the whole run at once with `code`; `reason` says what stopped it
// (upper case, no line end), and becomes the last line of the report.
[[noreturn]] void stop_with_code(int code, std::string reason);
// The last line of the report of a run that a stop code ended:
// "     STOP <code> -- <reason>", after an empty line.
void write_stop_line(OutputUnit& report, const StopCode& stop);

// Writes one message line to the report and stops the run. Used for every
// input the engine cannot accept.
[[noreturn]] void stop_with_message(OutputUnit& report, std::string_view message);
// "     ERROR -- INPUT LINE <line>: <what>": a value of the record that
// starts on input line `line` that the engine cannot honour.
[[noreturn]] void stop_at_line(OutputUnit& report, int line, std::string_view what);
// The run-stopping "TOO MUCH DATA" message of the input records.
[[noreturn]] void stop_too_much_data(OutputUnit& report);
// "ERROR STOP -- STATIONS NOT IN ORDER".
[[noreturn]] void stop_stations_not_in_order(OutputUnit& report);
// The same line, then "     ERROR -- INPUT LINE <line>: <what>" saying
// which record and where.
[[noreturn]] void stop_stations_not_in_order(OutputUnit& report, int line, std::string_view what);
// A real as a message shows it: 1P E10.3 without its leading blanks.
std::string message_real(double x);
// A negative count: the run stops without a message.
[[noreturn]] void stop_silently();

}  // namespace korvel
