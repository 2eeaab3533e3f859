#include "soil/property_lookups.h"

#include <array>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/warnings.h"

namespace korvel {

namespace {

// Smallest value that counts as given in the strength table.
constexpr double kGiven = 1e-20;

// ----------------------------------------------------------- console

// Writes a warning layout to the console twice, as the lookups that stop
// the run do.
template <LayoutText Codes>
void console_warning_twice(Units& io, double x) {
  if (io.console == nullptr) return;
  OutputUnit text;
  put<Codes>(text, x);
  put<Codes>(text, x);
  text.end_pending_line();
  *io.console << text.text();
}

// ------------------------------------------------------ strength table

// Where x lies in the strength table: the first j >= 2 with x <= XS(j), or
// 0 when x is deeper than the last point.
int strength_segment(const PyGeneration& py, double x) {
  for (int j = 2; j <= py.n_strength; ++j) {
    if (x <= py.strength[j].depth) return j;
  }
  return 0;
}

// Linear interpolation of a table column between points j-1 and j; a
// segment of zero width gives the value at j.
template <typename Point, typename Column>
double interpolate(const Point& a, const Point& b, double x, Column column) {
  const double width = b.depth - a.depth;
  if (width == 0) return b.*column;
  return a.*column + (x - a.depth) * (b.*column - a.*column) / width;
}

bool is_boundary(const PyGeneration& py, int j) {
  return j < py.n_strength && py.strength[j + 1].depth == py.strength[j].depth;
}

// The value of a strength table column at x, inside the table (j from
// strength_segment), with the boundary rule `at_boundary(upper, lower)`.
template <typename Column, typename Boundary>
double column_at(const PyGeneration& py, int j, double x, Column column, Boundary at_boundary) {
  const StrengthPoint& p = py.strength[j];
  if (x == py.strength[py.n_strength].depth) return p.*column;
  if (x != p.depth) return interpolate(py.strength[j - 1], p, x, column);
  if (!is_boundary(py, j)) return p.*column;
  return at_boundary(p.*column, py.strength[j + 1].*column);
}

// Strength at a boundary: the lower layer's value when it is given.
double lower_if_given(double upper, double lower) { return lower >= kGiven ? lower : upper; }

// Friction angle, E50 and RQD at a boundary: the mean of two given values,
// else the one given (the upper one when neither is).
double mean_if_given(double upper, double lower) {
  if (upper >= kGiven && lower >= kGiven) return 0.5 * (upper + lower);
  return lower >= kGiven ? lower : upper;
}

// Why a lookup below the end of its table stops the run, naming the
// property (the stop line of the report).
std::string below_profile_reason(std::string_view property) {
  return "THE P-Y CURVES NEED THE " + std::string(property) +
         " BELOW THE BOTTOM OF THE SOIL PROFILE";
}

// A column whose lookup below the table writes `Warning` to the console
// twice and stops the run with `stop_code`, naming `property`.
template <LayoutText Warning, typename Column, typename Boundary>
double checked_column_at(const AnalysisState& state, Units& io, double x, Column column,
                         Boundary at_boundary, int stop_code, std::string_view property) {
  const PyGeneration& py = state.py;
  const int j = strength_segment(py, x);
  if (j == 0) {
    console_warning_twice<Warning>(io, x);
    stop_with_code(stop_code, below_profile_reason(property));
  }
  return column_at(py, j, x, column, at_boundary);
}

// A column that has no check of its own below the table: the last value.
template <typename Column>
double unchecked_column_at(const AnalysisState& state, double x, Column column) {
  const PyGeneration& py = state.py;
  if (py.n_strength < 1) return 0;
  const int j = strength_segment(py, x);
  if (j == 0) return py.strength[py.n_strength].*column;
  return column_at(py, j, x, column, mean_if_given);
}

// ------------------------------------------------------ sand and silt

// The grid of depth / width and the coefficient tables on it.
constexpr std::array<double, 10> kCoefficientGrid = {0, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0};
constexpr std::array<double, 10> kAStatic = {2.83, 2.48, 2.11, 1.76, 1.48, 1.23, 1.06, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kBStatic = {2.14, 1.83, 1.54, 1.27, 1.05, 0.86, 0.71, 0.53, 0.50, 0.50};
constexpr std::array<double, 10> kACyclic = {0.75, 0.93, 1.07, 1.11, 1.03, 0.98, 0.94, 0.90, 0.88, 0.88};
constexpr std::array<double, 10> kBCyclic = {0.53, 0.72, 0.83, 0.86, 0.82, 0.77, 0.70, 0.55, 0.55, 0.55};

// ------------------------------------------------------ equivalent depth

// a / b, or 0 when b is not positive: a layer without strength has no
// resistance to integrate, and its equivalent depth stays finite.
double ratio_or_zero(double a, double b) { return b > 0 ? a / b : 0; }

// Depth at which a z^2 + m z = f (a, m >= 0).
double quadratic_depth(double a, double m, double f) {
  if (a <= 0) return ratio_or_zero(f, m);
  return (std::sqrt(m * m + 4 * a * f) - m) / (2 * a);
}

// Soft clay (and any code generated as soft clay): pu = 3cb + gbz + 0.5cz up
// to xt = 6cb/(gb + 0.5c), 9cb below; cyclic loading takes 0.72 of it below
// xt with the cyclic integral up to xt.
double soft_clay_depth(const AnalysisState& state, const LayerTopProperties& at, double f) {
  const double b = at.b, c = at.c, g = at.g;
  const double a = 0.5 * g * b + 0.25 * c;
  const double m = 3 * c * b;
  const double xt = ratio_or_zero(6 * c * b, g * b + 0.5 * c);
  const bool cyclic = state.soil.loading != 1;
  const double ft = cyclic ? 0.72 * (b * g * xt * xt / 3 + 1.5 * xt * b * c + c * xt * xt / 6)
                           : (a * xt + m) * xt;
  if (f <= ft) return quadratic_depth(a, m, f);
  const double rate = (cyclic ? 0.72 : 1.0) * 9 * c * b;
  return xt + ratio_or_zero(f - ft, rate);
}

// Stiff clay without free water: as soft clay with the transition depth
// xt = (9c - 3ca) b / (gb + 0.5c); no cyclic variant.
double stiff_clay_depth(const LayerTopProperties& at, double f) {
  const double b = at.b, c = at.c, g = at.g;
  const double a = 0.5 * g * b + 0.25 * c;
  const double m = 3 * c * b;
  const double xt = ratio_or_zero((9 * c - 3 * at.ca) * b, g * b + 0.5 * c);
  const double ft = (a * xt + m) * xt;
  if (f <= ft) return quadratic_depth(a, m, f);
  return xt + ratio_or_zero(f - ft, 9 * c * b);
}

// Sand (steps = 100) and silt (steps = 50, with the clay part 3cb + (gb +
// 0.5c) z): the wedge resistance A(z) g b^2 ((Kp - Ka) z/b + C (z/b)^2)
// integrated in steps of xt / steps until it passes f; beyond xt the flow
// resistance 0.88 Kd g b x (+ 9cb for silt) carries on.
double granular_depth(const AnalysisState& state, const LayerTopProperties& at, double f,
                      int steps, bool with_clay) {
  const double b = at.b, c = at.c, g = at.g, phi = at.phi;
  const double alpha = phi / 2;
  const double beta = std::numbers::pi / 4 + phi / 2;
  const double ka = std::pow(std::tan(std::numbers::pi / 4 - phi / 2), 2);
  const double kp = std::pow(std::tan(std::numbers::pi / 4 + phi / 2), 2);
  constexpr double k0 = 0.4;
  const double wedge = std::tan(beta) * (kp * std::tan(alpha) +
                                         k0 * (std::tan(phi) * std::sin(beta) *
                                                   (1 / std::cos(alpha) + 1) -
                                               std::tan(alpha)));
  const double kd = kp * kp * (kp + k0 * std::tan(phi)) - ka;
  const double xt = ratio_or_zero((kd - (kp - ka)) * b, wedge);
  const double step = xt / steps;
  double previous = 0;
  double integral = 0;
  for (int n = 1; n <= steps; ++n) {
    const double z = n * step;
    const double zb = z / b;
    double pu = sand_coefficient(state, SandCoefficient::a, z) * g * b * b *
                ((kp - ka) * zb + wedge * zb * zb);
    if (with_clay) pu += 3 * c * b + (g * b + 0.5 * c) * z;
    previous = integral;
    integral += step * pu;
    if (integral > f) return z - step * (integral - f) / (integral - previous);
  }
  const double rate = 0.88 * kd * g * b * at.x + (with_clay ? 9 * c * b : 0);
  return xt + ratio_or_zero(f - integral, rate);
}

// --------------------------------------------------- modification factors

// The factor table tf(column, D): 1 with fewer than two rows or D outside
// the rows; interpolated between rows; at a step (two rows at one depth) the
// lower row's factor.
template <typename Column>
double table_factor(const AnalysisState& state, double d, Column column) {
  const int nr = state.control.n_py_factors;
  const auto& rows = state.stations.py_factors;
  if (nr < 2 || d < rows[1].depth || d > rows[nr].depth) return 1;
  int j = 2;
  while (j < nr && rows[j].depth < d) ++j;
  if (d == rows[nr].depth) return rows[j].*column;
  if (d != rows[j].depth) {
    const double width = rows[j].depth - rows[j - 1].depth;
    if (width == 0) return rows[j].*column;
    return rows[j - 1].*column +
           (d - rows[j - 1].depth) * (rows[j].*column - rows[j - 1].*column) / width;
  }
  if (j < nr && rows[j + 1].depth == rows[j].depth) return rows[j + 1].*column;
  return rows[j].*column;
}

}  // namespace

bool is_continuous_wall(const AnalysisState& state) { return state.py.width_ratio < kContinuousWallRatio; }

double strength_at(const AnalysisState& state, Units& io, double x) {
  return checked_column_at<R"L(/, 29X, "**** WARNING ****", /, 5X, "THE VALUE OF X =", D9.1,
                               "IS BEYOND THE EXTENT OF", /, 5X, "THE INPUT STRENGTH CURVE")L">(
      state, io, x, &StrengthPoint::strength, lower_if_given, 1, "STRENGTH");
}

