/*
 * Replaces the computed earth pressures above the free height with an apparent pressure diagram
 * and writes every pressure point. apparent_shape fixes a trapezoid from the supports and free
 * height, and apparent_value reads it at a depth. write_apparent_diagram picks the option-3 or
 * option-5 writer. Each writer overwrites columns of copies of points 2..pe with the diagram, then
 * writes the points from first on, unchanged or with columns 8 and 11 cleared, through
 * write_point_record.
 */
#include "pressure/apparent_diagrams.h"

#include <cmath>

#include "engine/run_stop.h"
#include "pressure/pressure_file.h"

namespace korvel {

// The trapezoid's area, peak_factor times (h - rise/2 - fall/2), is 1.3 times the resultant with
// one support or more. E.g. h=30, h1=6, hn=24 gives rise 4, plateau to 26, fall 4 and peak_factor
// 1.3/26=0.05. With no support the factor is 0, so every diagram value is zero.
ApparentShape apparent_shape(int support_count, double top_support, double bottom_support,
                             double free_height, int option, int first_soil_type) {
  const double h = free_height;
  const double h1 = top_support;
  const double hn = bottom_support;
  ApparentShape s;
  if (support_count > 1) {
    s.rise = 2 * h1 / 3;
    s.plateau_end = h - 2 * (h - hn) / 3;
    s.fall = 2 * (h - hn) / 3;
    // A denominator of zero or below gives an infinite or negative factor, which
    // write_apparent_diagram rejects.
    s.peak_factor = 1.3 / (h - (h - hn + h1) / 3);
  } else {
    s.rise = 2 * h1 / 3;
    s.plateau_end = h / 3 + 2 * h1 / 3;
    // The fall again ends at h; 1.95/h over the base 2h/3 again gives an area of 1.3 times the
    // resultant.
    s.fall = 2 * (h - h1) / 3;
    s.peak_factor = support_count == 1 ? 3.9 / (2 * h) : 0.0;
  }
  // peak_factor is kept, so this shape rises over the top quarter and holds its peak down to h.
  if (option == 5 && first_soil_type == 1) {  // soft clay
    s.rise = 0.25 * h;
    s.plateau_end = h;
    s.fall = 0;
  }
  return s;
}

double apparent_value(const ApparentShape& s, double peak, double z) {
  // Linear from zero at the surface to the peak at rise; e.g. rise 4 and z 2 give half the peak.
  if (z < s.rise) return peak * z / s.rise;
  // A diagram without a falling part keeps its peak down to the excavation.
  if (z <= s.plateau_end || s.fall <= 0) return peak;
  return peak - (z - s.plateau_end) * peak / s.fall;
}

namespace {

// The active pressure at the free height: the vertical stress at the top
// of the excavation layer times its Ka and M.
double active_pressure_at_free_height(const PressureGenerator& g) {
  const PressureLayer& l = g.layers[g.excavation_layer];
  return l.sigv * l.ka * l.m;
}

void write_option_3(PressureGenerator& g, const ApparentShape& shape, int first,
                    OutputUnit& file, PressureTable& kept) {
  const double peak2 = shape.peak_factor * g.p_resultant;
  const double peak11 = shape.peak_factor * g.p2_resultant;
  // Works on copies, so g.points keeps its computed values; column 12 is rebuilt from the new
  // column 11.
  for (int p = 2; p <= g.pe; ++p) {
    PressureColumns c = g.points[p];
    c[2] = apparent_value(shape, peak2, c[1]);
    c[11] = apparent_value(shape, peak11, c[1]);
    c[12] = c[11] + c[10] + c[8];
    write_point_record(g, file, kept, c);
  }
  for (int p = first; p <= g.n_points; ++p) write_point_record(g, file, kept, g.points[p]);
}

void write_option_5(PressureGenerator& g, const ApparentShape& shape, int first,
                    OutputUnit& file, PressureTable& kept) {
  const double peak2 = shape.peak_factor * g.p_resultant;
  const double pe5 = active_pressure_at_free_height(g);
  // qa is the surcharge q through layer 1's Ka and M; column 9 takes the same share of it as
  // column 11 has of pe5, and column 7 the rest.
  const double qa = g.q * g.layers[1].ka * g.layers[1].m;
  for (int p = 2; p <= g.pe; ++p) {
    PressureColumns c = g.points[p];
    c[2] = apparent_value(shape, peak2, c[1]);
    c[11] = apparent_value(shape, pe5, c[1]);
    // A pe5 of zero makes column 11 zero as well, so column 9 is set to zero instead of dividing.
    c[9] = pe5 != 0 ? qa * c[11] / pe5 : 0.0;
    c[7] = c[11] - c[9];
    c[8] = 0;
    c[12] = c[11] + c[10];
    write_point_record(g, file, kept, c);
  }
  // Below the free height, column 8 is folded into column 7 before both 8 and 11 are cleared.
  for (int p = first; p <= g.n_points; ++p) {
    PressureColumns c = g.points[p];
    c[7] += c[8];
    c[8] = 0;
    c[11] = 0;
    write_point_record(g, file, kept, c);
  }
}

}  // namespace

void write_apparent_diagram(AnalysisState& state, OutputUnit& report, OutputUnit& file) {
  PressureGenerator& g = state.generator;
  const StationModel& st = state.stations;
  const int option = state.control.earth_pressure_option;
  const ApparentShape shape =
      apparent_shape(st.support_count, st.top_support_depth, st.bottom_support_depth, g.h, option,
                     state.soil.layers[1].type);
  // Checked only when points above the excavation exist to use the factor.
  if (g.pe > 1 && !(std::isfinite(shape.peak_factor) && shape.peak_factor >= 0)) {
    stop_with_message(report, "     ERROR -- SUPPORTS AT DEPTHS " +
                                  message_real(st.top_support_depth) + " (FIRST) AND " +
                                  message_real(st.bottom_support_depth) +
                                  " (LAST) GIVE NO APPARENT PRESSURE DIAGRAM FOR A FREE HEIGHT OF " +
                                  message_real(g.h));
  }
  // The point at the free height is written twice: once with the diagram
  // and once as computed. Without a point above the excavation (H = 0) the
  // points are written once each, from point 2.
  const int first = g.pe > 1 ? g.pe : 2;
  if (option == 3) {
    write_option_3(g, shape, first, file, state.pressure);
  } else {
    write_option_5(g, shape, first, file, state.pressure);
  }
}

}  // namespace korvel
