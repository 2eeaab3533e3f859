// The rewrite that prints F fields unscaled after a scale factor: the 0P
// and the scale factor put around each such F code, nothing else changed.
#include "soil/unscaled_fixed_layout.h"

#include <gtest/gtest.h>

#include <string_view>

#include "engine/layout.h"

namespace korvel {
namespace {

TEST(UnscaledFixedLayout, PutsZeroScaleAroundScaledFixedCodesOnly) {
  static_assert(fixed_fields_unscaled<"2F10.2, F10.1, 1P, E10.3, 2F10.2, 1P, 2E10.3">().view() ==
                "2F10.2, F10.1, 1P, E10.3, 0P, 2F10.2, 1P, 1P, 2E10.3");
  static_assert(fixed_fields_unscaled<"1P, E9.2, 2X, 0P, F5.2, \"F, 1P\", F5.2">().view() ==
                "1P, E9.2, 2X, 0P, F5.2, \"F, 1P\", F5.2");
  static_assert(fixed_fields_unscaled<"-1P, F6.1">().view() == "-1P, 0P, F6.1, -1P");
  // Written: A = 2.11 and B = 1.54 as they are after a 1P exponent field.
  OutputUnit unit;
  put<fixed_fields_unscaled<"1P, E10.3, 2F10.2">()>(unit, 9.0, 2.11, 1.54);
  EXPECT_EQ(unit.text(), " 9.000E+00      2.11      1.54\n");
}

}  // namespace
}  // namespace korvel