double friction_angle_at(const AnalysisState& state, Units& io, double x) {
  return checked_column_at<R"L(/, 29X, "**** WARNING ****", /, 5X, "THE VALUE OF X =", D9.1,
                               " IS BEYOND THE EXTENT OF", /, 5X, "THE INPUT PHI CURVE")L">(
      state, io, x, &StrengthPoint::friction, mean_if_given, 0, "FRICTION ANGLE");
}

double e50_at(const AnalysisState& state, double x) {
  return unchecked_column_at(state, x, &StrengthPoint::e50);
}

double rqd_at(const AnalysisState& state, double x) {
  return unchecked_column_at(state, x, &StrengthPoint::rqd);
}

double average_strength(const AnalysisState& state, Units& io, double x, int layer) {
  const PyGeneration& py = state.py;
  if (py.n_strength < 2 * layer || x < py.strength[1].depth) return 0;
  const StrengthPoint& top = py.strength[2 * layer - 1];
  const StrengthPoint& bottom = py.strength[2 * layer];
  if (x - top.depth < 1e-5) return strength_at(state, io, x);
  const bool beyond = x > py.strength[py.n_strength].depth;
  if (beyond) {
    put<R"L(/, 29X, "**** WARNING ****", /, 5X, "THE VALUE OF X =", E9.2,
            "IS BEYOND THE EXTENT OF THE/", 5X, "INPUT CURVE FOR STRENGTH")L">(io.report, x);
    count_warning(io, "A CURVE DEPTH IS BEYOND THE EXTENT OF THE INPUT CURVE FOR STRENGTH");
  }
  if (!beyond && x >= bottom.depth) return 0;
  const double thickness = bottom.depth - top.depth;
  if (thickness < 1e-6) return 0;
  return (2 * top.strength + (x - top.depth) * (bottom.strength - top.strength) / thickness) * 0.5;
}

