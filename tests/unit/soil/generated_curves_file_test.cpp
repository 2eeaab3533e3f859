// The read-back of the generated p-y curve file into the curve table: the
// station of a depth, the 33 stored points with the backfill half mirrored,
// the resistances times H, held curves ahead of the generated ones, the
// plot records, and the curve counts the table cannot hold.
#include "analysis/generated_curves.h"
#include "soil/generated_curves_file.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/run_stop.h"
#include "support/run_harness.h"
#include "support/scoped_dir.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::add_soil_layer;
using testing::last_nonblank_lines;
using testing::lines_of;
using testing::new_state;
using testing::set_soil_problem;
using testing::soil_values;

// A generated curve record: depth, 34, then the excavation half with
// p = n, y = (n - 1)/10 and the backfill half with p = 100 + n,
// y = (n - 1)/5, n = 1..17.
std::string generated_curve(const std::string& depth) {
  std::string text = " " + depth + " 34\n";
  for (int n = 1; n <= 17; ++n) {
    text += std::to_string(n) + " " + std::to_string(n) + " " + std::to_string((n - 1) / 10.0) + "\n";
  }
  for (int n = 1; n <= 17; ++n) {
    text += std::to_string(n) + " " + std::to_string(100 + n) + " " +
            std::to_string((n - 1) / 5.0) + "\n";
  }
  return text;
}

struct ReadBack {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
};

// Reads `file` back with increment length h = 2 m (SI), NI = 20.
void read_back(ReadBack& r, const std::string& file, int n_user = 0, int earth_pressure = 2) {
  r.state->control.unit_system = 2;
  r.state->control.h = 2;
  r.state->control.ni = 20;
  r.state->control.n_user_curves = n_user;
  r.state->control.earth_pressure_option = earth_pressure;
  InputUnit in;
  in.set_report(&r.io.report);
  in.set_text(file);
  read_generated_file(*r.state, r.io, in);
}

TEST(ReadGeneratedFile, StoresThirtyThreePointsWithTheBackfillHalfMirrored) {
  ReadBack r;
  read_back(r, "1\n" + generated_curve("21"));
  const CurveTable& t = r.state->curves;
  ASSERT_EQ(t.n, 1);
  const Curve& c = t.curves[1];
  EXPECT_EQ(c.from, 11) << "depth 10.5 H: station 11";
  EXPECT_EQ(c.to, 11);
  EXPECT_EQ(c.contd, 1);
  EXPECT_EQ(c.npts, 33);
  EXPECT_TRUE(c.generated) << "held at its end values beyond its end points";
  struct Case {
    const char* what;
    int j;
    double y, p;  // p as stored: times H = 2
  } cases[] = {
      {"backfill point 17 first, at negative y", 1, -3.2, 234},
      {"backfill point 2", 16, -0.2, 204},
      {"backfill point 1 at y = 0", 17, 0, 202},
      {"excavation point 2 next, sign of p turned", 18, 0.1, -4},
      {"excavation point 17 last", 33, 1.6, -34},
  };
  for (const Case& cs : cases) {
    EXPECT_DOUBLE_EQ(c.y[cs.j], cs.y) << cs.what;
    EXPECT_DOUBLE_EQ(c.p[cs.j], cs.p) << cs.what;
  }
  for (int j = 2; j <= 33; ++j) EXPECT_GT(c.y[j], c.y[j - 1]) << "y increases at " << j;
  const auto plot = lines_of(r.io.plot.text());
  ASSERT_EQ(plot.size(), 1u + 1u + 33u);
  EXPECT_EQ(plot[0], " 2 1") << "unit system and N";
  EXPECT_EQ(plot[1], "      21.00    33");
  EXPECT_EQ(plot[2], " -3.2 117") << "points before the multiplication by H";
  EXPECT_EQ(plot[34], " 1.6 -17");
}

TEST(ReadGeneratedFile, StationFromDepthRoundsHalvesAwayFromZero) {
  struct Case {
    const char* depth;
    int station;
  } cases[] = {{"21", 11}, {"20.9", 10}, {"-5", -3}, {"0.99", 0}};
  for (const Case& c : cases) {
    ReadBack r;
    read_back(r, "1\n" + generated_curve(c.depth));
    EXPECT_EQ(r.state->curves.curves[1].from, c.station) << c.depth;
  }
}

// A user-specified curve held ahead of the generated one: its header sets
// its station; its points stay as stored (per unit length) and are
// multiplied by H; plot records list-directed, the depth station * H.
TEST(ReadGeneratedFile, HeldCurvesComeFirstAndKeepTheirPoints) {
  struct Case {
    const char* what;
    int earth_pressure;
    std::vector<std::string> plot_head;
  } cases[] = {
      {"user-specified curve", 2, {" 2 2", " 6 2", " -1 5", " 1 -5", " 21 33"}},
      {"earth pressure option 4: no plot records of held curves", 4, {" 2 1", " 21 33"}},
  };
  for (const Case& c : cases) {
    ReadBack r;
    Curve& held = r.state->curves.curves[1];
    held.generated = true;  // left from an earlier problem
    held.npts = 2;
    held.y[1] = -1;
    held.y[2] = 1;
    held.p[1] = 5;
    held.p[2] = -5;
    read_back(r, "2\n 3 2\n 1 5 -1\n 2 -5 1\n" + generated_curve("21"), 1, c.earth_pressure);
    const CurveTable& t = r.state->curves;
    ASSERT_EQ(t.n, 2) << c.what;
    EXPECT_EQ(t.curves[1].from, 3) << c.what;
    EXPECT_EQ(t.curves[1].to, 3) << c.what;
    EXPECT_EQ(t.curves[1].contd, 1) << c.what;
    EXPECT_EQ(t.curves[1].npts, 2) << c.what;
    EXPECT_FALSE(t.curves[1].generated) << c.what << ": continues its end segments";
    EXPECT_TRUE(t.curves[2].generated) << c.what;
    EXPECT_EQ(t.curves[1].p[1], 10) << c.what;
    EXPECT_EQ(t.curves[1].p[2], -10) << c.what;
    EXPECT_EQ(t.curves[2].from, 11) << c.what;
    EXPECT_EQ(t.curves[2].p[1], 234) << c.what;
    const auto plot = lines_of(r.io.plot.text());
    for (std::size_t i = 0; i < c.plot_head.size(); ++i) EXPECT_EQ(plot[i], c.plot_head[i]) << c.what;
  }
}

