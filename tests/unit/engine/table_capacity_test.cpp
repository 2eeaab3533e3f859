// Every table the two generators fill, pushed to its capacity (the run goes
// on with the table full) and one past it (the run stops with its message
// before anything is written past the end), with the values that once
// slipped past a check: a negative water depth that gives a pressure layer
// a negative thickness, NaN and huge depths. The sanitizer build runs these
// as well; the writers' accessor stops a run cleanly if a check is wrong.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "analysis/generated_pressure.h"
#include "analysis/pressure_curves.h"
#include "engine/input_unit.h"
#include "engine/run_stop.h"
#include "engine/units.h"
#include "pressure/pressure_layers.h"
#include "soil/generated_curves_file.h"
#include "soil/py_layers.h"
#include "support/pressure_harness.h"
#include "support/run_harness.h"
#include "support/soil_state.h"

namespace korvel {
namespace {

using testing::Ground;
using testing::GroundLayer;

// How a generator step ended: "" when it went on, else the last line of
// the report (a run-stopping message) or the stop line of a stop code.
struct Outcome {
  std::string stop;
  int filled = 0;  // the entries of the table under test after the step
};

template <typename Step, typename Filled>
Outcome run_step(AnalysisState& state, Units& io, Step step, Filled filled) {
  Outcome out;
  try {
    step();
  } catch (const RunStop&) {
    const auto last = testing::last_nonblank_lines(io.report.text() + io.report.line(), 1);
    out.stop = last.empty() ? "(no message)" : last[0];
  } catch (const StopCode& s) {
    out.stop = "     STOP " + std::to_string(s.code) + " -- " + s.reason;
  }
  out.filled = filled(state);
  return out;
}

// ------------------------------------------------- earth pressure generator

// SI sand (20 points per metre) down to `bottom`, free height 5 m, a 100 m
// wall, the backfill water table at `dwb`, earth pressure option `option`
// (an apparent diagram under one support 1 m down for option 3).
Ground sand_to(double bottom, double dwb = 100, int option = 2) {
  Ground g;
  g.ni = 400;
  g.dwb = dwb;
  g.option = option;
  g.layers = {{4, bottom}};
  return g;
}

// Runs the generator; `filled` says how full the table under test is.
Outcome generate(const Ground& ground, int (*filled)(const AnalysisState&)) {
  auto state = testing::pressure_state(ground);
  state->stations.support_count = 1;
  state->stations.top_support_depth = 1.0;
  Units io;
  OutputUnit file;
  return run_step(*state, io, [&] { generate_earth_pressure(*state, io, file); }, filled);
}

int points(const AnalysisState& s) { return s.generator.n_points; }
int records(const AnalysisState& s) { return s.generator.n_records; }

// Soil layers 1 m thick down to `n` m, split at a free height of 5.5 m and
// a water table at 7.5 m: n + 2 pressure layers.
Outcome split_layers(int n) {
  Ground g;
  g.ni = 80;
  g.free_height = 5.5;
  g.dwb = g.dwe = 7.5;
  for (int j = 1; j <= n; ++j) g.layers.push_back({4, double(j)});
  return generate(g, [](const AnalysisState& s) { return s.generator.nsub; });
}

// The generated table the stations are loaded from, taken after the
// generator has run.
Outcome generated_table(const Ground& ground) {
  auto state = testing::pressure_state(ground);
  state->stations.support_count = 1;
  state->stations.top_support_depth = 1.0;
  Units io;
  OutputUnit file;
  return run_step(*state, io,
                  [&] {
                    generate_earth_pressure(*state, io, file);
                    take_generated_table(state->pressure, state->generator, io.report);
                  },
                  [](const AnalysisState& s) { return s.pressure.m; });
}

// The curves of earth pressure option 4: one per station above the
// excavation (SI, h = 0.25 m).
Outcome pressure_curves(double excavation_depth) {
  Ground g;
  g.ni = 400;
  g.layers = {{4, 100}};
  auto state = testing::pressure_state(g);
  state->control.excavation_depth = excavation_depth;
  Units io;
  return run_step(*state, io, [&] { build_pressure_curves(*state, io.report); },
                  [](const AnalysisState& s) { return s.py.n_held; });
}

// ------------------------------------------------------------ p-y generator

// SI, H = 5 m, a 60 m wall; soil layers with the given bottoms, the water
// table at `dwb`.
Outcome py_layers(const std::vector<double>& bottoms, double dwb = 100) {
  auto state = testing::new_state();
  testing::set_soil_problem(*state, 2, 60, 1.0, 5.0, 2.0, 0.5, dwb);
  const SoilValues v = testing::soil_values(18, 20, 30, 0.01, 50);
  for (double bottom : bottoms) testing::add_soil_layer(*state, {1, bottom, v, v});
  Units io;
  return run_step(*state, io, [&] { build_py_layers(*state, io); },
                  [](const AnalysisState& s) { return s.py.n_weight; });
}

// Ten p-y layers 5 m thick below a layer down to H, the water table inside
// the last one: 10 layers, 20 strength points, 50 curves and 22 weight
// points; `extra` more layers below them.
std::vector<double> ten_layers_and(int extra) {
  std::vector<double> bottoms = {5};
  for (int l = 1; l <= 10 + extra; ++l) bottoms.push_back(5 + 5 * l);
  return bottoms;
}

// A generated p-y curve file of `count` curves, `records` of them written:
// held curves of `held_points` points first when `held` > 0.
Outcome read_curve_file(int count, int records, int held = 0, int held_points = 0) {
  auto state = testing::new_state();
  state->control.unit_system = 2;
  state->control.h = 2;
  state->control.ni = 20;
  state->control.n_user_curves = held;
  state->control.earth_pressure_option = 2;
  std::string text = std::to_string(count) + "\n";
  for (int s = 1; s <= held; ++s) {
    text += "5 " + std::to_string(held_points) + "\n";
    for (int j = 1; j <= held_points; ++j) text += std::to_string(j) + " 1.0 0.1\n";
  }
  for (int s = held + 1; s <= records; ++s) {
    text += " 10.0 34\n";
    for (int n = 1; n <= 34; ++n) text += std::to_string(n) + " 1.0 0.1\n";
  }
  Units io;
  InputUnit in;
  in.set_report(&io.report);
  in.set_text(text);
  return run_step(*state, io, [&] { read_generated_file(*state, io, in); },
                  [](const AnalysisState& s) { return s.curves.n; });
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

struct CapacityCase {
  const char* table;
  std::function<Outcome()> run;
  int filled;           // entries of the table when the run goes on
  const char* stop;     // "" when it goes on
};

TEST(TableCapacity, EachGeneratorTableClosesAtItsCapacityAndStopsOnePast) {
  const CapacityCase cases[] = {
      // Pressure layers (21): 19 soil layers and two splits; 20 and two.
      {"pressure layers at 21", [] { return split_layers(19); }, 21, ""},
      {"pressure layers at 22", [] { return split_layers(20); }, 0,
       "     STOP 2 -- MORE THAN 21 PRESSURE LAYERS: THE SOIL LAYERS, SPLIT AT THE FREE HEIGHT "
       "AND AT THE BACKFILL WATER TABLE, NEED MORE THAN THE EARTH PRESSURE GENERATOR HOLDS"},
      // Pressure diagram points (1999): 1 + 100 above H + 20 per metre below.
      {"diagram points at 1999", [] { return generate(sand_to(99.9), points); }, 1999, ""},
      {"diagram points at 2000", [] { return generate(sand_to(99.95), points); }, 0,
       "     ERROR -- NUMBER OF EARTH PRESSURE POINTS IS 2000, MORE THAN THE 1999 THE ENGINE "
       "CAN HOLD"},
      // A water table 10 m above the top: a first layer -10 m thick (no
      // points), then 15 m (300) and the rest. The check once counted the
      // -200 points of the first layer and let 2000 through.
      {"negative water, 1999 points", [] { return generate(sand_to(89.9, -10), points); }, 1999,
       ""},
      {"negative water, 2000 points", [] { return generate(sand_to(89.95, -10), points); }, 0,
       "     ERROR -- NUMBER OF EARTH PRESSURE POINTS IS 2000, MORE THAN THE 1999 THE ENGINE "
       "CAN HOLD"},
      {"water 1e300 above the top: one layer of INT_MAX points",
       [] { return generate(sand_to(50, -1e300), points); }, 0,
       "     ERROR -- NUMBER OF EARTH PRESSURE POINTS IS 1073741824, MORE THAN THE 1999 THE "
       "ENGINE CAN HOLD"},
      {"NaN free height: no layer starts at it",
       [] {
         Ground g = sand_to(50);
         g.free_height = kNaN;
         return generate(g, points);
       },
       0,
       "     STOP 1 -- NO SOIL BELOW THE EXCAVATION FOR THE EARTH PRESSURE: THE SOIL PROFILE "
       "ENDS ABOVE THE FREE HEIGHT OF THE WALL, OR A LAYER OF ZERO THICKNESS CUTS IT SHORT"},
      // Records of the file (2000): an apparent diagram writes the point at
      // the free height twice, one record more than its 1999 points.
      {"apparent diagram records at 2000", [] { return generate(sand_to(99.9, 100, 3), records); },
       2000, ""},
      {"apparent diagram of 2000 points", [] { return generate(sand_to(99.95, 100, 3), records); },
       0,
       "     ERROR -- NUMBER OF EARTH PRESSURE POINTS IS 2000, MORE THAN THE 1999 THE ENGINE "
       "CAN HOLD"},
      // The pressure table taken from the generator (1999), of an apparent
      // diagram too, whose 2000th record is past the points it counts.
      {"generated table at 1999", [] { return generated_table(sand_to(99.9)); }, 1999, ""},
      {"apparent diagram table of 2000 records",
       [] { return generated_table(sand_to(99.9, 100, 3)); }, 1999, ""},
      // Earth pressure curves, into the curve table and the held curves (200).
      {"pressure curves at 200", [] { return pressure_curves(50.0); }, 200, ""},
      {"pressure curves at 201", [] { return pressure_curves(50.25); }, 0,
       "     ERROR -- NUMBER OF EARTH PRESSURE CURVES IS 201, MORE THAN THE 200 THE ENGINE CAN "
       "HOLD"},
      {"pressure curves of a negative excavation depth", [] { return pressure_curves(-50.0); },
       0, ""},
      {"pressure curves of a NaN excavation depth", [] { return pressure_curves(kNaN); }, 0, ""},
      // p-y layers (10), with their weight (22), strength (20) and curve
      // depth (50) tables: full at ten layers.
      {"p-y layers at 10", [] { return py_layers(ten_layers_and(0), 52.5); }, 22, ""},
      {"p-y layers at 11", [] { return py_layers(ten_layers_and(1), 52.5); }, 0,
       "     ERROR -- NUMBER OF SOIL LAYERS BELOW THE DEPTH OF EXCAVATION IS 11, MORE THAN THE "
       "10 THE ENGINE CAN HOLD"},
      // Negative thicknesses: the profile goes below H eleven times.
      {"p-y layers of negative thicknesses",
       [] { return py_layers({6, 7, 8, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6, 2, 6}); }, 0,
       "     ERROR -- NUMBER OF SOIL LAYERS BELOW THE DEPTH OF EXCAVATION IS 11, MORE THAN THE "
       "10 THE ENGINE CAN HOLD"},
      // The curve table from the generated p-y curve file (621: 200 held
      // curves beside a curve at every station of the longest wall).
      {"generated curves at 621", [] { return read_curve_file(621, 621); }, 621, ""},
      {"generated curves at 622", [] { return read_curve_file(622, 622); }, 0,
       "     ERROR -- NUMBER OF CURVES IN THE GENERATED P-Y CURVE FILE IS 622, MORE THAN THE 621 "
       "THE ENGINE CAN HOLD"},
      // The points of a held curve (34).
      {"held curve of 34 points", [] { return read_curve_file(1, 1, 1, 34); }, 1, ""},
      {"held curve of 35 points", [] { return read_curve_file(1, 1, 1, 35); }, 0,
       "     ERROR -- HELD P-Y CURVE 1 HAS 35 POINTS, A CURVE HOLDS AT MOST 34"},
  };
  for (const CapacityCase& c : cases) {
    const Outcome out = c.run();
    EXPECT_EQ(out.stop, c.stop) << c.table;
    if (c.stop[0] == '\0') {
      EXPECT_EQ(out.filled, c.filled) << c.table;
    }
  }
}

// The writers' accessor: inside the table it is the plain index; outside it
// an assertion fails in Debug builds, and a Release build stops the run with
// a stop code instead of writing past the end.
TEST(TableCapacity, TheWritersAccessorNeverPassesTheEnd) {
  List1<int, 21> list;
  list.at(21) = 7;
  EXPECT_EQ(list[21], 7);
  StationArray<int> stations;
  stations.at(kLastStation) = 3;
  stations.at(kFirstStation) = 2;
  EXPECT_EQ(stations[kLastStation], 3);
  EXPECT_EQ(stations[kFirstStation], 2);
#ifndef NDEBUG
  EXPECT_DEATH(list.at(22) = 1, "table index out of range");
  EXPECT_DEATH(list.at(0) = 1, "table index out of range");
  EXPECT_DEATH(stations.at(kLastStation + 1) = 1, "table index out of range");
#else
  try {
    list.at(22) = 1;
    ADD_FAILURE() << "index 22 of a table of 21 was accepted";
  } catch (const StopCode& s) {
    EXPECT_EQ(s.code, 0);
    EXPECT_EQ(s.reason,
              "ENGINE FAULT: TABLE INDEX 22 OUTSIDE 1 TO 21; NOTHING WAS WRITTEN PAST THE TABLE");
  }
  EXPECT_THROW(stations.at(kFirstStation - 1) = 1, StopCode);
#endif
}

}  // namespace
}  // namespace korvel