double average_unit_weight(const AnalysisState& state, double x) {
  const PyGeneration& py = state.py;
  const int ng = py.n_weight;
  if (ng < 2 || x < py.weight[1].depth) return 0;
  const double x0 = py.weight[1].depth;
  if (x - x0 < 1e-6) {
    for (int j = 1; j <= ng; ++j) {
      if (py.weight[j].weight > 0) return py.weight[j].weight;
    }
    return py.weight[ng].weight;
  }
  if (x > py.weight[ng].depth) stop_with_code(4, below_profile_reason("UNIT WEIGHT"));
  double area = 0;
  for (int j = 2; j <= ng; ++j) {
    const WeightPoint& a = py.weight[j - 1];
    const WeightPoint& b = py.weight[j];
    const double end = std::min(x, b.depth);
    if (end - a.depth >= 1e-6) {
      area += 0.5 * (a.weight + interpolate(a, b, end, &WeightPoint::weight)) * (end - a.depth);
    }
    if (b.depth > x) break;
  }
  return area / (x - x0);
}

double overburden_at_backfill(const AnalysisState& state, Units& io, double d) {
  const SoilProfile& soil = state.soil;
  const double water = water_unit_weight(state.control);
  double sigma = soil.uniform_pressure;
  double top = 0;
  bool submerged_before = false;
  for (int l = 1; l <= soil.n_layers; ++l) {
    const SoilLayer& layer = soil.layers[l];
    const double bottom = top + layer.thickness;
    const bool sand = layer.type == kSoilSand;
    if (d <= bottom) {
      sigma += layer.top.unit_weight * (d - top);
      if (sand && d > soil.dwb) sigma -= water * (submerged_before ? d - top : d - soil.dwb);
      return sigma;
    }
    sigma += layer.top.unit_weight * layer.thickness;
    if (sand && bottom > soil.dwb) {
      sigma -= water * (submerged_before ? layer.thickness : bottom - soil.dwb);
      submerged_before = true;
    }
    top = bottom;
  }
  put<R"L(/, 29X, "**** WARNING ****", /, 5X, "THE VALUE OF X =", E9.2,
          "IS BEYOND THE EXTENT OF/", 5X, "THE INPUT CURVE FOR UNIT WEIGHT")L">(io.report, d);
  stop_with_code(4, below_profile_reason("UNIT WEIGHT"));
}

