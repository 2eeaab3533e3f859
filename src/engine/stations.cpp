/*
 * Turns depths into station numbers and stations into message texts, and stops the run on any
 * station outside -3..NI+3. station_of_depth rounds depth / h with nearest_integer and hands the
 * station to check_station, which builds its message from station_and_depth and
 * stations_and_depths.
 */
#include "engine/stations.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"

namespace korvel {

long long nearest_integer(double x) {
  // 2^62 lies well inside the long long range, so the cast below is defined for every value
  // between the two limits.
  constexpr long long kLimit = 1LL << 62;
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(kLimit)) return kLimit;
  if (x <= -static_cast<double>(kLimit)) return -kLimit;
  return static_cast<long long>(std::round(x));
}

int nearest_count(double x) {
  return static_cast<int>(std::clamp<long long>(nearest_integer(x), INT_MIN, INT_MAX));
}

namespace {

// The depth of a station as messages show it: station times h, in ft
// (English) or m.
std::string depth_text(long long station, const Control& c) {
  return message_real(static_cast<double>(station) * c.h / inches_per_depth_unit(c));
}

std::string_view depth_unit(const Control& c) { return is_english(c) ? " FT)" : " M)"; }

}  // namespace

std::string station_and_depth(long long station, const Control& c) {
  return "STATION " + std::to_string(station) + " (DEPTH " + depth_text(station, c) +
         std::string(depth_unit(c));
}

std::string stations_and_depths(long long first, long long last, const Control& c) {
  return "STATIONS " + std::to_string(first) + " TO " + std::to_string(last) + " (DEPTHS " +
         depth_text(first, c) + " TO " + depth_text(last, c) + std::string(depth_unit(c));
}

void check_station(long long station, const Control& c, int line, OutputUnit& report,
                   std::string_view what) {
  // With NI 88, for example, stations -3 to 91 pass.
  if (station >= -3 && station <= static_cast<long long>(c.ni) + 3) return;
  std::string message = station_and_depth(station, c);
  message += " OF ";
  message += what;
  message += " IS OUTSIDE ";
  message += stations_and_depths(-3, static_cast<long long>(c.ni) + 3, c);
  if (line > 0) stop_at_line(report, line, message);
  stop_with_message(report, "     ERROR -- " + message);
}

int station_of_depth(double depth, const Control& c, int line, OutputUnit& report,
                     std::string_view what) {
  const double x = depth / c.h;
  // A NaN, infinite or huge quotient is checked as station -1e9 or +1e9 on its own side (NaN fails
  // x < 0, so it takes +1e9), so that the message shows a finite number. Both lie beyond -3..NI+3.
  if (!std::isfinite(x) || std::fabs(x) > 1.0e9) {
    check_station(x < 0 ? -1000000000LL : 1000000000LL, c, line, report, what);
  }
  const long long station = nearest_integer(x);
  check_station(station, c, line, report, what);
  return static_cast<int>(station);
}

}  // namespace korvel
