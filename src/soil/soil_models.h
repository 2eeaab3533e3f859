// The soil models: one free function per model, all of one signature, that
// the p-y generation driver calls through its table by soil type code.
//
// How to write a model (soft_clay.cpp is the pattern to copy):
//
// What the driver has done before it calls a model with p-y layer i:
//   - built the p-y layers (state.py.layers: top, bottom, soil type code, k)
//     and the weight and strength tables of all layers, below the excavation
//     surface (state.py.weight, state.py.strength; friction angles already
//     in radians);
//   - chosen the curve depths of every layer (state.py.curve_depth) and
//     the layer's curve range (first_curve .. last_curve);
//   - set the depth of excavation H to the free height of the wall, the
//     width ratio (state.py.width_ratio, at least 1), the curve end offset;
//   - written the soil echo, the generated file's first record and its held
//     curves, and the "P-Y CURVES DATA" heading.
//   It calls only layers that have curves, in order, and closes the file
//   after the last one.
//
// What the model does, in its own file src/soil/<model>.cpp:
//   - for_each_curve(state, i, ...) (curve_output.h) walks the curves of the
//     layer with x, D = H + x, the p- and y-multipliers at D and the depth of
//     the previous curve; it clears the layer's resistance sum first.
//   - At the start of each curve: write_curve_first_record(io.generated_py, D).
//   - For each of kCurveSides (excavation half, then backfill half):
//     write_side_heading, then the model's own header and property row;
//     build the 17 points (y, p) of its curve; multiply p by at.pm and y by
//     at.ym; for each point write the model's report row and file row (the
//     file row layout is the model's own: put<>(io.generated_py, ...)), and
//     after the 17th report row write_multiplier_line when the model has it.
//   - Soil properties come from property_lookups.h: strength_at, e50_at,
//     friction_angle_at, rqd_at, average_strength, average_unit_weight,
//     overburden_at_backfill, sand_coefficient; is_continuous_wall for the
//     continuous-wall variants. Look them up at x on the excavation half and
//     reuse them on the backfill half unless the model says otherwise.
//   - Layered soil: at the first curve of layer i >= 2, on the excavation
//     half, call equivalent_depth(state, i, {...}) and use formula_depth()
//     in the formulas. Add to state.py.layers[i].resistance_sum as the model
//     says; rock and weak rock leave it at zero.
//   - Depths on the report: shown_depth() (feet in English units); unit
//     labels from state.labels, stress_fields() and unit_weight_fields().
//   - Stops: the lookups throw StopCode themselves; a property the model
//     needs positive goes through require_positive (curve_output.h), any
//     other input it cannot accept through stop_with_message
//     (engine/run_stop.h).
//   - No allocation, no state of its own, nothing written anywhere else.
//
// When you add a model: define it in its own file and delete its placeholder
// from pending_models.cpp.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Writes the curves of p-y layer `layer` to the generated p-y curve file
// (io.generated_py) and their tables to the report (io.report).
using SoilModel = void (*)(AnalysisState& state, Units& io, int layer);

void generate_soft_clay(AnalysisState& state, Units& io, int layer);                    // code 1
void generate_stiff_clay_with_free_water(AnalysisState& state, Units& io, int layer);     // code 2
void generate_stiff_clay_without_free_water(AnalysisState& state, Units& io, int layer);  // code 3
void generate_sand(AnalysisState& state, Units& io, int layer);                          // code 4
void generate_silt(AnalysisState& state, Units& io, int layer);                          // code 5
void generate_rock(AnalysisState& state, Units& io, int layer);                          // code 6
void generate_weak_rock(AnalysisState& state, Units& io, int layer);                     // code 7

}  // namespace korvel
