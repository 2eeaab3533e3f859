// Depths of the soil profile that count as one depth: the earth pressure
// generator and the p-y layers cut the profile at the same boundaries, so a
// layer bottom that the sum of layer thicknesses puts a rounding error away
// from the free height is the free height for both.
#pragma once

#include <cmath>

namespace korvel {

// Depths closer than this are one depth: in (English) or m (SI).
inline constexpr double kDepthTolerance = 1.0E-5;

inline bool same_depth(double a, double b) { return std::fabs(a - b) <= kDepthTolerance; }

}  // namespace korvel
