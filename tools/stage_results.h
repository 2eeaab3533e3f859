// The results of every problem (stage) of a run as the page, the CSV files
// and the summary lines show them: the plot data file's numbers with depths
// in the depth unit of the report (ft or m), and the report's facts beside.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "plot_data.h"
#include "report_facts.h"

namespace korvel::pages {

// The unit names of one unit system.
struct UnitNames {
  const char* depth;        // depths shown: ft or m
  const char* length;       // deflections, curve y: in or m
  const char* force;        // shear, net force, tie back forces
  const char* moment;       // bending moment
  const char* per_length;   // soil reaction, earth pressure, curve p
  const char* rigidity;     // EI
  const char* area;         // tie back area
  double depth_per_length;  // a length in `length` units times this is a depth
};

// The unit names of unit system code 1 (English) or 2 (SI); SI otherwise.
const UnitNames& unit_names(int unit_system);

// One p-y curve at its depth (ft or m); points (y, p) as written.
struct DepthCurve {
  double depth = 0;
  std::vector<std::array<double, 2>> points;
};

struct Stage {
  std::string label;  // the title or stage line of the report
  Outcome outcome = Outcome::input_error;
  int iterations = -1;
  int unit_system = 2;
  // Station results, filled only when the analysis closed.
  std::vector<double> depth, deflection, slope, moment, shear, soil_reaction, net_force, ei;
  std::vector<PressureRow> pressure;  // depth column (0) in ft or m
  std::vector<DepthCurve> curves;
  std::vector<TieBackRow> tie_backs;
  std::optional<double> excavation, water_backfill, water_excavation;  // ft or m
  std::vector<std::string> warnings;  // the report's warnings for the problem, one line each
  std::vector<std::string> checks;  // the checks beside the analysis, in sentences
  std::vector<double> utilisation;  // bending |M| / M capacity per station, when given

  bool has_results() const { return !depth.empty(); }
  const UnitNames& units() const { return unit_names(unit_system); }
};

// Pairs the plot records of each problem with the facts of its report, in
// the order of the problems; a problem the report has but the plot data
// lack (a run that stopped) keeps its facts only.
std::vector<Stage> build_stages(const PlotData& plot, const std::vector<ProblemFacts>& facts);

}  // namespace korvel::pages
