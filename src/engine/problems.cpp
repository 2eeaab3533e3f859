/*
 * Writes the lines that label each problem and the plot records of a finished problem. Title lines
 * go to both the report and the iteration monitoring unit. After each problem the continuation
 * code is read: it either ends the run or first writes this problem's plot records and then lets
 * the next problem be read.
 */
#include "engine/problems.h"

#include <algorithm>

#include "engine/layout.h"

namespace korvel {

void write_title_line(const AnalysisState& state, OutputUnit& out) {
  const RunFrame& f = state.frame;
  // A stage run labels each title with the problem number as its stage number; otherwise problem 1
  // shows its own title and every later problem is labelled long term with the run title.
  if (state.control.stage_count > 1) {
    put<R"L(/, 6X, "Stage No :", I2, 2X, A70)L">(out, f.problem_number, f.run_title.padded());
  } else if (f.problem_number == 1) {
    put<R"L(/, 6X, A70)L">(out, f.title.padded());
  } else {
    put<R"L(/, 6X, "Long Term :", 2X, A70)L">(out, f.run_title.padded());
  }
}

void write_title_lines(const AnalysisState& state, Units& io) {
  io.report.end_line();
  write_title_line(state, io.report);
  write_title_line(state, io.iteration);
}

Continuation read_continuation(AnalysisState& state, Units& io) {
  int code = 0;
  RecordReader(io.input).integer(code, "CONTINUATION CODE");
  const int stages = state.control.stage_count;
  // Code 0, or a code equal to the stage count, ends the run without writing plot records here.
  if (code == 0 || code == stages) return Continuation::end_run;
  // Code 9 gives a header count of 2 analyses; any other continuing code gives the stage count
  // (with 3 stages, code 1 writes 3).
  write_problem_plot_records(state, io, code == 9 ? 2 : stages);
  return Continuation::next_problem;
}

void write_problem_plot_records(const AnalysisState& state, Units& io, int n_analyses) {
  const Results& r = state.results;
  const int code = state.control.unit_system;
  // A failed analysis still writes a header, with 0 as its analysis count, so the plot file keeps
  // one header per problem.
  if (state.frame.analysis_failed) {
    io.plot.free_record_ints({0, r.rows, code});
    return;
  }
  io.plot.free_record_ints({n_analyses, r.rows, code});
  for (int i = 1; i <= r.rows; ++i) {
    const ResultRow& row = r.row_data[i];
    put<R"L(7(1X, 1P, E13.4))L">(io.plot, row.x, row.w, row.moment, row.shear, row.net_force,
                                   row.ei, row.soil_reaction);
  }
  const int n_tie_backs = state.control.n_tie_backs;
  io.plot.free_record_ints({n_tie_backs});
  // Rows stop at kMaxTieBacks even when the count written in the header above is larger.
  for (int k = 1; k <= std::min(n_tie_backs, kMaxTieBacks); ++k) {
    const TieBackResult& t = r.tie_backs[k];
    put<R"L(1X, I5, 2X, I5, 2X, 1P, E12.3, 8(2X, 1P, E15.4))L">(
        io.plot, k, t.station, t.depth, t.spacing, t.area, t.angle, t.fh, t.fa, t.ft, t.prestress);
  }
}

}  // namespace korvel
