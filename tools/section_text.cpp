/*
 * Formats a SectionCheck as an outcome-line clause, two summary cells and a page sentence; each
 * gives nothing, or two empty cells, when no check was made.
 */
#include "section_text.h"

#include "stage_summary.h"

namespace korvel::pages {

namespace {

std::string where(const SectionCheck& check) {
  // Unit system 1 is English and prints feet; any other code prints metres.
  return fixed2(check.depth) + (check.unit_system == 1 ? " ft" : " m") + " (cross section " +
         std::to_string(check.cross_section) + ")";
}

}  // namespace

std::string section_clause(const SectionCheck& check) {
  if (!check.made) return {};
  return "; utilisation " + fixed2(check.max_utilisation) + " at " + where(check);
}

std::string section_cells(const SectionCheck& check) {
  if (!check.made) return ",,";
  return "," + fixed2(check.max_utilisation) + "," + fixed2(check.depth);
}

std::string section_sentence(const SectionCheck& check) {
  if (!check.made) return {};
  return "Largest bending utilisation |M| / M capacity " + fixed2(check.max_utilisation) + " at " +
         where(check) + ".";
}

}  // namespace korvel::pages
