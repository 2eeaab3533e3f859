// The guard that keeps numbers that are not finite (NaN, infinity) out of
// the report, the plot data file and the results: a computation that
// produced one stops the run with a message naming the quantity and the
// station, before the value is written anywhere.
#pragma once

#include <string_view>

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Stops the run with "     ERROR -- THE <quantity> OF STATION <station> IS
// NOT A FINITE NUMBER; THE ANALYSIS CANNOT GO ON" unless value is finite.
void require_finite(OutputUnit& report, double value, std::string_view quantity, int station);

// The same for every station first..last of a station table.
void require_finite_stations(OutputUnit& report, const StationArray<double>& table, int first,
                             int last, std::string_view quantity);

}  // namespace korvel
