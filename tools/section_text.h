// The bending check of the cross sections as the tool shows it: a clause
// of the outcome line, the cells of the summary table and the sentence of
// the results page.
#pragma once

#include <string>

#include "analysis/section_check.h"

namespace korvel::pages {

// "; utilisation 0.85 at 6.00 m (cross section 1)"; empty when no check
// was made.
std::string section_clause(const SectionCheck& check);

// The names of the summary columns of the check, after the embedment check's.
inline constexpr const char* kSectionColumns[] = {"max utilisation",
                                                  "depth of max utilisation (ft or m)"};

// The summary cells of the check, each after a comma; empty cells when no
// check was made.
std::string section_cells(const SectionCheck& check);

// The page's sentence on the check of one problem; empty when none was made.
std::string section_sentence(const SectionCheck& check);

}  // namespace korvel::pages
