// The summary rows of one input: texts quoted only where a CSV reader needs
// it, the cells of a problem without results left empty.
#include "summary_csv.h"

#include <gtest/gtest.h>

namespace korvel::cli {
namespace {

TEST(SummaryCsv, RowsOfOneInput) {
  pages::DesignNumbers closed;
  closed.has_results = true;
  closed.unit_system = 2;
  closed.deflection = {-0.0305, 0.25};
  closed.moment = {-40.0, 0.5};
  closed.shear = {7.25, 0.5};
  closed.tie_backs = {{1, 1.5, -152.64}, {2, 3.0, -98.5}};
  closed.mobilisation = {true, 0.8349, 4.5, true};
  const std::vector<ProblemOutcome> problems = {
      {1, true, "Wall \"A\", east\x01", ProblemEnd::closed, 6, false, {"A", "B"}},
      {2, true, " padded", ProblemEnd::single_solve, 0, false, {}},
      {3, false, "Plain", ProblemEnd::not_closed, 0, false, {"C"}},
  };
  std::string rows;
  append_summary_rows("walls/a,b.dat", problems, {closed}, rows);
  append_input_row("gone.dat", "input file not found", rows);
  EXPECT_EQ(rows,
            "\"walls/a,b.dat\",stage,1,\"Wall \"\"A\"\", east?\",closed,6,SI,-3.050E-02,0.25,"
            "-4.000E+01,0.50,7.250E+00,0.50,1.50 3.00,-1.526E+02 -9.850E+01,2,0.83,4.50\n"
            "\"walls/a,b.dat\",stage,2,\" padded\",\"one solve, not iterated\",,,,,,,,,,,0,,\n"
            "\"walls/a,b.dat\",problem,3,Plain,not closed,,,,,,,,,,,1,,\n"
            "gone.dat,,,,input file not found,,,,,,,,,,,,,\n");
}

}  // namespace
}  // namespace korvel::cli
