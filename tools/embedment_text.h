// The limit-equilibrium check of the embedment as the tool shows it: a
// clause of the outcome line, the cells of the summary table and the lines
// of the results page.
#pragma once

#include <string>
#include <vector>

#include "analysis/embedment_check.h"

namespace korvel::pages {

// The clause of the outcome line: "; embedment FS 1.62 (required 4.60 m at
// FS 1.5)", "; embedment FS 0.80 (FS 1.5 not reached within 40.00 m)",
// "; embedment check does not apply (several support levels)"; empty when
// no check was made.
std::string embedment_clause(const EmbedmentCheck& check);

// The names of the summary columns of the check, after the other columns.
inline constexpr const char* kEmbedmentColumns[] = {"embedment check", "embedment (ft or m)",
                                                    "embedment factor of safety", "passive factor",
                                                    "required embedment (ft or m)"};

// The summary cells of the check, each after a comma: the method (or "does
// not apply: reason"), the wall's embedment, its factor of safety, the
// factor asked for and the embedment it requires (empty when none within
// the search, and all but the first empty when the check does not apply).
std::string embedment_cells(const EmbedmentCheck& check);

// The sentences of the results page about the check of one problem: what
// was checked, how, and what it gives. Empty when no check was made.
std::vector<std::string> embedment_lines(const EmbedmentCheck& check);

}  // namespace korvel::pages
