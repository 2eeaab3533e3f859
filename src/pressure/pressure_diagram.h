// The pressure diagram: twelve pressure columns at points from the top of
// the wall to the bottom of the soil profile, written to the generated
// earth pressure file.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// Builds the point list of the pressure layers (20 points per metre in SI
// units, one per inch in English units), the twelve columns of every point,
// the running resultants of the layers above the excavation, and writes the
// file: the point count, the surface record, then the points (options 2
// and 4) or the apparent pressure diagram (options 3 and 5). Stops the run
// with a message, before anything is written, when the points would exceed
// the pressure table. The file is closed by the caller.
void BULK(AnalysisState& state, OutputUnit& report, OutputUnit& file);

// The number of points of pressure layer k: nint(points per length * THK),
// 0 for a thickness that is not positive (or NaN). The writer's loop bound
// and the capacity check's count.
int layer_point_count(const PressureLayer& layer, int unit_system);

}  // namespace korvel
