#include "engine/stations.h"

#include <cmath>
#include <string>

#include "engine/run_stop.h"

namespace korvel {

long long nearest_integer(double x) {
  // Callers keep |x| far below 2^62, so the conversion is exact and defined.
  return static_cast<long long>(std::round(x));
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
