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

// A number as the summaries show it: four significant digits, exponent form.
std::string sci(double value);

// A depth as the summaries show it: two decimals.
std::string fixed2(double value);

// The numbers that decide the design, when the stage has results: "; max
// deflection .. at ..; max moment ..; max shear ..; tie back k at .. ..",
// the largest magnitudes with their depths and the force per tie back at
// each tie back's depth. Empty for a stage without results.
std::string design_numbers(const Stage& stage);

// One line: the stage's label, outcome, then its design numbers.
std::string summary_line(const Stage& stage);

}  // namespace korvel::pages
