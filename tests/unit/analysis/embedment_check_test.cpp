// The limit-equilibrium check of the embedment against the closed forms of
// the textbook methods, worked by hand below; and the problems it is made
// for, or says it does not apply to.
//
// The walls are SI sheet pile walls on dry ground (both water tables below
// the profile), run whole through the problem loop with generated earth
// pressure and generated p-y curves. Sand: phi = 30 degrees, gamma = 18
// kN/m3, so Ka = tan^2(30) = 1/3 and Kp = 3; no wall friction.
//
// 1. Cantilever in sand, simplified cantilever method (Blum). Moments about
//    the rotation point O, t below the excavation (free height H):
//      passive  Kp*g*t^3/6 / F  =  driving  Ka*g*(H + t)^3/6
//    so (H + t)/t = (Kp/(F*Ka))^(1/3) and t = H / ((Kp/(F*Ka))^(1/3) - 1);
//    the embedment is D = 1.2*t. With H = 4 m, F = 1.5: Kp/(F*Ka) = 6,
//    t = 4/0.81712 = 4.895 m, D = 5.874 m. The wall of 9 m has D = 5 m,
//    t = 5/1.2 = 4.167 m: FS = (Kp/Ka)*(t/(H + t))^3 = 9*0.13281 = 1.195.
// 2. Cantilever in clay (sand backfill above the excavation, undrained clay
//    below, c = 30 kPa, gamma = 18): above the excavation Pa = Ka*g*H^2/2 =
//    48 kN/m acting H/3 above it; below it the active pressure on the wall
//    is g*H - 2c + g*z = 12 + 18z and the passive 2c + g*z = 60 + 18z (the
//    net, 4c - gH = 48 kPa at F = 1, is the textbook constant). About O:
//      driving  Md(t) = 48*(t + 4/3) + 6t^2 + 3t^3
//      passive  Mp(t) = 30t^2 + 3t^3
//    The 10 m wall, D = 6 m, t = 5 m: Mp = 1125, Md = 829, FS = 1.357. With
//    F = 1.25 the root of Mp/F = Md is t = 4.097 m, D = 4.916 m.
// 3. Anchored wall in sand, free earth support, one tie back at a = 1.5 m,
//    H = 6 m. Moments about the tie back, embedment d:
//      passive  Mp(d) = Kp*g*(d^3/3 + (H - a)*d^2/2)
//      driving  Md(d) = Ka*g*((H + d)^3/3 - a*(H + d)^2/2)
//    The 10 m wall, d = 4 m: Mp = 54*57.333 = 3096, Md = 6*258.33 = 1550,
//    FS = 1.997. With F = 1.5 the root is d = 3.103 m.
// The engine integrates the generated pressure table (three significant
// digits, 0.05 m apart) and the passive pressure numerically. The check is
// asked to be within 2 % of these forms; it came within 1e-5 of them, and
// 1e-3 is allowed here for the three digits of the table.
#include "analysis/embedment_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

constexpr double kKa = 1.0 / 3.0;
constexpr double kKp = 3.0;
constexpr double kGamma = 18.0;

// The root of f between lo (f < 0) and hi (f >= 0), by bisection.
double root(const std::function<double(double)>& f, double lo, double hi) {
  for (int i = 0; i < 100; ++i) {
    const double mid = 0.5 * (lo + hi);
    (f(mid) < 0 ? lo : hi) = mid;
  }
  return hi;
}

// Closed forms of the three walls, as worked above.
double blum_sand_depth(double h, double f) {
  return kCantileverExtension * h / (std::cbrt(kKp / (f * kKa)) - 1);
}
double blum_sand_fs(double h, double d) {
  const double t = d / kCantileverExtension;
  return kKp / kKa * std::pow(t / (h + t), 3);
}
double clay_md(double t) { return 48 * (t + 4.0 / 3.0) + 6 * t * t + 3 * t * t * t; }
double clay_mp(double t) { return 30 * t * t + 3 * t * t * t; }
double anchored_mp(double d) { return kKp * kGamma * (d * d * d / 3 + (6.0 - 1.5) * d * d / 2); }
double anchored_md(double d) {
  return kKa * kGamma * (std::pow(6 + d, 3) / 3 - 1.5 * std::pow(6 + d, 2) / 2);
}

