#include "engine/stations.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/run_stop.h"

namespace korvel {

long long nearest_integer(double x) {
  constexpr long long kLimit = 1LL << 62;
  if (std::isnan(x)) return 0;
  if (x >= static_cast<double>(kLimit)) return kLimit;
  if (x <= -static_cast<double>(kLimit)) return -kLimit;
  return static_cast<long long>(std::round(x));
}

int nearest_count(double x) {
  return static_cast<int>(std::clamp<long long>(nearest_integer(x), INT_MIN, INT_MAX));
}

void check_station(long long station, int ni, OutputUnit& report, std::string_view what) {
  if (station >= -3 && station <= static_cast<long long>(ni) + 3) return;
  std::string message = "     ERROR -- STATION ";
  message += std::to_string(station);
  message += " OF ";
  message += what;
  message += " IS OUTSIDE STATIONS -3 TO ";
  message += std::to_string(ni + 3);
  stop_with_message(report, message);
}

int station_of_depth(double depth, double h, int ni, OutputUnit& report, std::string_view what) {
  const double x = depth / h;
  if (!std::isfinite(x) || std::fabs(x) > 1.0e9) {
    check_station(x < 0 ? -1000000000LL : 1000000000LL, ni, report, what);
  }
  const long long station = nearest_integer(x);
  check_station(station, ni, report, what);
  return static_cast<int>(station);
}

}  // namespace korvel
