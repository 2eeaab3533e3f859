// Input that contradicts itself, and what the earth pressure generator
// simplifies: each case is an example with one change (two where the
// change needs a second value to stay a valid input), run to its end.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/run_harness.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

using Changes = std::vector<std::pair<std::string, std::string>>;

// The example's input with each change applied to the first occurrence of
// its text.
std::string example_with(const std::string& example, const Changes& changes) {
  // Builds the path as <source dir>/examples/<name>/<name>.dat, so each example directory holds
  // one input file named after the directory.
  std::string text =
      read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/" + example + "/" + example + ".dat");
  // Changes are applied in list order, each to the text left by the ones before it, so a later
  // change could match text that an earlier one produced.
  for (const auto& [from, to] : changes) {
    // Only the first occurrence is found and replaced. The two-line search texts, such as a
    // layer's top and bottom records, therefore change the first place where those two lines stand
    // together.
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
      // ADD_FAILURE is non-fatal: the failure names the example and the missing text, and the case
      // still runs with that change skipped. The later warning or error checks will then usually
      // fail as well.
      ADD_FAILURE() << example << " has no " << from;
      continue;
    }
    // Replaces exactly from.size() characters starting at the match, so the replacement may be
    // longer or shorter and may add lines, as the surcharge and pressure-table changes do.
    text.replace(at, from.size(), to);
  }
  return text;
}

// The lines of the layered example's clay layer (3) with its bottom
// strength changed from 20 to `bottom`.
std::pair<std::string, std::string> clay_bottom_strength(const std::string& bottom) {
  // The search pairs the layer's top line with an identical bottom line, so a single matching line
  // elsewhere in the file is not touched. Only the second field of the bottom line changes:
  // clay_bottom_strength("30.0") turns the bottom into "19.0 30.0 0.0 0.02 0.0 0.0".
  return {"19.0 20.0 0.0 0.02 0.0 0.0\n19.0 20.0 0.0 0.02 0.0 0.0",
          "19.0 20.0 0.0 0.02 0.0 0.0\n19.0 " + bottom + " 0.0 0.02 0.0 0.0"};
}

// A Case is one variant of an example, run to its end. An empty warnings list expects no warning
// at all, and an empty error expects a completed run.
struct Case {
  const char* name;
  const char* example;
  Changes changes;
  // Compared with == against the last problem's warnings, so a missing, extra or reordered warning
  // fails the case.
  std::vector<std::string> warnings;  // counted for the problem, in order
  std::string error;                  // the report's last line before END OF ANALYSIS
};

// Search texts for one record of each example. In kLayeredWall and kSoftClayWall the first field
// is the free height of the wall (5.0 m and 120.0 in). In kSoftClayExcavation the second field is
// the depth of excavation (120.0 in).
const std::string kLayeredWall = "5.0 1.0 1.0 2.0 6.0";
const std::string kSoftClayWall = "120.0 12.0 12.0 600.0";
const std::string kSoftClayExcavation = "0.0001 120.0 12.0";