constexpr const char* kSand =
    "4 30.0\n18.0 0.0 30.0 0.0 16300.0 0.0\n18.0 0.0 30.0 0.0 16300.0 0.0\n";
constexpr const char* kSandOverClay =
    "4 4.0\n18.0 0.0 30.0 0.0 16300.0 0.0\n18.0 0.0 30.0 0.0 16300.0 0.0\n"
    "1 30.0\n18.0 30.0 0.0 0.01 0.0 0.0\n18.0 30.0 0.0 0.01 0.0 0.0\n";
constexpr const char* kTieBack = "1.5 0.00056 1.95E8 8.0 20.0 2.5 250.0\n";

// An SI sheet pile wall of length `length` (stations 0.125 m apart) with
// the free height `h`, its tie backs (one line each), its soil layers
// (three lines each) and the maximum allowable deflection.
std::string wall(double h, double length, const std::string& tie_backs, int n_tie_backs,
                 const std::string& layers, int n_layers, const char* max_deflection = "0.5",
                 const char* load_records = "0\n") {
  const std::string hs = std::to_string(h), ls = std::to_string(length);
  return "Embedment check wall\n"
         "2 0 1 1 0 2 2 0 1 0 " +
         std::to_string(n_tie_backs) + " 0\n" +
         std::to_string(static_cast<int>(std::lround(length / 0.125))) + " 0.125 " +
         max_deflection + " 0.00001 " + hs + " 1.0 " + ls +
         " 100 0 0\n"
         "0.0 " +
         ls +
         " 1\n"
         "0 0 6 0\n"
         "'AZ 26 SHEET PILE, PER METRE OF WALL'\n"
         "1000.0 0.0 1000.0 427.0 0.0 0.0 13.0 12.2\n"
         "0 0 0 5.551E8 0 0 0 0 2.1E8 0 0 0\n"
         "0 0 0.0 0 0\n"
         "AZ26\n"
         "0 0\n" +
         load_records + "0\n" + tie_backs + hs +
         " 1.0 1.0 40.0 40.0 1.0 0 0.0 0.0\n"
         "0.0 0.0 0.0 0.0 0.0 0.0\n"
         "0\n" +
         std::to_string(n_layers) + " 1 0\n" + layers + "0\n";
}

// The embedment check of the one problem of `input`, run with `factor`.
EmbedmentCheck check_of(const std::string& input, double factor) {
  auto state = testing::new_state();
  const testing::RunResult r = testing::run_text(*state, input);
  EXPECT_EQ(r.status, RunStatus::completed) << r.report;
  if (r.problems.empty()) return {};
  return check_embedment(*state, factor);
}

TEST(EmbedmentCheck, TextbookWallsByTheirClosedForms) {
  const struct {
    const char* name;
    std::string input;
    double factor;
    EmbedmentMethod method;
    double embedment, fs, required;
  } cases[] = {
      {"cantilever in sand, Blum with the 1.2 rule", wall(4, 9, "", 0, kSand, 1), 1.5,
       EmbedmentMethod::cantilever, 5.0, blum_sand_fs(4, 5), blum_sand_depth(4, 1.5)},
      {"cantilever in sand, factor 2", wall(4, 9, "", 0, kSand, 1), 2.0,
       EmbedmentMethod::cantilever, 5.0, blum_sand_fs(4, 5), blum_sand_depth(4, 2.0)},
      {"cantilever in clay below sand backfill", wall(4, 10, "", 0, kSandOverClay, 2), 1.25,
       EmbedmentMethod::cantilever, 6.0, clay_mp(5) / clay_md(5),
       kCantileverExtension *
           root([](double t) { return clay_mp(t) / 1.25 - clay_md(t); }, 1.0, 6.0)},
      {"anchored wall in sand, free earth support", wall(6, 10, kTieBack, 1, kSand, 1), 1.5,
       EmbedmentMethod::free_earth_support, 4.0, anchored_mp(4) / anchored_md(4),
       root([](double d) { return anchored_mp(d) / 1.5 - anchored_md(d); }, 1.0, 6.0)},
  };
  // The hand numbers of the comment above, so that the closed forms
  // themselves are checked.
  expect_near_rel(blum_sand_depth(4, 1.5), 5.874, 1e-3, "Blum D");
  expect_near_rel(blum_sand_fs(4, 5), 1.195, 1e-3, "Blum FS");
  expect_near_rel(clay_mp(5) / clay_md(5), 1.357, 1e-3, "clay FS");
  expect_near_rel(anchored_mp(4) / anchored_md(4), 1.997, 1e-3, "anchored FS");
  for (const auto& c : cases) {
    const EmbedmentCheck check = check_of(c.input, c.factor);
    ASSERT_EQ(check.method, c.method) << c.name << ": " << check.reason;
    EXPECT_EQ(check.unit_system, 2) << c.name;
    EXPECT_DOUBLE_EQ(check.passive_factor, c.factor) << c.name;
    expect_near_rel(check.embedment, c.embedment, 1e-9, c.name);
    expect_near_rel(check.factor_of_safety, c.fs, 1e-3, c.name);
    ASSERT_TRUE(check.required_found) << c.name;
    expect_near_rel(check.required_embedment, c.required, 1e-3, c.name);
  }
}

