// Acceptance of doubtful input: one table of inputs, each an example
// changed in one place, each a fault that used to end "closed" with a wall
// that was not the user's, or a report that did not say why it ended. The
// expected outcome of a row is one of: rejected (the report's last line
// before END OF ANALYSIS names the input line and the value), a warning
// counted for the problem, a stop line at the end of the report, or a
// closed analysis whose results pass a physical check. The details of each
// fault live in the tables of its own concern; this table keeps the one
// case of each that a user meets first.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/example_input.h"
#include "support/run_harness.h"
#include "support/tool_stages.h"

namespace korvel::testing {
namespace {

enum class Expect {
  rejected,  // input error: `text` is the report's last line before END OF ANALYSIS
  warning,   // closed, with `text` as the one warning of the problem
  stopped,   // a stop code: `text` is the report's last line
  closed,    // closed without warnings; `check` looks at the results
};

using Check = std::function<void(const AnalysisState&, const RunResult&)>;

struct Row {
  const char* guards;  // the fault the row guards against
  std::string input;
  Expect expect;
  std::string text;
  Check check;  // for closed rows: the physical check of the last problem
};

// The head deflection (station 0) of the last problem a state analysed.
double head_deflection(const AnalysisState& state) { return state.results.row_data[1].w; }

// ------------------------------------------- curves beyond their last point

// The soft clay pile example (12.75 in pipe, cyclic loading, 8 kips at the
// head) with its head load raised to 9 kips.
std::string cyclic_pile_9_kips() {
  return example_with("soft_clay_pile", "\n1 0 0 8000.0 ", "\n1 0 0 9000.0 ");
}

// The head moves with the load, and further than under the example's 8
// kips. The cyclic soft clay curve used to be extended beyond its last
// point (9.6 y50) along its falling last segment, through zero to a
// resistance pushing the pile along its deflection: the analysis closed
// with the head 35 in against the load.
void head_follows_a_larger_load(const AnalysisState& state, const RunResult&) {
  auto alone = new_state();
  const RunResult at_8_kips = run_text(*alone, example("soft_clay_pile"));
  ASSERT_EQ(at_8_kips.status, RunStatus::completed);
  ASSERT_EQ(alone->frame.analysis_end, ProblemEnd::closed);
  EXPECT_GT(head_deflection(*alone), 0.0) << "8 kips";
  EXPECT_GT(head_deflection(state), head_deflection(*alone)) << "9 kips against 8 kips";
}

// The soft clay pile example standing in weak rock instead (the same 8
// kips): qu = 5 psi, RQD = 40 %, krm = 5e-5 (yrm = krm b = 6.4e-4 in), Eir =
// 1000 psi, so that the rock near the head is carried well beyond 16 yrm.
std::string weak_rock_pile() {
  return edited(example("soft_clay_pile"), {{19, "7 600.0"},
                                            {20, "0.08 5.0 0.0 0.00005 1000.0 40.0"},
                                            {21, "0.08 5.0 0.0 0.00005 1000.0 40.0"}});
}

// Reese (1997): pur = alpha_r qu (b + 1.4 xr) down to xr = 3b, 5.2 alpha_r
// qu b below; alpha_r = 1 - RQD/150 (lb/in, xr in in below the rock
// surface, here the head).
double weak_rock_pur(double xr) {
  const double alpha = 1 - 40.0 / 150;
  const double qu = 5;
  const double b = 12.75;
  return xr <= 3 * b ? alpha * qu * (b + 1.4 * xr) : 5.2 * alpha * qu * b;
}

// The soil reaction never exceeds pur. A curve stands at most half an
// increment above its station and pur grows with depth: the bound at a
// station is pur half an increment deeper, raised by the generated file's
// rounding (three significant digits). The weak rock curve ended at 12 yrm
// (0.93 pur) on a rising segment whose extension climbed without limit:
// the reaction 6 in below the head reached 1.24 times pur.
void reaction_within_pur(const AnalysisState& state, const RunResult&) {
  EXPECT_GT(head_deflection(state), 0.0) << "the head moves with the load";
  const double h = state.control.h;
  for (int s = 0; s <= state.control.ni; ++s) {
    const double p = std::fabs(state.solution.soil_reaction[s]);
    const double bound = weak_rock_pur(s * h + h / 2) * (1 + 5e-4);
    EXPECT_LE(p, bound) << "station " << s << ": " << p / bound << " of pur";
  }
}

// ------------------------------------ a problem after one that failed

// A problem that follows another ends exactly as the same problem alone
// (2000 lb at the head of the free-headed soft clay pile), and its head
// moves with the load. It used to start from the deflections the previous
// problem left, and diverge from them to the deflection limit.
void ends_as_alone(const AnalysisState& state, const RunResult& after) {
  const RunResult alone = run_text(soft_clay_pile("2000", "0"));
  const std::string results = last_results(alone.report);
  ASSERT_NE(results.find("END OF ANALYSIS"), std::string::npos) << alone.report;
  EXPECT_EQ(last_results(after.report), results);
  EXPECT_GT(head_deflection(state), 0.0);
}

// ---------------------------------------------------- stage count 0

// With a stage count of 0 the plot data file gives 0 analyses before the
// results; the tool took that count for a failed analysis and showed no
// results for a closed one. The stages it builds from the plot data and
// the report show the 61 stations now, with the head deflection of the
// analysis.
void tool_shows_the_results(const AnalysisState& state, const RunResult& r) {
  const std::vector<pages::Stage> stages = stages_of(r);
  ASSERT_EQ(stages.size(), 1u);
  EXPECT_EQ(stages[0].outcome, pages::Outcome::closed);
  ASSERT_EQ(stages[0].depth.size(), 61u);
  EXPECT_NEAR(stages[0].deflection[0], head_deflection(state),
              1e-4 * std::fabs(head_deflection(state)));
}

// --------------------------------------------------------------- the table

std::vector<Row> rows() {
  return {
      // Generated curves beyond their last point follow their model.
      {"cyclic soft clay pushing the pile along its deflection", cyclic_pile_9_kips(),
       Expect::closed, "", head_follows_a_larger_load},
      {"weak rock resisting beyond pur", weak_rock_pile(), Expect::closed, "",
       reaction_within_pur},

      // A problem that fails from the previous deflections is run again
      // from zero deflections.
      {"a problem after one beyond the deflection limit",
       soft_clay_pile("20000", "9") + soft_clay_pile("2000", "0"), Expect::closed, "",
       ends_as_alone},
      {"a smaller load after a larger one",
       soft_clay_pile("10000", "9") + soft_clay_pile("2000", "0"), Expect::closed, "",
       ends_as_alone},

      // Records that describe no real wall. The backfill water table
      // above the top of the wall put water pressure where there is none
      // (far above it, the pressure table was written past its end); the
      // soil profile ending above the tip left the toe in no soil. Both
      // closed.
      {"backfill water above the top of the wall",
       edited(example("tieback_sand_rock"), {{15, "7.0 1.0 1.0 -1.0 7.0 1.0 0 0.0 0.0"}}),
       Expect::rejected,
       "     ERROR -- INPUT LINE 15: DEPTH TO THE WATER TABLE AT BACKFILL IS -1.000E+00: DEPTHS "
       "ARE MEASURED DOWN FROM THE TOP OF THE WALL AND CANNOT BE NEGATIVE",
       nullptr},
      {"the soil profile ending above the wall tip",
       edited(example("tieback_sand_rock"), {{22, "7 10.9"}}), Expect::rejected,
       "     ERROR -- INPUT LINE 22: THE SOIL PROFILE ENDS AT 1.090E+01, ABOVE THE WALL TIP AT "
       "1.100E+01 (STATION 88): THE GENERATED EARTH PRESSURE NEEDS SOIL DOWN TO THE TIP",
       nullptr},

      // Input that contradicts itself. The free height silently won for
      // the curves while the width switch took the depth of excavation; a
      // wall section ending above the tip was silently extended.
      {"free height 2 in below the depth of excavation",
       example_with("soft_clay_cantilever", "120.0 12.0 12.0 600.0", "122.0 12.0 12.0 600.0"),
       Expect::warning,
       "INPUT LINE 14: FREE HEIGHT OF WALL 1.220E+02 IN AND DEPTH OF EXCAVATION 1.200E+02 IN OF "
       "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE EARTH PRESSURE "
       "AND THE GENERATED P-Y CURVES, THE DEPTH OF EXCAVATION FOR THE SWITCH FROM WA TO WP",
       nullptr},
      {"a wall section ending 5 ft above the tip",
       example_with("cantilever", "0.0 30.0 1", "0.0 25.0 1"), Expect::warning,
       "INPUT LINE 4: WALL SECTION 1 ENDS AT 2.500E+01 FT, ABOVE THE WALL TIP (NI X H): ITS "
       "STIFFNESS IS EXTENDED DOWN TO 3.000E+01 FT",
       nullptr},

      // The generators' files. A surcharge the earth pressure file
      // cannot print stopped the run on the engine's own file (input line
      // 5 of the generated pressure); the depths of a 12.15 m wall in 5 cm
      // steps, written to three digits, put load beyond the tip ("NON-ZERO
      // TABLE 4 DATA BEYOND END"). The wall section follows the new length.
      {"a strip surcharge of 1E100",
       example_with("layered_cantilever", "3 20.0 2000.0 2000.0 0.0 1.0",
                    "3 1E100 2000.0 2000.0 0.0 1.0"),
       Expect::rejected,
       "     ERROR -- INPUT LINE 17: SURCHARGE LINE 1 PUTS A PRESSURE OF 1.000E+99 OR MORE ON "
       "THE WALL; THE GENERATED EARTH PRESSURE FILE HOLDS SURCHARGE PRESSURES FROM 1.000E-99 TO "
       "5.000E+97 IN SIZE",
       nullptr},
      {"a 12.15 m wall in 5 cm steps",
       edited(example("tieback_sand_rock"),
              {{3, "243 0.05 0.5 0.00001 7.0 1.0 12.15 100 0 0"}, {4, "0.0 12.15 1"}}),
       Expect::closed, "", nullptr},

      // A stage count of 0 keeps its results where the user looks.
      {"stage count 0",
       example_with("cantilever", "1 0 1 1 0 1 1 7 1 0 0 0", "1 0 1 1 0 1 1 7 0 0 0 0"),
       Expect::closed, "", tool_shows_the_results},

      // A stopped run says why at the end of its report; it used to
      // break off in the middle of the soil layer table.
      {"more than 21 pressure layers",
       layered_cantilever_in_twenty_sand_layers(), Expect::stopped,
       "     STOP 2 -- MORE THAN 21 PRESSURE LAYERS: THE SOIL LAYERS, SPLIT AT THE FREE HEIGHT "
       "AND AT THE BACKFILL WATER TABLE, NEED MORE THAN THE EARTH PRESSURE GENERATOR HOLDS",
       nullptr},

      // What the earth pressure simplifies: a clay strength rising with
      // depth was taken at the top of the layer without a word.
      {"clay strength rising from 20 to 30 kPa",
       example_with("layered_cantilever",
                    "19.0 20.0 0.0 0.02 0.0 0.0\n19.0 20.0 0.0 0.02 0.0 0.0",
                    "19.0 20.0 0.0 0.02 0.0 0.0\n19.0 30.0 0.0 0.02 0.0 0.0"),
       Expect::warning,
       "INPUT LINE 25: SOIL LAYER 3 HAS STRENGTH 2.000E+01 AT ITS TOP AND 3.000E+01 AT ITS "
       "BOTTOM; THE EARTH PRESSURE TAKES THE TOP VALUE THROUGHOUT THE LAYER (THINNER LAYERS "
       "FOLLOW A CHANGE WITH DEPTH)",
       nullptr},
  };
}

void expect_outcome(const Row& row) {
  auto state = new_state();
  const RunResult r = run_text(*state, row.input);
  ASSERT_FALSE(r.problems.empty());
  const ProblemOutcome& last = r.problems.back();
  switch (row.expect) {
    case Expect::rejected:
      EXPECT_EQ(r.status, RunStatus::input_error);
      EXPECT_EQ(last_nonblank_lines(r.report, 2),
                (std::vector<std::string>{row.text, "     END OF ANALYSIS"}));
      return;
    case Expect::stopped:
      EXPECT_EQ(r.status, RunStatus::stopped);
      EXPECT_EQ(last_nonblank_lines(r.report, 1), std::vector<std::string>{row.text});
      return;
    case Expect::warning:
      EXPECT_EQ(last.warnings, std::vector<std::string>{row.text});
      EXPECT_NE(r.report.find("\n     WARNING -- " + row.text + "\n"), std::string::npos);
      break;
    case Expect::closed:
      EXPECT_EQ(last.warnings, std::vector<std::string>{});
      break;
  }
  EXPECT_EQ(r.status, RunStatus::completed);
  ASSERT_EQ(last.end, ProblemEnd::closed) << r.report;
  EXPECT_EQ(last_nonblank_lines(r.report, 1), std::vector<std::string>{"     END OF ANALYSIS"});
  if (row.check) row.check(*state, r);
}

TEST(DoubtfulInput, EachFaultIsRejectedWarnedOrClosesOnTheWallDescribed) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.guards);
    expect_outcome(row);
  }
}

}  // namespace
}  // namespace korvel::testing
