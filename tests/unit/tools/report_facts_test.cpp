// The facts the page takes from a report: the bundled examples' reports
// (a three-stage SI run with a soil description, an English run with user
// curves) and made-up reports for the ways an analysis can end.
#include "report_facts.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace korvel::pages {
namespace {

// Reads the expected report checked in beside each bundled example under the source directory, so
// these tests check the parser against stored reports, not a fresh run.
std::vector<ProblemFacts> facts_of_example(const std::string& name) {
  std::ifstream in(std::string(KORVEL_SOURCE_DIR) + "/examples/" + name + "/expected/" + name +
                   ".out");
  return read_report_facts(in);
}

// The three-stage example gives one ProblemFacts per stage, in report order; each label is the
// stage prefix followed by the run title.
TEST(ReportFacts, StagesOfTheStiffClayExample) {
  const std::vector<ProblemFacts> f = facts_of_example("stiff_clay_stages");
  ASSERT_EQ(f.size(), 3u);
  const std::string title = "Three-stage excavation in stiff clay, tied back, with a long-term stag";
  const struct {
    std::string label;
    int iterations;
    double excavation;
  } expected[] = {{"Stage No : 1  " + title, 9, 5.0},
                  {"Stage No : 2  " + title, 6, 7.0},
                  {"Long Term :  " + title, 4, 7.0}};
  // Every stage closes, uses generated curves, a 0.25 increment and water at 30 on both sides;
  // only the iteration count and the excavation depth (5, then 7 for stage 2 and the long-term
  // stage) differ.
  for (std::size_t k = 0; k < f.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(f[k].label, expected[k].label);
    EXPECT_EQ(f[k].outcome, Outcome::closed);
    EXPECT_EQ(f[k].iterations, expected[k].iterations);
    EXPECT_TRUE(f[k].generated_curves);
    EXPECT_EQ(f[k].increment, 0.25);
    EXPECT_EQ(f[k].excavation, expected[k].excavation);
    EXPECT_EQ(f[k].water_backfill, 30.0);
    EXPECT_EQ(f[k].water_excavation, 30.0);
    ASSERT_EQ(f[k].slopes.size(), 49u);  // stations 0 to 48
  }
}

// With user curves the report has no soil description, so the excavation and water levels stay
// empty optionals rather than zeros.
TEST(ReportFacts, UserCurvesWithoutSoilDescription) {
  const std::vector<ProblemFacts> f = facts_of_example("cantilever");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].label, "Cantilever sheet pile wall, 15 ft excavation, user p-y curves");
  EXPECT_EQ(f[0].iterations, 5);
  EXPECT_FALSE(f[0].generated_curves);
  EXPECT_EQ(f[0].increment, 6.0);
  EXPECT_FALSE(f[0].excavation.has_value());
  EXPECT_FALSE(f[0].water_backfill.has_value());
  ASSERT_EQ(f[0].slopes.size(), 61u);
  // The first and last of the 61 station slopes are checked to show the table is read from its
  // first row to its last.
  EXPECT_EQ(f[0].slopes[0], -1.557e-2);
  EXPECT_EQ(f[0].slopes[60], -2.242e-3);
}

