// Apparent earth pressure diagrams of braced excavations: a trapezoid
// above the excavation level shaped by the supports of the wall.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The trapezoid: rising from 0 at the top over `rise`, at its peak down to
// `plateau_end`, falling to 0 over `fall`.
struct ApparentShape {
  double rise = 0;          // a: in or m
  double plateau_end = 0;   // c: in or m
  double fall = 0;          // f: in or m
  double peak_factor = 0;   // peak = peak_factor * resultant: 1/in or 1/m
};

// The shape for the supports of the wall (count, top and bottom support
// depths), the free height H, the earth pressure option and the soil type
// code of the first soil layer (option 5 over soft clay: a = H/4, c = H).
ApparentShape apparent_shape(int support_count, double top_support, double bottom_support,
                             double free_height, int option, int first_soil_type);

// The diagram's value at depth z for the given peak.
double apparent_value(const ApparentShape& shape, double peak, double z);

// Writes the records after the surface record for options 3 and 5: the
// points above the excavation with the apparent diagram, then the points
// from the excavation level down. Supports whose depths give the diagram
// no finite, non-negative peak (the first support at least twice the free
// height below the last one) stop the run with a message on the report.
// Keeps the records in the pressure table (see write_point_record).
void write_apparent_diagram(AnalysisState& state, OutputUnit& report, OutputUnit& file);

}  // namespace korvel
