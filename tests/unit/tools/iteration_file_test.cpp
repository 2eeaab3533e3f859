// The iteration monitoring file as the page reads it: the example's table,
// and a table run again from zero deflections, whose second run is kept.
#include "iteration_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvel::pages {
namespace {

TEST(IterationFile, TheCantileverExampleRowByRow) {
  // Reads the committed expected iteration file of the cantilever example. It should give one
  // table of five rows, with no restart.
  std::ifstream in(std::string(KORVEL_SOURCE_DIR) +
                   "/examples/cantilever/expected/cantilever.itr");
  const std::vector<IterationTable> tables = read_iteration_tables(in);
  ASSERT_EQ(tables.size(), 1u);
  const std::vector<IterationRow>& rows = tables[0].rows;
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_FALSE(tables[0].restarted);
  EXPECT_EQ(rows[0].iteration, 1);
  EXPECT_EQ(rows[0].not_closed, 61);
  EXPECT_EQ(rows[0].largest_change, 2.749);
  EXPECT_EQ(rows[1].deflection[0], 3.583);
  EXPECT_EQ(rows[1].deflection[3], 3.315);
  EXPECT_EQ(rows[4].iteration, 5);
  // The fifth and last row closes the run: no node is outside the tolerance, and the largest
  // change is zero.
  EXPECT_EQ(rows[4].not_closed, 0);
  EXPECT_EQ(rows[4].largest_change, 0.0);
}

TEST(IterationFile, ARunAgainFromZeroDeflectionsKeepsItsSecondTable) {
  const std::string table =
      "\n     ITERATION MONITORING\n     --------------------\n\n"
      "    ITER     NODES      MAX. CHANGE     DEF.        DEF.        DEF.        DEF. \n"
      "            EXC. TOL.    DEFLECTION    NODE 0      NODE 1      NODE 2      NODE 3\n"
      "    ----    ---------   -----------    ------      ------      ------      ------\n";
  // The input holds three tables. The first has two rows. The second has one row, followed by the
  // banner saying the run restarted from zero deflections. The third follows that banner.
  std::istringstream in(
      "      Title\n" + table +
      "      1        61         2.749E+00   2.749E+00   2.677E+00   2.605E+00   2.533E+00\n"
      "      3        61         1.983E-01   3.782E+00   3.688E+00   3.595E+00   3.502E+00\n" +
      table +
      "      1        61         1.000E+00   1.000E+00   2.000E+00   3.000E+00   4.000E+00\n"
      "\n     ***** FROM THE DEFLECTIONS OF THE PREVIOUS PROBLEM THE ITERATION *****\n"
      "     ***** DID NOT CLOSE WITHIN THE TOLERANCE IN   9 ITERATIONS *****\n"
      "     ***** ITERATION RESTARTED FROM ZERO DEFLECTIONS *****\n" +
      table +
      "      1        20         5.000E-01   5.000E-01   4.000E-01   3.000E-01   2.000E-01\n"
      "\n\n     END OF ANALYSIS\n");
  const std::vector<IterationTable> tables = read_iteration_tables(in);
  // Only two tables come back, so the table cut short by the restart is dropped. The table after
  // the banner is kept and marked restarted.
  ASSERT_EQ(tables.size(), 2u);
  EXPECT_EQ(tables[0].rows.size(), 2u);
  // Iteration numbers are kept as printed (1 then 3), not renumbered.
  EXPECT_EQ(tables[0].rows[1].iteration, 3);
  ASSERT_EQ(tables[1].rows.size(), 1u);
  EXPECT_TRUE(tables[1].restarted);
  EXPECT_EQ(tables[1].rows[0].not_closed, 20);
  // The expected 0.4 is the second deflection column of the kept row, printed as 4.000E-01.
  EXPECT_EQ(tables[1].rows[0].deflection[1], 0.4);
}

}  // namespace
}  // namespace korvel::pages
