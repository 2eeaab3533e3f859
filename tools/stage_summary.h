// The numbers that decide a design, per problem or stage: the largest
// deflection, moment and shear with their depths and the tie back forces;
// and the one summary line per stage that the tool prints.
#pragma once

#include <string>
#include <vector>

#include "stage_results.h"

namespace korvel::pages {

// The value of largest magnitude in a column, with its sign, and the depth
// (ft or m) where it occurs; the first such station wins a tie.
struct Extreme {
  double value = 0;
  double depth = 0;
};

Extreme largest(const std::vector<double>& values, const std::vector<double>& depth);

// How the stage ended, in words: "closed in N iterations", "deflection limit
// exceeded", "not closed", "input error" or "stopped".
std::string outcome_text(const Stage& stage);

// How the stage ended, in a sentence a designer reads: for a deflection
// beyond the limit, the limit, the station and depth of the largest
// deflection and the iteration; for an analysis that did not close, the
// iteration count and the last largest change; for an input error, the
// report's message (which names the input line where it has one).
std::string outcome_sentence(const Stage& stage);

// Where the iteration turned: the iteration of the least largest change
// (and whether it grew after it) and how the head deflection went; empty
// without an iteration history.
std::string divergence_text(const Stage& stage);

// The largest mobilised fraction |p|/p_ult of the stage's curves and its
// depth (ft or m), with the side it is on; none without operating points.
struct Mobilisation {
  bool known = false;
  double fraction = 0, depth = 0;
  bool excavation_side = true;
};

Mobilisation largest_mobilisation(const Stage& stage);

// The tension of a tie back (the report's force per tie back with its sign
// turned: positive when the tendon pulls the wall towards the backfill)
// along the tendon (lb or kN), and its horizontal part per unit length of
// wall, over the spacing (lb/ft or kN/m; 0 without a spacing).
struct TieBackTension {
  double along = 0, horizontal_per_length = 0;
};

TieBackTension tie_back_tension(const TieBackRow& t);

// The words of a tie back force: "tension 4.087E+04 lb per tie back along
// the tendon, 5.108E+03 lb/ft of wall horizontally".
std::string tie_back_words(const TieBackRow& t, const UnitNames& u);

// A number as the summaries show it: four significant digits, exponent form.
std::string sci(double value);

// A depth as the summaries show it: two decimals.
std::string fixed2(double value);

// The force per tie back at the tie back's depth (ft or m).
struct TieBackForce {
  int number = 0;
  double depth = 0;
  double force = 0;  // lb or kN
};

// The numbers that decide the design of a stage: the largest magnitudes of
// deflection, moment and shear with their depths, and the tie back forces,
// in the units of `unit_system` (1 English, 2 SI).
struct DesignNumbers {
  bool has_results = false;  // false: the stage has no results, nothing below is set
  int unit_system = 2;
  Extreme deflection, moment, shear;
  std::vector<TieBackForce> tie_backs;
  Mobilisation mobilisation;
};

DesignNumbers design_numbers(const Stage& stage);

// The design numbers as the outcome lines show them: "; max deflection ..
// at ..; max moment ..; max shear ..; tie back k at .. ..; max mobilised
// fraction of p_ult .. at .. (side)". Empty for a stage without results.
std::string design_text(const DesignNumbers& design);

// One line: the stage's label, outcome, then its design numbers.
std::string summary_line(const Stage& stage);

}  // namespace korvel::pages
