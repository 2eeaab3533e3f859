// The summary rows of one input: texts quoted only where a CSV reader needs
// it, the cells of a problem without results left empty.
#include "summary_csv.h"

#include <gtest/gtest.h>

namespace korvel::cli {
namespace {

// The header ends with the five columns of the embedment check and the two
// of the bending check.
TEST(SummaryCsv, HeaderEndsWithTheChecks) {
  // The header is one text ending in a newline, so the rows appended after it each start a line of
  // their own.
  const std::string header = summary_header();
  EXPECT_TRUE(header.ends_with(",warnings,max mobilised fraction of p_ult,"
                               "depth of max mobilised fraction (ft or m),"
                               "embedment check,embedment (ft or m),"
                               "embedment factor of safety,passive factor,"
                               "required embedment (ft or m),max utilisation,"
                               "depth of max utilisation (ft or m)\n"))
      << header;
}

TEST(SummaryCsv, RowsOfOneInput) {
  pages::DesignNumbers closed;
  closed.has_results = true;
  closed.unit_system = 2;
  // Each extreme is a pair of value and depth; the value is printed in three-decimal E notation,
  // the depth with two decimals: -0.0305 at 0.25 gives "-3.050E-02,0.25".
  closed.deflection = {-0.0305, 0.25};
  closed.moment = {-40.0, 0.5};
  closed.shear = {7.25, 0.5};
  // Each tie back is number, depth and force; the row puts all depths in one cell and all forces
  // in the next, separated by blanks: "1.50 3.00" and "-1.526E+02 -9.850E+01".
  closed.tie_backs = {{1, 1.5, -152.64}, {2, 3.0, -98.5}};
  closed.mobilisation = {true, 0.8349, 4.5, true};
  EmbedmentCheck cantilever;
  cantilever.method = EmbedmentMethod::cantilever;
  cantilever.embedment = 3.0;
  // Rounded to two decimals in the row: 1.2345 becomes 1.23. The passive factor is left unset
  // here, yet its cell reads 1.5.
  cantilever.factor_of_safety = 1.2345;
  cantilever.required_found = true;
  cantilever.required_embedment = 4.6;
  EmbedmentCheck several;
  several.method = EmbedmentMethod::does_not_apply;
  // The method and the reason share one cell, "does not apply: several support levels", and the
  // numeric check cells stay empty.
  several.reason = "several support levels";
  EmbedmentCheck short_of_factor;
  short_of_factor.method = EmbedmentMethod::free_earth_support;
  short_of_factor.embedment = 2.5;
  // Without required_found the required embedment cell stays empty, while the given passive factor
  // 2 is printed as "2".
  short_of_factor.factor_of_safety = 0.8;
  short_of_factor.passive_factor = 2;
  SectionCheck bending;
  bending.made = true;
  // 0.8751 is printed as 0.88, its depth as 6.50.
  bending.max_utilisation = 0.8751;
  bending.depth = 6.5;
  bending.cross_section = 2;
  // The second field chooses "stage" or "problem" in the row's second cell. The warning list gives
  // only its count: 2, 0, 1, 0. Only the first problem takes the results of `closed`; the others
  // leave those cells empty. The label quotes are doubled and the \x01 becomes "?"; a leading
  // blank or a comma ("one solve, not iterated") also makes a cell quoted.
  const std::vector<ProblemOutcome> problems = {
      {1, true, "Wall \"A\", east\x01", ProblemEnd::closed, 6, false, {"A", "B"}, cantilever,
       bending},
      {2, true, " padded", ProblemEnd::single_solve, 0, false, {}, several, {}},
      {3, false, "Plain", ProblemEnd::not_closed, 0, false, {"C"}, short_of_factor, {}},
      {4, false, "Bad", ProblemEnd::input_error, 0, false, {}, {}, {}},
  };
  std::string rows;
  append_summary_rows("walls/a,b.dat", problems, {closed}, rows);
  // An input without problems gets one row: its path, empty cells and its reason in the outcome
  // column. "gone.dat" needs no quotes, while "walls/a,b.dat" does because of its comma.
  append_input_row("gone.dat", "input file not found", rows);
  EXPECT_EQ(rows,
            "\"walls/a,b.dat\",stage,1,\"Wall \"\"A\"\", east?\",closed,6,SI,-3.050E-02,0.25,"
            "-4.000E+01,0.50,7.250E+00,0.50,1.50 3.00,-1.526E+02 -9.850E+01,2,0.83,4.50,"
            "simplified cantilever,3.00,1.23,1.5,4.60,0.88,6.50\n"
            "\"walls/a,b.dat\",stage,2,\" padded\",\"one solve, not iterated\",,,,,,,,,,,0,,,"
            "does not apply: several support levels,,,,,,\n"
            "\"walls/a,b.dat\",problem,3,Plain,not closed,,,,,,,,,,,1,,,"
            "free earth support,2.50,0.80,2,,,\n"
            "\"walls/a,b.dat\",problem,4,Bad,input error,,,,,,,,,,,0,,,,,,,,,\n"
            "gone.dat,,,,input file not found,,,,,,,,,,,,,,,,,,,,\n");
}

}  // namespace
}  // namespace korvel::cli
