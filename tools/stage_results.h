// The results of every problem (stage) of a run as the page, the CSV files
// and the summary lines show them: the plot data file's numbers with depths
// in the depth unit of the report (ft or m), and the report's facts beside.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "iteration_file.h"
#include "mobilisation.h"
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

// What the run itself tells of a problem beside its files: its full title,
// its warnings, and for an analysis that failed (did not close or went
// beyond the deflection limit) the station of the largest deflection of its
// last solve (-1: not known), that deflection and the maximum allowable
// deflection (in or m; 0 for an analysis that did not fail).
struct ProblemNotes {
  std::string title;
  std::vector<std::string> warnings;
  int peak_station = -1;
  double peak_deflection = 0, deflection_limit = 0;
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
  // Of a closed analysis: where each curve is worked, and the soil reaction
  // per unit length at every station (lb/in or kN/m).
  std::vector<OperatingPoint> operating;
  std::vector<double> reaction;
  std::optional<double> excavation, water_backfill, water_excavation;  // ft or m
  std::vector<std::string> warnings;  // the report's warnings for the problem, one line each
  std::vector<std::string> checks;  // the checks beside the analysis, in sentences
  std::vector<double> utilisation;  // bending |M| / M capacity per station, when given
  // How the analysis went, filled whatever its outcome.
  double increment = 0;               // H (in or m); 0: not known
  IterationTable history;             // the iteration file's rows
  ProblemNotes notes;
  ProblemFacts facts;                 // what the report says of the problem

  bool has_results() const { return !depth.empty(); }
  const UnitNames& units() const { return unit_names(unit_system); }
};

// Pairs the plot records of each problem with the facts of its report, in
// the order of the problems; a problem the report has but the plot data
// lack (a run that stopped) keeps its facts only. The earth pressure and the
// p-y curves a problem used are kept whatever its outcome; the station
// results and tie backs only when the analysis closed. `tables` are the
// iteration tables, taken in order by the problems whose report gives an
// iteration count (and, when one is left, by a last problem that stopped
// during its iteration); `notes[k]` go with the k-th problem.
std::vector<Stage> build_stages(const PlotData& plot, const std::vector<ProblemFacts>& facts,
                                const std::vector<IterationTable>& tables = {},
                                const std::vector<ProblemNotes>& notes = {});

// The stages build_stages gives, one at a time, from the problems of the
// plot data and of the report as they are read (a problem of each ahead, to
// know the last), the iteration tables as the stages take them, and the
// notes; holding one stage and what one problem of each file takes.
class StageReader {
 public:
  // The next problem of each file into the argument; false after the last.
  using NextPlot = std::function<bool(PlotProblem&)>;
  using NextFacts = std::function<bool(ProblemFacts&)>;
  using NextTable = std::function<bool(IterationTable&)>;

  StageReader(NextPlot plot, NextFacts facts, NextTable tables,
              const std::vector<ProblemNotes>& notes);
  // The next stage into `s`; false after the last.
  bool next(Stage& s);
  // The number of the stage last given, from 0.
  std::size_t index() const { return index_ - 1; }

 private:
  NextPlot next_plot_;
  NextFacts next_facts_;
  NextTable next_table_;
  const std::vector<ProblemNotes>& notes_;
  std::optional<PlotProblem> plot_;    // the next problem of the plot data
  std::optional<ProblemFacts> facts_;  // the next problem of the report
  std::size_t index_ = 0;
};

}  // namespace korvel::pages
