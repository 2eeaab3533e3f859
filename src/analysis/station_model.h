// The station model: EI, loads, springs, torques, rotational springs and
// axial loads per station, from the wall sections and the stiffness-and-load,
// restraint and tie back records.
#pragma once

#include <cassert>

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// The angle of a tie back below horizontal in radians, with pi held as the
// single-precision 3.1416 that the tie back terms and results use.
inline double tie_back_angle(const TieBack& tb) {
  return tb.angle * static_cast<double>(3.1416F) / 180.0;
}

// Clears the station tables, the load, restraint and tie back lists and the
// support data: a problem starts with none of the previous problem's.
void clear_station_model(StationModel& stations);

// Reads and echoes the stiffness-and-load, restraint and tie back records
// (STIFFNESS AND LOAD DATA, TIE BACK DATA), distributes them over the
// stations, and reads the p-y modification factors.
void read_station_model(AnalysisState& state, Units& io);

// Sets EI of stations 0..NI from the wall sections: elastic sections by
// depth, nonlinear ones by the secant EI at the current deflections.
void assign_ei(AnalysisState& state);

// After the first EI assignment of a problem with wall sections: stops the
// run, naming the station, when a station 0..NI has a flexural rigidity
// that is not greater than zero. The difference equation of such a station
// has no bending term to hold the wall with.
void check_wall_stiffness(const AnalysisState& state, OutputUnit& report);

// True when a wall section's cross section has a moment-curvature table, so
// that assign_ei gives new EI after a solve; otherwise it gives the same EI
// every time.
bool ei_follows_deflections(const AnalysisState& state);

// The station distribution with half ends, shared by every group that
// spreads values over a station range (records here, p-y curve spans in the
// soil iteration). For a range from..to with to > from it takes
//   v(k) = value_at(k, t), t = (k - from) / (to - from), for k = from..last,
// in that order, each once, and gives every station its value in full,
// add(k, v(k), 1.0), and the two end stations half of it again taken back,
// add(k, v(k), -0.5), so that two ranges sharing a station sum to one full
// value. A station's own calls follow each other (add touches only the
// entries of its station, so each entry sums the same terms in the same
// order as when the half values follow all the full ones). `last` cuts the
// range short (from < last <= to; the soil spans stop at NI); pass to
// otherwise. For to == from it calls add(from, value_at(from, 0.0), 1.0)
// once. The caller checks to >= from.
template <typename ValueAt, typename Add>
void distribute_with_half_ends(int from, int to, int last, ValueAt&& value_at, Add&& add) {
  const auto at_from = value_at(from, 0.0);
  add(from, at_from, 1.0);
  if (to == from) return;
  add(from, at_from, -0.5);
  assert(last > from && last <= to);
  const double span = static_cast<double>(to - from);
  for (int k = from + 1; k < last; ++k) add(k, value_at(k, static_cast<double>(k - from) / span), 1.0);
  const auto at_last = value_at(last, static_cast<double>(last - from) / span);
  add(last, at_last, 1.0);
  add(last, at_last, -0.5);
}

}  // namespace korvel
