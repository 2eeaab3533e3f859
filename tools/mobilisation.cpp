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

std::vector<OperatingPoint> operating_points(const std::vector<DepthCurve>& curves,
                                             const std::vector<double>& depth,
                                             const std::vector<double>& deflection) {
  std::vector<OperatingPoint> out;
  if (depth.size() < 2 || deflection.size() != depth.size()) return out;
  const double step = depth[1] - depth[0];
  if (!(step > 0)) return out;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const double at = std::round(curves[i].depth / step);
    if (!(at >= 0 && at < static_cast<double>(depth.size()))) continue;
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
