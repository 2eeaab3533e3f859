// The earth pressure generator: its driver, the split of the soil into
// pressure layers, the effective overburden and the Rankine coefficients.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Unit weight of water: kN/m^3 in SI units (code 2), lb/in^3 otherwise.

// Generates the earth pressure of the problem from state.soil: builds the
// pressure layers, echoes the wall, surcharge and soil data, writes the
// overburden and coefficient tables and the layer resultants to the report,
// and writes the generated earth pressure file on `file` (opened by the
// caller; closed here). Stops with code 1 when no pressure layer starts at
// the free height, with code 2 when the layers overflow their table; stops
// the run with a message when the diagram needs more points than the
// pressure table holds.
void generate_earth_pressure(AnalysisState& state, Units& io, OutputUnit& file);

// The working copy of the generator input and the pressure layers, split at
// the free height and the backfill water table, with their markers.
void build_pressure_layers(const SoilProfile& soil, int unit_system, PressureGenerator& g);

// Submerged flags and the effective vertical stress at the top of every
// pressure layer (the value the overburden table shows).
void compute_effective_overburden(PressureGenerator& g);
// Layers with an optional coefficient that are not drained and submerged
// take back the water term: they keep the total stress.
void keep_total_stress_of_optional_layers(PressureGenerator& g);
// Active, passive and at-rest coefficients of every pressure layer, for a
// backfill slope in degrees and the earth pressure option.
void compute_coefficients(PressureGenerator& g, double backfill_slope, int option);

}  // namespace korvel