// Each case runs independently through the loop below; a failed EXPECT lets the following cases
// run too.
TEST(InputConflicts, ContradictionsWarnOrRejectAndSimplificationsWarn) {
  // The half-increment boundary is traced by pairs of cases. Free heights of 5.125 versus 5.0 m
  // differ by exactly 0.125 m and only warn, 5.13 m is rejected, and 5.000001 m counts as the same
  // depth. A wall height of 363 in against 360 in, or a section ending at 29.75 ft against 30 ft,
  // is 3 in off, which is half of H = 6 in, so neither draws a warning. Clay strengths of 20 and
  // 20.01 kPa count as one value.
  const Case cases[] = {
      // The depth of excavation of control record 2 against the free height
      // of the wall and water record; half an increment is 0.125 m (SI) or
      // 3 in (English).
      {"free height 0.1 m below the depth of excavation", "layered_cantilever",
       {{kLayeredWall, "5.1 1.0 1.0 2.0 6.0"}},
       {"INPUT LINE 14: FREE HEIGHT OF WALL 5.100E+00 M AND DEPTH OF EXCAVATION 5.000E+00 M OF "
        "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE EARTH PRESSURE, "
        "THE DEPTH OF EXCAVATION FOR THE SWITCH FROM WA TO WP AND THE CHAINING OF THE USER P-Y "
        "CURVES"},
       ""},
      {"free height exactly half an increment away", "layered_cantilever",
       {{kLayeredWall, "5.125 1.0 1.0 2.0 6.0"}},
       {"INPUT LINE 14: FREE HEIGHT OF WALL 5.125E+00 M AND DEPTH OF EXCAVATION 5.000E+00 M OF "
        "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE EARTH PRESSURE, "
        "THE DEPTH OF EXCAVATION FOR THE SWITCH FROM WA TO WP AND THE CHAINING OF THE USER P-Y "
        "CURVES"},
       ""},
      {"free height more than half an increment away", "layered_cantilever",
       {{kLayeredWall, "5.13 1.0 1.0 2.0 6.0"}},
       {},
       "     ERROR -- INPUT LINE 14: FREE HEIGHT OF WALL 5.130E+00 M AND DEPTH OF EXCAVATION "
       "5.000E+00 M OF CONTROL RECORD 2 (INPUT LINE 3) ARE MORE THAN HALF AN INCREMENT "
       "(1.250E-01 M) APART; BOTH ARE THE DEPTH OF THE EXCAVATION SURFACE BELOW THE TOP OF THE "
       "WALL: MAKE THEM EQUAL"},
      {"free height one millionth of a metre away: one depth", "layered_cantilever",
       {{kLayeredWall, "5.000001 1.0 1.0 2.0 6.0"}},
       {},
       ""},
      {"generated curves: free height 2 in deeper", "soft_clay_cantilever",
       {{kSoftClayWall, "122.0 12.0 12.0 600.0"}},
       {"INPUT LINE 14: FREE HEIGHT OF WALL 1.220E+02 IN AND DEPTH OF EXCAVATION 1.200E+02 IN OF "
        "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE EARTH PRESSURE "
        "AND THE GENERATED P-Y CURVES, THE DEPTH OF EXCAVATION FOR THE SWITCH FROM WA TO WP"},
       ""},
      {"generated curves without earth pressure: the depth of excavation is not used",
       "soft_clay_cantilever",
       {{"1 0 1 1 0 2 2", "1 0 1 1 0 0 2"}, {kSoftClayWall, "121.0 12.0 12.0 600.0"}},
       {"INPUT LINE 14: FREE HEIGHT OF WALL 1.210E+02 IN AND DEPTH OF EXCAVATION 1.200E+02 IN OF "
        "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE GENERATED P-Y "
        "CURVES, THE DEPTH OF EXCAVATION IS NOT USED"},
       ""},
      {"a specified pressure table with a strip surcharge beside generated curves",
       "soft_clay_cantilever",
       {{"1 0 1 1 0 2 2", "1 0 1 1 0 1 2"},
        {kSoftClayWall, "121.0 12.0 12.0 600.0"},
        {"0                        ! surcharge lines", "1\n3 1.0 60.0 60.0 0.0 1.0"},
        {"0.0665509 2.4306 0.0 0.02 0.0 0.0   ! bottom: the same",
         "0.0665509 2.4306 0.0 0.02 0.0 0.0\n2\n0.0 0.0\n360.0 10.0"}},
       {"INPUT LINE 14: FREE HEIGHT OF WALL 1.210E+02 IN AND DEPTH OF EXCAVATION 1.200E+02 IN OF "
        "CONTROL RECORD 2 (INPUT LINE 3) DIFFER: THE FREE HEIGHT IS USED FOR THE SURCHARGES ON THE "
        "SPECIFIED PRESSURE TABLE AND THE GENERATED P-Y CURVES, THE DEPTH OF EXCAVATION IS NOT "
        "USED"},
       ""},
      {"depth of excavation typed as 0 beside a free height of 10 ft", "soft_clay_cantilever",
       {{kSoftClayExcavation, "0.0001 0.0 12.0"}},
       {},
       "     ERROR -- INPUT LINE 14: FREE HEIGHT OF WALL 1.200E+02 IN AND DEPTH OF EXCAVATION "
       "0.000E+00 IN OF CONTROL RECORD 2 (INPUT LINE 3) ARE MORE THAN HALF AN INCREMENT "
       "(3.000E+00 IN) APART; BOTH ARE THE DEPTH OF THE EXCAVATION SURFACE BELOW THE TOP OF THE "
       "WALL: MAKE THEM EQUAL"},
      {"a later stage excavates deeper on control record 2 only", "stiff_clay_stages",
       {{"48 0.25 0.5 0.000001 7.0", "48 0.25 0.5 0.000001 8.0"}},
       {},
       "     ERROR -- INPUT LINE 36: FREE HEIGHT OF WALL 7.000E+00 M AND DEPTH OF EXCAVATION "
       "8.000E+00 M OF CONTROL RECORD 2 (INPUT LINE 24) ARE MORE THAN HALF AN INCREMENT "
       "(1.250E-01 M) APART; BOTH ARE THE DEPTH OF THE EXCAVATION SURFACE BELOW THE TOP OF THE "
       "WALL: MAKE THEM EQUAL"},

      // The height of wall against NI x H = 60 x 6 in = 360 in.
      {"wall height 5 ft short of NI x H", "cantilever",
       {{"180.0 12.0 360.0", "180.0 12.0 300.0"}},
       {"INPUT LINE 3: HEIGHT OF WALL IS 3.000E+02 IN, BUT NI X H IS 60 X 6.000E+00 IN = "
        "3.600E+02 IN: THE WALL ANALYSED IS 3.600E+02 IN LONG; THE HEIGHT IS ONLY ECHOED"},
       ""},
      {"wall height half an increment off", "cantilever",
       {{"180.0 12.0 360.0", "180.0 12.0 363.0"}},
       {},
       ""},

      // Wall sections against the top of the wall and its tip (30 ft).
      {"the only wall section ends 5 ft above the tip", "cantilever",
       {{"0.0 30.0 1", "0.0 25.0 1"}},
       {"INPUT LINE 4: WALL SECTION 1 ENDS AT 2.500E+01 FT, ABOVE THE WALL TIP (NI X H): ITS "
        "STIFFNESS IS EXTENDED DOWN TO 3.000E+01 FT"},
       ""},
      {"the only wall section ends half an increment above the tip", "cantilever",
       {{"0.0 30.0 1", "0.0 29.75 1"}},
       {},
       ""},
      {"the only wall section starts 2 ft below the top", "cantilever",
       {{"0.0 30.0 1", "2.0 30.0 1"}},
       {"INPUT LINE 4: WALL SECTION 1 STARTS AT 2.000E+00 FT, BELOW THE TOP OF THE WALL: ITS "
        "STIFFNESS IS EXTENDED UP TO THE TOP OF THE WALL"},
       ""},

      // Top and bottom values of a layer that the earth pressure takes at
      // the top.
      {"clay strength rising from 20 to 30 kPa", "layered_cantilever",
       {clay_bottom_strength("30.0")},
       {"INPUT LINE 25: SOIL LAYER 3 HAS STRENGTH 2.000E+01 AT ITS TOP AND 3.000E+01 AT ITS "
        "BOTTOM; THE EARTH PRESSURE TAKES THE TOP VALUE THROUGHOUT THE LAYER (THINNER LAYERS "
        "FOLLOW A CHANGE WITH DEPTH)"},
       ""},
      {"clay strength 20 and 20.01 kPa: one value typed twice", "layered_cantilever",
       {clay_bottom_strength("20.01")},
       {},
       ""},
      {"sand unit weight and friction angle rising", "layered_cantilever",
       {{"20.0 0.0 35.0 0.0 0.0 0.0\n20.0 0.0 35.0 0.0 0.0 0.0",
         "20.0 0.0 35.0 0.0 0.0 0.0\n21.0 0.0 38.0 0.0 0.0 0.0"}},
       {"INPUT LINE 22: SOIL LAYER 2 HAS UNIT WEIGHT 2.000E+01 AT ITS TOP AND 2.100E+01 AT ITS "
        "BOTTOM, FRICTION ANGLE 3.500E+01 AT ITS TOP AND 3.800E+01 AT ITS BOTTOM; THE EARTH "
        "PRESSURE TAKES THE TOP VALUES THROUGHOUT THE LAYER (THINNER LAYERS FOLLOW A CHANGE WITH "
        "DEPTH)"},
       ""},
      {"clay below the wall tip", "layered_cantilever",
       {{"4 8.0 ", "4 12.0 "}, clay_bottom_strength("30.0")},
       {},
       ""},
      {"optional earth coefficient of option 5 changing", "braced_clay",
       {{"0.0636574 2.7778 0.0 0.02 0.0 0.273\n40 9", "0.0636574 2.7778 0.0 0.02 0.0 0.3\n40 9"}},
       {"INPUT LINE 20: SOIL LAYER 1 HAS OPTIONAL EARTH COEFFICIENT 2.730E-01 AT ITS TOP AND "
        "3.000E-01 AT ITS BOTTOM; THE EARTH PRESSURE TAKES THE TOP VALUE THROUGHOUT THE LAYER "
        "(THINNER LAYERS FOLLOW A CHANGE WITH DEPTH)"},
       ""},
      {"rock quality designation of weak rock changing: no earth coefficient", "tieback_sand_rock",
       {{"22.0 1500.0 0.0 0.0005 150000.0 50.0   ! bottom",
         "22.0 1500.0 0.0 0.0005 150000.0 70.0   ! bottom"}},
       {},
       ""},
      {"strength of weak rock rising: no advice to split it", "tieback_sand_rock",
       {{"22.0 1500.0 0.0 0.0005 150000.0 50.0   ! bottom",
         "22.0 3000.0 0.0 0.0005 150000.0 50.0   ! bottom"}},
       {"INPUT LINE 22: SOIL LAYER 2 HAS STRENGTH 1.500E+03 AT ITS TOP AND 3.000E+03 AT ITS "
        "BOTTOM; THE EARTH PRESSURE TAKES THE TOP VALUE THROUGHOUT THE LAYER"},
       ""},
      {"k of the sand changing with the pressure curves of option 4", "tieback_sand_rock",
       {{"2 0 1 1 0 2 2", "2 0 1 1 0 4 2"},
        {"19.0 0.0 32.0 0.0 16300.0 0.0   ! bottom", "19.0 0.0 32.0 0.0 20000.0 0.0   ! bottom"}},
       {"INPUT LINE 19: SOIL LAYER 1 HAS K 1.630E+04 AT ITS TOP AND 2.000E+04 AT ITS BOTTOM; THE "
        "EARTH PRESSURE TAKES THE TOP VALUE THROUGHOUT THE LAYER (THINNER LAYERS FOLLOW A CHANGE "
        "WITH DEPTH)"},
       ""},
      {"k of the sand changing with option 2: the earth pressure has no k", "tieback_sand_rock",
       {{"19.0 0.0 32.0 0.0 16300.0 0.0   ! bottom", "19.0 0.0 32.0 0.0 20000.0 0.0   ! bottom"}},
       {},
       ""},
      {"clay strength changing without generated earth pressure", "soft_clay_cantilever",
       {{"1 0 1 1 0 2 2", "1 0 1 1 0 0 2"},
        {"0.0665509 2.4306 0.0 0.02 0.0 0.0   ! bottom",
         "0.0665509 3.0 0.0 0.02 0.0 0.0   ! bottom"}},
       {},
       ""},
  };
  // Each case reads and edits its example again, so changes never carry over from one case to the
  // next.
  for (const Case& c : cases) {
    const RunResult r = run_text(example_with(c.example, c.changes));
    // This is fatal: a case that yields no problem at all ends the whole test, and the remaining
    // cases do not run.
    ASSERT_FALSE(r.problems.empty()) << c.name;
    // Only the last problem of the run is checked, so warnings counted for earlier problems are
    // not compared.
    const ProblemOutcome& last = r.problems.back();
    EXPECT_EQ(last.warnings, c.warnings) << c.name;
    for (const std::string& w : c.warnings) {
      // Also checks the report layout. Each warning sits on a line of its own, after a newline and
      // the five-space "WARNING -- " prefix, and is followed by a newline.
      EXPECT_NE(r.report.find("\n     WARNING -- " + w + "\n"), std::string::npos) << c.name;
    }
    // With no expected error the run must complete and its last problem must close; the warnings
    // alone do not stop the analysis.
    if (c.error.empty()) {
      EXPECT_EQ(r.status, RunStatus::completed) << c.name;
      EXPECT_EQ(last.end, ProblemEnd::closed) << c.name;
    } else {
      EXPECT_EQ(r.status, RunStatus::input_error) << c.name;
      // The error must be the last non-blank line before "END OF ANALYSIS", so no other text may
      // follow the rejection.
      EXPECT_EQ(last_nonblank_lines(r.report, 2),
                (std::vector<std::string>{c.error, "     END OF ANALYSIS"}))
          << c.name;
    }
  }
}

