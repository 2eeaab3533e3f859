// Lateral pressure of surcharges on the wall: the point, line and strip
// load formulas, the pressure of the surcharge list at a depth, and the
// pressure of the single surcharge over a pressure layer.
#pragma once

#include "engine/state.h"

namespace korvel {

// Lateral pressure (lb/in^2 or kN/m^2) at a depth below a load, with
// m = X/H and n = z/H for a load at horizontal distance X, the free height
// H and the depth z:
//   point P, m <= 0.4: 0.28 P n^2 / (H^2 (0.16 + n^2)^3)
//   point P, m > 0.4:  1.77 P m^2 n^2 / (H^2 (m^2 + n^2)^3)
//   line Q,  m <= 0.4: 0.203 Q n / (H (0.16 + n^2)^2)
//   line Q,  m > 0.4:  far_factor Q m^2 n / (H (m^2 + n^2)^2)
//   strip Q: factor Q (beta - sin beta cos(theta1 + theta2)), beta = theta1 - theta2,
//            theta1 = atan((m + b)/n), theta2 = atan((m - b)/n), b = (B/2)/H.
double point_load_pressure(double load, double m, double n, double h);
double line_load_pressure(double load, double m, double n, double h, double far_factor);
double strip_load_pressure(double load, double m, double b, double n, double factor);

// The lateral pressure of one surcharge (its magnitude times its factor) at
// slice depth zj below its load level.
double one_surcharge_pressure(const Surcharge& s, double free_height, double zj);

// The sizes of the lateral pressure one surcharge puts on the wall: the
// largest, and the smallest that is not zero (0 when every value is zero),
// over the 200 slices of the wall length L.
struct PressureSizes {
  double largest = 0;
  double smallest = 0;
};
PressureSizes surcharge_pressure_sizes(const Surcharge& s, double free_height, double wall_length);

// The pressure of the surcharge list at depth z below the top of the wall
// (0 for an empty list): each surcharge, its magnitude times its factor,
// acts with the value at the deepest of 200 slices of the wall length L
// that lies above z + its vertical distance.
double surcharge_pressure_at_depth(const SoilProfile& soil, double free_height,
                                   double wall_length, double z);

// The resultant of the single-surcharge values over a layer from depth top
// to top + thk (lb/in or kN/m): ten slices of thk/10, each with the pressure
// at its bottom. Loads of magnitude 1.0E-4 or less take no part.
double single_surcharge_resultant(const PressureGenerator& g, double top, double thk);

}  // namespace korvel
