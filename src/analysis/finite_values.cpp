/*
 * Stops the run with a report message naming the quantity and station when a value, or a station
 * table's value over a range, is NaN or infinite.
 */
#include "analysis/finite_values.h"

#include <cmath>
#include <string>

#include "engine/run_stop.h"

namespace korvel {

void require_finite(OutputUnit& report, double value, std::string_view quantity, int station) {
  if (std::isfinite(value)) return;
  stop_with_message(report, "     ERROR -- THE " + std::string(quantity) + " OF STATION " +
                                std::to_string(station) +
                                " IS NOT A FINITE NUMBER; THE ANALYSIS CANNOT GO ON");
}

void require_finite_stations(OutputUnit& report, const StationArray<double>& table, int first,
                             int last, std::string_view quantity) {
  // Covers first..last inclusive; a last below first checks nothing.
  for (int s = first; s <= last; ++s) require_finite(report, table[s], quantity, s);
}

}  // namespace korvel