// What the warning says is what the engine does: the layered wall stands on
// user curves, so a clay whose strength rises from 20 to 30 kPa gives the
// very same analysis as the clay of 20 kPa throughout. Only the warning is
// added to the report; the plot data file is the same.
TEST(InputConflicts, TheEarthPressureTakesTheTopValueAsTheWarningSays) {
  // The unchanged example, with an empty list of changes, is the baseline for both the plot data
  // and the report.
  const RunResult plain = run_text(example_with("layered_cantilever", {}));
  const RunResult rising =
      run_text(example_with("layered_cantilever", {clay_bottom_strength("30.0")}));
  // Exactly one problem and one warning, so removing that single warning below should leave
  // nothing else that could differ.
  ASSERT_EQ(rising.problems.size(), 1u);
  ASSERT_EQ(rising.problems[0].warnings.size(), 1u);
  // Identical plot data shows that the rising bottom strength changed no value the analysis
  // computes.
  EXPECT_EQ(rising.plot, plain.plot);
  std::string report = rising.report;
  // Rebuilt exactly as the first test's search string, with a leading and a trailing newline
  // around the prefixed warning text.
  const std::string warning = "\n     WARNING -- " + rising.problems[0].warnings[0] + "\n";
  const std::size_t at = report.find(warning);
  ASSERT_NE(at, std::string::npos);
  // Erasing starts one character before the match, at the newline that ends the preceding line,
  // and takes warning.size() characters. For "X\n\n     WARNING -- W\nY" this removes "\n\n
  // WARNING -- W" and leaves "X\nY": the blank line and the warning line go, and the warning's own
  // trailing newline is kept.
  report.erase(at - 1, warning.size());  // the empty line and the warning line
  // After the warning is removed, the report must match the plain run byte for byte, headings and
  // echoed input included.
  EXPECT_EQ(report, plain.report);
}

}  // namespace
}  // namespace korvel::testing
