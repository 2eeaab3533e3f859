// What ties the problems of one run together: the title lines that label
// each problem, the continuation record that ends it, and the plot records
// of a finished problem.
#pragma once

#include "engine/state.h"
#include "engine/units.h"

namespace korvel {

// The stage, first-problem or long-term title line, written to one unit.
void write_title_line(const AnalysisState& state, OutputUnit& out);
// After the report header: an empty line and the title line in the report,
// and the title line in the iteration monitoring file.
void write_title_lines(const AnalysisState& state, Units& io);

enum class Continuation { end_run, next_problem };
// Reads the continuation record. When another problem follows, writes this
// problem's plot records first.
Continuation read_continuation(AnalysisState& state, Units& io);

// The plot records of a finished problem: the station header, the station
// rows and the tie back rows (only the header when the analysis failed).
void write_problem_plot_records(const AnalysisState& state, Units& io, int n_analyses);

}  // namespace korvel
