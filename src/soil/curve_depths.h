// Where the generated p-y curves stand: five per p-y layer, or one at every
// k-th station below the excavation with the curves of the layer
// boundaries, and the curve range of every p-y layer.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads the p-y layers and the strength table of state.py (built down to
// the depth limit), H (the free height of the wall), h, the curve spacing
// and the held-curve count; writes state.py.curve_depth (x below the
// excavation surface, in or m), n_curves and each layer's first_curve and
// last_curve.
//   Spacing 0: t + d, the quarter points and z - d of every layer (t its
//   top, z its bottom strength depth, d the curve end offset).
//   Spacing k >= 1: a curve at every station of the layer from its first
//   to its last, or at every k-th counted from the station nearest the
//   excavation surface and at the first and last; each at the station's own
//   depth s*h - H, kept d inside the layer. The stations of a layer are
//   those whose depth lies in it; the excavation surface and the bottom of
//   the last layer take the station nearest them.
// A layer thinner than 4d, or curves that the tables cannot hold beside the
// held curves, stop the run with a message.
void place_curves(AnalysisState& state, Units& io);

}  // namespace korvel
