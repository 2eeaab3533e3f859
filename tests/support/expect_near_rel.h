// The one tolerance helper: relative error against a reference value.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

inline void expect_near_rel(double actual, double expected, double rel, const char* what = "") {
  const double scale = std::fabs(expected) > 0 ? std::fabs(expected) : 1.0;
  EXPECT_LE(std::fabs(actual - expected) / scale, rel)
      << what << ": actual " << actual << ", expected " << expected;
}
