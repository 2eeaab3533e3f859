/*
 * Turns one EmbedmentCheck into the three forms the tool shows: a clause added to the outcome
 * line, five comma-led summary cells, and sentences for the results page. Each public function
 * first switches on the method. not_made gives nothing, does_not_apply gives the reason, and only
 * the two computed methods fall through to the numbers. Depths go through fixed2 with a unit
 * chosen from unit_system, and the asked-for factor goes through factor_text.
 */
#include "embedment_text.h"

#include <cstdio>

#include "stage_summary.h"

namespace korvel::pages {

namespace {

// The factor asked for, as short as it reads: 1.5, 2, 1.25.
std::string factor_text(double factor) {
  // The 32 bytes hold any "%g" text of a double.
  char text[32];
  // "%g" keeps at most six significant digits and drops trailing zeros, so 2.0 prints "2" and 1.25
  // prints "1.25".
  std::snprintf(text, sizeof text, "%g", factor);
  return text;
}

std::string depth_text(const EmbedmentCheck& check, double depth) {
  // Only unit_system 1 is labelled ft; 2 and any other value are labelled m.
  return fixed2(depth) + (check.unit_system == 1 ? " ft" : " m");
}

const char* method_words(EmbedmentMethod method) {
  // Callers reach this only after their switch has let through cantilever or free_earth_support,
  // so the second words stand for free_earth_support.
  return method == EmbedmentMethod::cantilever ? "simplified cantilever" : "free earth support";
}

}  // namespace

std::string embedment_clause(const EmbedmentCheck& check) {
  switch (check.method) {
    case EmbedmentMethod::not_made:
      // An empty clause leaves the outcome line as it was.
      return {};
    case EmbedmentMethod::does_not_apply:
      return "; embedment check does not apply (" + check.reason + ")";
    case EmbedmentMethod::cantilever:
    case EmbedmentMethod::free_earth_support:
      break;
  }
  const std::string fs = "FS " + factor_text(check.passive_factor);
  const std::string required =
      check.required_found ? "required " + depth_text(check, check.required_embedment) + " at " + fs
                           : fs + " not reached within " + depth_text(check, check.search_limit);
  return "; embedment FS " + fixed2(check.factor_of_safety) + " (" + required + ")";
}

std::string embedment_cells(const EmbedmentCheck& check) {
  switch (check.method) {
    case EmbedmentMethod::not_made:
      // Five empty cells keep the row in step with the five kEmbedmentColumns.
      return ",,,,,";
    case EmbedmentMethod::does_not_apply:
      // The reason fills the first cell and four empty cells follow, still five in all.
      return ",does not apply: " + check.reason + ",,,,";
    case EmbedmentMethod::cantilever:
    case EmbedmentMethod::free_earth_support:
      break;
  }
  // The numbers carry no unit here, since the column names say ft or m. The last cell is empty
  // when no required embedment was found, so there are always five cells.
  return std::string(",") + method_words(check.method) + "," + fixed2(check.embedment) + "," +
         fixed2(check.factor_of_safety) + "," + factor_text(check.passive_factor) + "," +
         (check.required_found ? fixed2(check.required_embedment) : std::string());
}

std::vector<std::string> embedment_lines(const EmbedmentCheck& check) {
  switch (check.method) {
    case EmbedmentMethod::not_made:
      return {};
    case EmbedmentMethod::does_not_apply:
      return {"The limit-equilibrium check of the embedment does not apply: " + check.reason + "."};
    case EmbedmentMethod::cantilever:
    case EmbedmentMethod::free_earth_support:
      break;
  }
  // The first sentence depends on the method: the cantilever method states its fixed 1.2 rule, and
  // free earth support names the support depth.
  const bool cantilever = check.method == EmbedmentMethod::cantilever;
  std::vector<std::string> lines;
  lines.push_back(
      cantilever
          ? "Simplified cantilever method: moments about a rotation point below the excavation, "
            "the embedment 1.2 times its depth."
          : "Free earth support: moments about the support at " +
                depth_text(check, check.support_depth) + ".");
  lines.push_back("Embedment " + depth_text(check, check.embedment) + ": factor of safety " +
                  fixed2(check.factor_of_safety) + " (passive moment over driving moment).");
  // The third sentence is the required depth, or the search limit when the factor was never
  // reached.
  lines.push_back(
      check.required_found
          ? "Embedment required for a factor of " + factor_text(check.passive_factor) +
                " on the passive pressure: " + depth_text(check, check.required_embedment) + "."
          : "No embedment up to " + depth_text(check, check.search_limit) +
                " reaches a factor of " + factor_text(check.passive_factor) +
                " on the passive pressure.");
  return lines;
}

}  // namespace korvel::pages
