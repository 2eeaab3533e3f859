/*
 * Computes the lateral pressure that surcharges put on the wall with the point, line and strip
 * formulas. one_surcharge_pressure chooses the formula by surcharge type and uses the diagram
 * factors. The sizes and depth routines sample that pressure at 200 slices of the wall length.
 * single_surcharge_resultant instead sums the generator's three loads over ten slices of a layer,
 * using the rounded factors.
 */
#include "pressure/surcharges.h"

#include <algorithm>
#include <cmath>

namespace korvel {

namespace {

// The constants of the two uses: the layer resultants take rounded
// factors, the pressure diagram the same factors from pi = 3.1416.
constexpr double kPi = 3.1416;
// 4/3.1416 is about 1.27324 and 2/3.1416 about 0.63662, so the layer and diagram factors differ
// only from the fourth decimal.
constexpr double kLineFarLayer = 1.273;
constexpr double kStripLayer = 0.6366;
constexpr double kLineFarDiagram = 4.0 / kPi;
constexpr double kStripDiagram = 2.0 / kPi;
constexpr int kWallSlices = 200;
constexpr int kLayerSlices = 10;
constexpr double kLeastLoad = 1.0E-4;

}  // namespace

double point_load_pressure(double load, double m, double n, double h) {
  const double n2 = n * n;
  // 0.16 is 0.4 squared: on the near side the denominator holds m fixed at its 0.4 limit.
  if (m <= 0.4) return 0.28 * load * n2 / (h * h * std::pow(0.16 + n2, 3));
  const double m2 = m * m;
  return 1.77 * load * m2 * n2 / (h * h * std::pow(m2 + n2, 3));
}

double line_load_pressure(double load, double m, double n, double h, double far_factor) {
  const double n2 = n * n;
  if (m <= 0.4) return 0.203 * load * n / (h * std::pow(0.16 + n2, 2));
  const double m2 = m * m;
  return far_factor * load * m2 * n / (h * std::pow(m2 + n2, 2));
}

double strip_load_pressure(double load, double m, double b, double n, double factor) {
  const double theta1 = std::atan((m + b) / n);
  const double theta2 = std::atan((m - b) / n);
  const double beta = theta1 - theta2;
  return factor * load * (beta - std::sin(beta) * std::cos(theta1 + theta2));
}

double one_surcharge_pressure(const Surcharge& s, double free_height, double zj) {
  const double h = free_height;
  // The factor scales the magnitude before any formula sees it, so a factor of 0 gives zero
  // pressure at every depth.
  const double load = s.magnitude * s.factor;
  const double m = s.distance / h;
  const double n = zj / h;
  switch (s.type) {
    case 2:
      return line_load_pressure(load, m, n, h, kLineFarDiagram);
    case 3:
      // b is the half width relative to H: a 4-unit strip on a wall with H = 10 gives b = 0.2.
      return strip_load_pressure(load, m, s.strip_width / 2 / h, n, kStripDiagram);
    default:  // 1, and any other code, is a point load
      return point_load_pressure(load, m, n, h);
  }
}

PressureSizes surcharge_pressure_sizes(const Surcharge& s, double free_height,
                                       double wall_length) {
  const double slice = wall_length / kWallSlices;
  PressureSizes sizes;
  for (int j = 1; j <= kWallSlices; ++j) {
    const double size = std::fabs(one_surcharge_pressure(s, free_height, j * slice));
    // A NaN size fails size <= largest and so replaces largest; after that the isnan test keeps
    // it, so one NaN slice marks the whole result.
    if (!(size <= sizes.largest) && !std::isnan(sizes.largest)) sizes.largest = size;  // NaN stays
    // Zeros are passed over, so smallest stays 0 only when every slice gives zero.
    if (size != 0 && (sizes.smallest == 0 || size < sizes.smallest)) sizes.smallest = size;
  }
  return sizes;
}

double surcharge_pressure_at_depth(const SoilProfile& soil, double free_height,
                                   double wall_length, double z) {
  const double h = free_height;
  const double slice = wall_length / kWallSlices;
  double total = 0;
  for (int i = 1; i <= soil.n_surcharges; ++i) {
    const Surcharge& s = soil.surcharges[i];
    // The deepest slice j with j*slice < z + V, at most the last one.
    const double reach = z + s.vertical_distance;
    // With reach at or above one slice there is some j >= 1 strictly above it; otherwise the
    // surcharge adds nothing.
    if (!(slice > 0) || !(reach > slice)) continue;
    int j = static_cast<int>(std::min(std::floor(reach / slice), double{kWallSlices}));
    while (j > 0 && !(j * slice < reach)) --j;
    if (j < 1) continue;
    total += one_surcharge_pressure(s, h, j * slice);
  }
  return total;
}

double single_surcharge_resultant(const PressureGenerator& g, double top, double thk) {
  const double h = g.h;
  const double m = g.x / h;
  const double b = g.strip_width / 2 / h;
  const double step = thk / kLayerSlices;
  double total = 0;
  for (int i = 1; i <= kLayerSlices; ++i) {
    // Each step is scaled by the pressure at its bottom: for top 0 and thk 10, n runs over 1/h to
    // 10/h.
    const double n = (top + i * step) / h;
    // The three loads add independently, so a generator holding more than one load type sums their
    // pressures.
    if (g.point_load > kLeastLoad) total += point_load_pressure(g.point_load, m, n, h) * step;
    if (g.line_load > kLeastLoad) {
      total += line_load_pressure(g.line_load, m, n, h, kLineFarLayer) * step;
    }
    if (g.strip_load > kLeastLoad) {
      total += strip_load_pressure(g.strip_load, m, b, n, kStripLayer) * step;
    }
  }
  return total;
}

}  // namespace korvel
