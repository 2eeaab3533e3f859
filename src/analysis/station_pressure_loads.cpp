#include "analysis/station_pressure_loads.h"

#include <algorithm>

#include "engine/stations.h"

namespace korvel {

void add_pressure_loads(AnalysisState& state, int first_station, int last_station) {
  const PressureTable& table = state.pressure;
  const int m = table.m;
  if (m < 1) return;
  const double h = state.control.h;
  const int ni = state.control.ni;
  // Stations below the tables receive nothing; the check beyond the end
  // catches a table that loads the stations just below the wall.
  const double last = std::clamp(table.depth[m] / h, -1.0, static_cast<double>(ni + 3));
  const long long kmax = std::min(nearest_integer(last) + 1, last_station + 1LL);
  double value = 0;
  for (int k = 1; k <= kmax - 1; ++k) {
    const double z = k * h;
    if (z < table.depth[1]) {
      value = table.load[1];  // above the first depth: the first value
    } else {
      int j = 2;
      while (j <= m && table.depth[j] < z) ++j;
      if (j <= m) {
        const double d0 = table.depth[j - 1], d1 = table.depth[j];
        const double t = d1 > d0 ? (z - d0) / (d1 - d0) : 1.0;
        value = table.load[j - 1] + t * (table.load[j] - table.load[j - 1]);
      }  // beyond the last depth: the value of the station above
    }
    if (k >= first_station) state.stations.q.at(k) += value;
  }
}

}  // namespace korvel
