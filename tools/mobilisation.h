// Where the wall sits on its p-y curves: the operating point of each curve
// (the deflection of the curve's station and the reaction the curve gives
// there), the fraction of the curve's ultimate resistance it mobilises, and
// the soil reaction per unit length of wall at every station.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace korvel::pages {

// One p-y curve at its depth (ft or m); points (y in or m, p in lb/in or
// kN/m) as written, y increasing.
struct DepthCurve {
  double depth = 0;
  std::vector<std::array<double, 2>> points;
};

// The reaction of a curve at deflection u, as the analysis takes it: the
// straight segment that holds u, the first or last segment extended beyond
// the ends, 0 on a segment of zero width.
double curve_reaction(const std::vector<std::array<double, 2>>& points, double u);

// The ultimate resistance of one side of a curve: its largest |p| among the
// points on that side (y > 0: the wall moving towards the excavation; y < 0:
// towards the backfill); 0 when the side has no such point.
double side_ultimate(const std::vector<std::array<double, 2>>& points, bool excavation_side);

struct OperatingPoint {
  std::size_t curve = 0;    // index in the stage's curve list
  std::size_t station = 0;  // the station at the curve's depth
  double depth = 0;         // ft or m
  double y = 0, p = 0;      // the station's deflection and the curve's reaction there
  bool excavation_side = true;  // y >= 0: the soil in front of the wall resists
  double p_ult = 0;         // side_ultimate of the side the wall moves to
  double fraction = 0;      // |p| / p_ult; 0 when p_ult is 0
};

// The operating points of the curves whose depth falls on a station of
// `depth` (ft or m, stations 0..NI evenly spaced), `deflection` being the
// stations' deflections and `table_reaction` the station table's soil
// reactions; of several curves at one station, the first (the one the
// analysis reads there). A curve depth is known to `resolution` (ft or m):
// a depth that may round to either of two stations goes to the one whose
// table reaction the curve gives at its deflection.
std::vector<OperatingPoint> operating_points(const std::vector<DepthCurve>& curves,
                                             const std::vector<double>& depth,
                                             const std::vector<double>& deflection,
                                             const std::vector<double>& table_reaction,
                                             double resolution);

// The soil reaction per unit length at every station: the reaction of the
// station's own curve at its deflection where a curve sits; elsewhere the
// station table's value, except at the toe, where the table's value is
// doubled since the station force there stands for half an increment.
std::vector<double> reaction_per_length(const std::vector<double>& table_reaction,
                                        const std::vector<OperatingPoint>& points);

}  // namespace korvel::pages
