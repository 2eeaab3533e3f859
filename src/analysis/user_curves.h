// User-specified p-y curves, read from the input data file.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// Reads and echoes the user-specified p-y curves into the curve table (p-y
// curve option 0 or 1) and writes their plot records.
void read_user_curves(AnalysisState& state, Units& io);

// How a user-specified curve is read: the factor on the stored p (H to
// store forces per station, 1 to keep forces per unit length for a later
// multiplication), and whether its plot records are written as it is read.
struct UserCurveReading {
  double p_scale = 1;
  bool plot = false;
};

// Reads curve i of the input data file (its record, then its points),
// echoes it under the FROM TO CONTD header (the line form chosen by the
// contd flag of the previous curve) and stores it as curve i of the curve
// table. Returns its contd flag.
int read_user_curve(AnalysisState& state, Units& io, int i, int previous_contd,
                    const UserCurveReading& how);

// The INPUTTED SOIL RESISTANCE (P-Y) CURVES banner.
void write_user_curves_banner(OutputUnit& report);

}  // namespace korvel
