/*
 * Checks chosen points of a generated p-y curve file against expected values, and shows line ends
 * in report text.
 */
#include "support/curve_points.h"

#include "support/expect_near_rel.h"

namespace korvel::testing {

void expect_curve_points(const GeneratedFile& file, std::span<const CurvePointCase> cases,
                         double rel) {
  for (const CurvePointCase& c : cases) {
    // A curve holds 17 excavation points, then 17 backfill points; backfill point 3 is index 19,
    // and `at` throws on a point outside them.
    const std::size_t j = static_cast<std::size_t>((c.backfill ? 17 : 0) + c.n - 1);
    const GeneratedCurve& curve = file.curves.at(static_cast<std::size_t>(c.curve - 1));
    expect_near_rel(curve.y.at(j), c.y, rel, c.what);
    expect_near_rel(curve.p.at(j), c.p, rel, c.what);
  }
}

std::string with_line_ends_shown(std::string_view text) {
  std::string s(text);
  for (char& c : s) {
    if (c == '\n') c = '|';
  }
  return s;
}

}  // namespace korvel::testing
