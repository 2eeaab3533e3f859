// The summary table of a batch: one row per problem or stage of every input,
// with how it ended and the numbers that decide its design, the same numbers
// as the tool's outcome lines. Each run of one input writes its own rows;
// the batch puts a header row above the rows of all its inputs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine_run.h"
#include "stage_summary.h"

namespace korvel::cli {

// How a problem ended, in the words of its outcome line without the
// iteration count: "closed", "deflection limit exceeded", "not closed",
// "one solve, not iterated", "input error" or "stopped".
std::string_view end_words(ProblemEnd end);

// A title as the outcome lines and the summary show it: unprintable
// characters as ?.
std::string printable_title(std::string title);

// The header row, the names carrying the units of both unit systems.
std::string summary_header();

// One row per problem of one input, `numbers[k]` being the design numbers of
// the k-th problem (a problem without them gets empty cells); the last cell
// counts the warnings the report gives for the problem.
void append_summary_rows(std::string_view input, const std::vector<ProblemOutcome>& problems,
                         const std::vector<pages::DesignNumbers>& numbers, std::string& out);

// The one row of an input that gave no problem rows, `outcome` saying why.
void append_input_row(std::string_view input, std::string_view outcome, std::string& out);

}  // namespace korvel::cli