// The check is made from the ground and the wall, not from the p-y analysis:
// an analysis that exceeds the deflection limit or is not iterated has the
// check of the one that closed; a factor no embedment reaches is said so.
TEST(EmbedmentCheck, MadeWhateverTheAnalysisGave) {
  auto state = testing::new_state();
  const testing::RunResult closed = testing::run_text(*state, wall(4, 9, "", 0, kSand, 1));
  ASSERT_EQ(closed.problems.size(), 1u);
  const EmbedmentCheck reference = closed.problems[0].embedment;
  ASSERT_EQ(reference.method, EmbedmentMethod::cantilever);
  expect_near_rel(reference.factor_of_safety, blum_sand_fs(4, 5), 1e-3, "closed");
  const struct {
    const char* name;
    std::string input;
    ProblemEnd end;
  } cases[] = {
      {"deflection limit of 0.1 mm", wall(4, 9, "", 0, kSand, 1, "0.0001"),
       ProblemEnd::deflection_limit_exceeded},
      {"no iteration",
       testing::with_replaced(wall(4, 9, "", 0, kSand, 1), " 100 0 0\n", " 0 0 0\n"),
       ProblemEnd::single_solve},
      {"one iteration",
       testing::with_replaced(wall(4, 9, "", 0, kSand, 1), " 100 0 0\n", " 1 0 0\n"),
       ProblemEnd::not_closed},
  };
  for (const auto& c : cases) {
    const testing::RunResult r = testing::run_text(c.input);
    ASSERT_EQ(r.problems.size(), 1u) << c.name;
    EXPECT_EQ(r.problems[0].end, c.end) << c.name;
    const EmbedmentCheck& e = r.problems[0].embedment;
    ASSERT_EQ(e.method, EmbedmentMethod::cantilever) << c.name;
    EXPECT_DOUBLE_EQ(e.factor_of_safety, reference.factor_of_safety) << c.name;
    EXPECT_DOUBLE_EQ(e.required_embedment, reference.required_embedment) << c.name;
  }
  // Kp/(F*Ka) = 1 at F = 9: the passive moment stays below the driving
  // one at every depth.
  const EmbedmentCheck never = check_of(wall(4, 9, "", 0, kSand, 1), 9.0);
  EXPECT_EQ(never.method, EmbedmentMethod::cantilever);
  EXPECT_FALSE(never.required_found);
  // Five times the larger of the free height (4 m) and the embedment (5 m).
  EXPECT_DOUBLE_EQ(never.search_limit, 25.0);
}

