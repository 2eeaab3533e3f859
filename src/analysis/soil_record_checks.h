// What the wall, water and soil records must hold to describe a real wall in
// real ground. Each check stops the run with a message that names the input
// line of the record and the value found; the reader calls them as it goes.
#pragma once

#include "engine/output_unit.h"
#include "engine/state.h"

namespace korvel {

// The wall and water record (depths in in or m, from the top of the wall):
// the free height and both water tables must not lie above the top of the
// wall. `line` is the line the record starts on.
void check_wall_and_water(const SoilProfile& soil, OutputUnit& report, int line);

// Which set of a layer's values a check looks at, and where it was read.
struct LayerSet {
  int layer = 0;               // 1-based soil layer number
  int type = 0;                // soil type code 1..7
  bool top = true;             // the top set (false: the bottom set)
  int line = 0;                // the line the set's record starts on
};

// One set of a layer's values: a unit weight above zero, a strength not
// below zero, a friction angle from 0 up to (not including) 90 degrees,
// above 0 for sand. When `strength_needed` is set (curves_need_strength
// below) the strength must be above zero.
void check_layer_set(const SoilValues& v, const LayerSet& at, bool strength_needed,
                     OutputUnit& report);

// True when the problem generates p-y curves from a layer from `top` to
// `bottom` (in or m below the top of the wall) of this soil type and they
// scale with the layer's strength: p-y option 2, the layer reaches below the
// free height and starts above the generation depth limit (the tip plus two
// increments), and it is soft clay, a stiff clay, rock or weak rock.
bool curves_need_strength(const Control& control, const SoilProfile& soil, int type, double top,
                          double bottom);

// The bottom of the soil profile against the wall tip (NI * h): the
// generated earth pressure (earth pressure option 2 or more) loads a
// station only down to the last depth of the profile, and the generated p-y
// curves (p-y option 2) place their deepest curve one curve end offset above
// it; station NI takes what lies within half an increment above it, so the
// tip station is in soil only when the profile reaches down to (NI - 1/2) h,
// and for the curves to that plus the offset. A profile that ends at or
// above the free height makes no generated curves: then the user-specified
// curves of the problem, if any, are its soil and the curves ask nothing.
// `line` is the line of the record that ends the profile (the last layer's
// type and bottom, or the soil record when there is no layer).
void check_profile_reaches_tip(const Control& control, const SoilProfile& soil, double bottom,
                               int line, OutputUnit& report);

}  // namespace korvel
