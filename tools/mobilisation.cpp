#include "mobilisation.h"

#include <cmath>

namespace korvel::pages {

double curve_reaction(const std::vector<std::array<double, 2>>& points, double u) {
  const std::size_t n = points.size();
  if (n < 2) return 0;
  // k: the end of the segment, the first point at or beyond u, from the
  // second point on, held to the last one.
  std::size_t k = 1;
  while (k + 1 < n && u - points[k][0] > 0) ++k;
  const auto& a = points[k - 1];
  const auto& b = points[k];
  if (b[0] == a[0]) return 0;
  const double g = (b[1] - a[1]) / (b[0] - a[0]);
  return a[1] - g * a[0] + g * u;
}

double side_ultimate(const std::vector<std::array<double, 2>>& points, bool excavation_side) {
  double most = 0;
  for (const auto& pt : points) {
    if (excavation_side ? pt[0] > 0 : pt[0] < 0) most = std::fmax(most, std::fabs(pt[1]));
  }
  return most;
}

namespace {

// How far the curve's reaction at station s is from the station table's,
// taken whole or as the half of a station where the soil ends.
double misfit(const std::vector<std::array<double, 2>>& points, std::size_t s,
              const std::vector<double>& deflection, const std::vector<double>& table) {
  const double p = curve_reaction(points, deflection[s]);
  return std::fmin(std::fabs(p - table[s]), std::fabs(p - 2 * table[s]));
}

// The station of a curve at `depth`: depth/step rounded, halves away from
// zero as the analysis places a curve. The depth is written to
// `resolution`, so a depth near the middle between two stations may belong
// to either: the one whose table reaction the curve gives is taken.
double curve_station(const std::vector<std::array<double, 2>>& points, double depth, double step,
                     double resolution, const std::vector<double>& deflection,
                     const std::vector<double>& table) {
  const double low = std::round((depth - resolution) / step);
  const double high = std::round((depth + resolution) / step);
  const double n = static_cast<double>(deflection.size());
  if (low == high || !(low >= 0 && high < n)) return std::round(depth / step);
  const auto a = static_cast<std::size_t>(low), b = static_cast<std::size_t>(high);
  return misfit(points, a, deflection, table) <= misfit(points, b, deflection, table) ? low : high;
}

}  // namespace

std::vector<OperatingPoint> operating_points(const std::vector<DepthCurve>& curves,
                                             const std::vector<double>& depth,
                                             const std::vector<double>& deflection,
                                             const std::vector<double>& table_reaction,
                                             double resolution) {
  std::vector<OperatingPoint> out;
  if (depth.size() < 2 || deflection.size() != depth.size() ||
      table_reaction.size() != depth.size()) {
    return out;
  }
  const double step = depth[1] - depth[0];
  if (!(step > 0)) return out;
  std::vector<bool> taken(depth.size(), false);
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const double at = curve_station(curves[i].points, curves[i].depth, step, resolution,
                                    deflection, table_reaction);
    if (!(at >= 0 && at < static_cast<double>(depth.size()))) continue;
    // Of two curves at one station the analysis uses the first there.
    if (taken[static_cast<std::size_t>(at)]) continue;
    taken[static_cast<std::size_t>(at)] = true;
    OperatingPoint o;
    o.curve = i;
    o.station = static_cast<std::size_t>(at);
    o.depth = depth[o.station];
    o.y = deflection[o.station];
    o.p = curve_reaction(curves[i].points, o.y);
    o.excavation_side = o.y >= 0;
    o.p_ult = side_ultimate(curves[i].points, o.excavation_side);
    o.fraction = o.p_ult > 0 ? std::fabs(o.p) / o.p_ult : 0;
    out.push_back(o);
  }
  return out;
}

std::vector<double> reaction_per_length(const std::vector<double>& table_reaction,
                                        const std::vector<OperatingPoint>& points) {
  std::vector<double> out = table_reaction;
  if (out.empty()) return out;
  std::vector<bool> has_curve(out.size(), false);
  for (const OperatingPoint& o : points) {
    out[o.station] = o.p;
    has_curve[o.station] = true;
  }
  if (!has_curve.back()) out.back() *= 2;
  return out;
}

}  // namespace korvel::pages
