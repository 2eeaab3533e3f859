// The echo of the soil below the excavation on the report: the p-y layers
// and their soil, the effective unit weight and strength tables, and the
// reduction factors for closely spaced wall elements.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// SOIL LAYERS AND STRENGTH DATA: depth of excavation, p-y layers and soil
// models, the weight table and the strength table (depths below the top of
// the wall, feet in English units; friction angles in degrees).
void write_soil_echo(const AnalysisState& state, OutputUnit& report);

// The p-y modification factors when there are any, then the "P-Y CURVES
// DATA" heading.
void write_reduction_factor_echo(const AnalysisState& state, OutputUnit& report);

}  // namespace korvel