double sand_coefficient(const AnalysisState& state, SandCoefficient which, double depth) {
  const bool cyclic = state.soil.loading != 1;
  const std::array<double, 10>& table = which == SandCoefficient::a
                                            ? (cyclic ? kACyclic : kAStatic)
                                            : (cyclic ? kBCyclic : kBStatic);
  const double width =
      is_continuous_wall(state) ? one_foot(state.control) : state.soil.wp;
  const double u = width > 0 ? depth / width : 0;
  std::size_t j = 1;
  while (j + 1 < kCoefficientGrid.size() && kCoefficientGrid[j] <= u) ++j;
  const double g0 = kCoefficientGrid[j - 1];
  const double g1 = kCoefficientGrid[j];
  return table[j - 1] + (u - g0) * (table[j] - table[j - 1]) / (g1 - g0);
}

double equivalent_depth(AnalysisState& state, int layer, const LayerTopProperties& at) {
  PyGeneration& py = state.py;
  double f = 0;
  for (int i = 1; i < layer; ++i) f += py.layers[i].resistance_sum;
  double xe = 0;
  switch (py.layers[layer].type) {
    case kSoilStiffClayWithoutFreeWater: xe = stiff_clay_depth(at, f); break;
    case kSoilSand: xe = granular_depth(state, at, f, 100, false); break;
    case kSoilSilt: xe = granular_depth(state, at, f, 50, true); break;
    default: xe = soft_clay_depth(state, at, f); break;
  }
  py.layers[layer].equivalent_depth = xe;
  return xe;
}

double p_multiplier(const AnalysisState& state, double d) {
  const double r = state.py.width_ratio;
  const bool closely_spaced = r >= 1.1 && r < 3.1 && d >= state.control.excavation_depth;
  const double fa = closely_spaced ? 0.5292 * std::pow(r, 0.5659) : 1.0;
  if (state.control.n_py_factors <= 0) return fa;
  const double tf = table_factor(state, d, &PyFactor::p_factor);
  return state.stations.py_combination == 1 ? fa * tf : tf;
}

double y_multiplier(const AnalysisState& state, double d) {
  if (state.control.n_py_factors <= 0) return 1;
  return table_factor(state, d, &PyFactor::y_factor);
}

}  // namespace korvel