TEST(ReadGeneratedFile, AnEmptyFileLeavesNoCurves) {
  ReadBack r;
  r.state->curves.n = 7;
  read_back(r, "0\n");
  EXPECT_EQ(r.state->curves.n, 0);
  EXPECT_EQ(r.io.report.text(), "\n                    \n");
  EXPECT_EQ(r.io.plot.text(), " 2 0\n");
}

TEST(ReadGeneratedFile, CountsTheCurveTableCannotHoldStopTheRun) {
  struct Case {
    const char* what;
    const char* count;
    const char* message;  // empty: a stop without a message
  } cases[] = {
      {"622: more than the table",
       "622",
       "     ERROR -- NUMBER OF CURVES IN THE GENERATED P-Y CURVE FILE IS 622, MORE THAN THE 621 "
       "THE ENGINE CAN HOLD"},
      {"negative", "-1", ""},
      {"no count at all",
       "",
       "     ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (NUMBER OF CURVES IN THE GENERATED P-Y "
       "CURVE FILE), FOUND END OF FILE"},
  };
  for (const Case& c : cases) {
    ReadBack r;
    bool stopped = false;
    try {
      read_back(r, std::string(c.count) + "\n");
    } catch (const RunStop&) {
      stopped = true;
    }
    EXPECT_TRUE(stopped) << c.what;
    const auto last = last_nonblank_lines(r.io.report.text(), 1);
    if (c.message[0] == '\0') {
      EXPECT_TRUE(last.empty()) << c.what;
    } else {
      ASSERT_EQ(last.size(), 1u) << c.what;
      EXPECT_EQ(last[0], c.message) << c.what;
    }
    EXPECT_EQ(r.state->curves.n, 0) << c.what;
  }
}

// The whole read-back: user-specified curves read from the input data
// file, held, written first into the generated file, then the generated
// curves of a soft clay profile.
TEST(ReadBackGeneratedCurves, UserCurvesAreReadHeldAndWrittenFirst) {
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
  const SoilValues v = soil_values(18, 20, 0, 0.01, 0);
  add_soil_layer(*state, {1, 30, v, v});
  state->control.n_user_curves = 1;
  state->control.earth_pressure_option = 0;
  Units io;
  io.input.set_text("3 2 1.0 2.0\n-1 5\n1 -5\n");
  read_back_generated_curves(*state, io);
  const std::string file = io.generated_py.text();
  EXPECT_EQ(file.substr(0, file.find(" 5.01")), " 6\n 3 2\n 1 5 -2\n 2 -5 2\n");
  const CurveTable& t = state->curves;
  ASSERT_EQ(t.n, 6);
  EXPECT_EQ(t.curves[1].from, 3);
  EXPECT_EQ(t.curves[1].y[1], -2) << "y times the y-multiplier";
  EXPECT_EQ(t.curves[1].p[1], 5) << "p times H = 1";
  EXPECT_EQ(t.curves[2].from, 5) << "D = 5.01 m";
  EXPECT_EQ(t.curves[6].from, 22) << "D = 21.99 m";
  EXPECT_EQ(state->control.excavation_depth, 5);
  const std::string report = io.report.text();
  EXPECT_NE(report.find("*     INPUTTED  SOIL RESISTANCE (P-Y) CURVES     *"), std::string::npos);
  // Station 3 lies above the excavation (5 m): contd 0 in the echo.
  EXPECT_NE(report.find("\n            3  0          1.000E+00     2.000E+00            2\n"),
            std::string::npos)
      << report.substr(0, 1200);
}

// With a path named for it, the generated file is written to disk and read
// back from there; it stays after the run.
TEST(ReadBackGeneratedCurves, WritesAndReadsTheNamedFile) {
  testing::ScopedWorkDir dir;
  auto state = new_state();
  set_soil_problem(*state, 2, 20, 1.0, 5.0, 2.0, 0.5, 100);
  const SoilValues v = soil_values(18, 20, 0, 0.01, 0);
  add_soil_layer(*state, {1, 30, v, v});
  state->names.generated_py.assign("curves.pyg");
  Units io;
  read_back_generated_curves(*state, io);
  EXPECT_EQ(state->curves.n, 5);
  EXPECT_EQ(state->curves.curves[5].from, 22);
  const std::string file = testing::read_file(dir.path() / "curves.pyg");
  EXPECT_EQ(file.substr(0, file.find('\n', 4) + 1), " 5\n 5.01 34\n");
  EXPECT_EQ(lines_of(file).size(), 1u + 5u * 35u) << "count, then 5 x (header + 34 points)";
}

}  // namespace
}  // namespace korvel