// What the check does not model, each an example or a wall above changed in
// one place, says so with its reason; a problem that stops on its input has
// no check.
TEST(EmbedmentCheck, DoesNotApplyWithItsReason) {
  const std::string two_tie_backs =
      std::string(kTieBack) + "3.0 0.00056 1.95E8 8.0 20.0 2.5 250.0\n";
  const struct {
    const char* name;
    std::string input;
    EmbedmentMethod method;
    const char* reason;
  } cases[] = {
      {"pressure table", testing::example_with("cantilever", "", ""),
       EmbedmentMethod::does_not_apply, "no generated earth pressure"},
      {"two struts", testing::example_with("braced_clay", "", ""), EmbedmentMethod::does_not_apply,
       "several support levels"},
      {"two tie backs", wall(6, 10, two_tie_backs, 2, kSand, 1), EmbedmentMethod::does_not_apply,
       "several support levels"},
      {"a tie back below the excavation",
       wall(6, 10, "7.0 0.00056 1.95E8 8.0 20.0 2.5 250.0\n", 1, kSand, 1),
       EmbedmentMethod::does_not_apply, "the support is not above the excavation"},
      {"a head load", wall(4, 9, "", 0, kSand, 1, "0.5", "1\n1 0 0 10.0 0.0 0.0\n"),
       EmbedmentMethod::does_not_apply, "stiffness-and-load records on the wall"},
      {"an input error",
       testing::with_replaced(wall(4, 9, "", 0, kSand, 1), "0 0 6 0\n", "0 0 x 0\n"),
       EmbedmentMethod::not_made, ""},
  };
  for (const auto& c : cases) {
    const testing::RunResult r = testing::run_text(c.input);
    ASSERT_FALSE(r.problems.empty()) << c.name;
    const EmbedmentCheck& e = r.problems.back().embedment;
    EXPECT_EQ(e.method, c.method) << c.name << "\n" << r.report.substr(r.report.size() - 600);
    EXPECT_EQ(e.reason, c.reason) << c.name;
  }
}

// The required embedment is where the factor of safety reaches the factor:
// the tie back example in sand over weak rock (free earth support, rock
// strength halved to a cohesion), shortened to the stations just above and
// just below the wall it requires, has a factor of safety below and above
// 1.5. A wall that reaches exactly that deep would have 1.5.
TEST(EmbedmentCheck, RequiredEmbedmentBracketsTheFactor) {
  const std::string example = testing::example_with("tieback_sand_rock", "", "");
  const EmbedmentCheck full = check_of(example, 1.5);
  ASSERT_EQ(full.method, EmbedmentMethod::free_earth_support) << full.reason;
  ASSERT_TRUE(full.required_found);
  ASSERT_LT(full.required_embedment, full.embedment);
  const double h = 0.125, excavation = 7.0;
  const int below = static_cast<int>(std::ceil((excavation + full.required_embedment) / h));
  for (int ni : {below - 1, below}) {
    const std::string length = std::to_string(ni * h);
    std::string input =
        testing::with_replaced(example, "88 0.125 0.5 0.00001 7.0 1.0 11.0",
                               std::to_string(ni) + " 0.125 0.5 0.00001 7.0 1.0 " + length);
    input = testing::with_replaced(input, "0.0 11.0 1 ", "0.0 " + length + " 1 ");
    const EmbedmentCheck shortened = check_of(input, 1.5);
    ASSERT_EQ(shortened.method, EmbedmentMethod::free_earth_support) << ni;
    if (ni < below) {
      EXPECT_LT(shortened.factor_of_safety, 1.5) << ni;
    } else {
      EXPECT_GE(shortened.factor_of_safety, 1.5) << ni;
    }
    // The required embedment does not depend on the wall's own length.
    expect_near_rel(shortened.required_embedment, full.required_embedment, 1e-3, "required");
  }
}

// English units: depths shown in feet. The soft clay cantilever is 30 ft
// long with a 10 ft excavation.
TEST(EmbedmentCheck, EnglishDepthsInFeet) {
  const testing::RunResult r =
      testing::run_text(testing::example_with("soft_clay_cantilever", "", ""));
  ASSERT_EQ(r.problems.size(), 1u);
  const EmbedmentCheck& e = r.problems[0].embedment;
  ASSERT_EQ(e.method, EmbedmentMethod::cantilever) << e.reason;
  EXPECT_EQ(e.unit_system, 1);
  EXPECT_DOUBLE_EQ(e.embedment, 20.0);
  EXPECT_DOUBLE_EQ(e.search_limit, 100.0);
}

}  // namespace
}  // namespace korvel