// Made-up reports for each ending: a header rule and date block, then the title line that becomes
// the label, then the lines that decide the outcome.
TEST(ReportFacts, HowTheAnalysisEnded) {
  const std::string head =
      "     -------------------------------------------------------------------------\n"
      "                          Time and Date of Analysis\n"
      "               Date:  March 7, 2020     Time:  09:05:31\n\n\n"
      "      10 m wall A\n";
  // Every case but the last ends with this marker; the stop-code case ends mid-echo, without it,
  // and is read as stopped.
  const std::string end = "\n\n     END OF ANALYSIS\n";
  // An iterations value of -1 is expected where the report has no iteration count line; exceeding
  // comes from the station count in the deflection-exceeded line, for example 3.
  const struct {
    const char* what;
    std::string report;
    Outcome outcome;
    int iterations;
    int exceeding;
    std::vector<std::string> errors;
  } cases[] = {
      {"exceeded",
       head + "     NUMBER OF ITERATIONS :   7\n\n     ***** MAX ALLOWABLE DEFLECTION EXCEEDED AT "
              "***   3  *** STATIONS *****\n" + end,
       Outcome::deflection_exceeded, 7, 3, {}},
      {"not closed",
       head + "     NUMBER OF ITERATIONS : 100\n\n     ***** MAXIMUM NUMBER OF ITERATIONS  "
              "REACHED *****\n     ***** SOLUTION NOT CLOSED WITHIN SPECIFIED TOLERANCE *****\n" +
           end,
       Outcome::not_closed, 100, 0, {}},
      {"input error", head + "     ERROR STOP -- STATIONS NOT IN ORDER\n" + end,
       Outcome::input_error, -1, 0, {"ERROR STOP -- STATIONS NOT IN ORDER"}},
      {"input error before the header",
       "\n     ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (NUMBER OF WALL SECTIONS), FOUND 'x'\n" +
           end,
       Outcome::input_error, -1, 0,
       {"ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (NUMBER OF WALL SECTIONS), FOUND 'x'"}},
      {"stop code", head + "      HEIGHT OF WALL   =  12.000  M\n", Outcome::stopped, -1, 0, {}},
  };
  for (const auto& c : cases) {
    std::istringstream in(c.report);
    const std::vector<ProblemFacts> f = read_report_facts(in);
    ASSERT_EQ(f.size(), 1u) << c.what;
    // Only reports that carry the head have a title line; the error before the header has none, so
    // its label is not checked.
    if (c.report.starts_with(head)) {
      EXPECT_EQ(f[0].label, "10 m wall A") << c.what;  // a title may start with a digit
    }
    EXPECT_EQ(f[0].outcome, c.outcome) << c.what;
    EXPECT_EQ(f[0].iterations, c.iterations) << c.what;
    EXPECT_EQ(f[0].exceeding, c.exceeding) << c.what;
    EXPECT_EQ(f[0].errors, c.errors) << c.what;
  }
}

// The soil information table (pressure layers, split at the free height and
// the water table) and the soil models of the p-y layers, as the sand over
// weak rock example echoes them.
TEST(ReportFacts, SoilLayersAndTheirModels) {
  // The sand over weak rock example: a wall 11 high, sand split at 4 and 7 (tops 0, 4, 7,
  // thicknesses 4, 3, 2), then rock from 9 with strength 1500 and phi 0.
  const std::vector<ProblemFacts> f = facts_of_example("tieback_sand_rock");
  ASSERT_EQ(f.size(), 1u);
  EXPECT_EQ(f[0].wall_height, 11.0);
  EXPECT_EQ(f[0].py_models, (std::vector<std::string>{"sand", "weak rock"}));
  // The units line under the layer table is kept as text, spacing included.
  EXPECT_EQ(f[0].layer_units, "NO.       M        kPa       DEG   kN/M^3    T OR F    M");
  const struct {
    double top, thickness, strength, phi, weight;
  } layers[] = {{0, 4, 0, 32, 19}, {4, 3, 0, 32, 19}, {7, 2, 0, 32, 19}, {9, 11, 1500, 0, 22}};
  ASSERT_EQ(f[0].layers.size(), std::size(layers));
  for (std::size_t i = 0; i < std::size(layers); ++i) {
    const SoilLayerFacts& l = f[0].layers[i];
    EXPECT_EQ(l.top, layers[i].top) << i;
    EXPECT_EQ(l.thickness, layers[i].thickness) << i;
    EXPECT_EQ(l.strength, layers[i].strength) << i;
    EXPECT_EQ(l.phi, layers[i].phi) << i;
    EXPECT_EQ(l.weight, layers[i].weight) << i;
  }
  // The cantilever report has no soil information table, so it gives no layers.
  EXPECT_TRUE(facts_of_example("cantilever")[0].layers.empty());
}

}  // namespace
}  // namespace korvel::pages
