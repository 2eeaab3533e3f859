// What the page takes from the report (STEM.out) beside the plot data: per
// problem its title or stage line, how its run ended, the levels the plot
// data file does not hold (excavation, water tables) and the slope column
// of its station table.
#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace korvel::pages {

// How a problem's analysis ended, as its report tells it.
enum class Outcome {
  closed,              // results written after the iterations
  deflection_exceeded, // the maximum allowable deflection was exceeded
  not_closed,          // the iterations ran out
  input_error,         // the reading stopped before the analysis
  stopped,             // the run ended without its end of analysis
};

// A layer of the soil information table of the earth pressure generator.
struct SoilLayerFacts {
  double top = 0, thickness = 0;  // ft or m
  double strength = 0;            // cohesion or undrained strength, as the table prints it
  double phi = 0;                 // deg
  double weight = 0;              // total unit weight, as the table prints it
};

struct ProblemFacts {
  std::string label;                       // the title or stage line, trimmed
  Outcome outcome = Outcome::input_error;
  int iterations = -1;                     // -1: no iteration count written
  bool generated_curves = false;           // the p-y curves are generated
  double increment = 0;                    // H as echoed (in or m); 0: not echoed
  std::optional<double> excavation;        // depth (ft or m) of the excavation surface
  std::optional<double> water_backfill;    // depth (ft or m) of the backfill water table
  std::optional<double> water_excavation;  // depth (ft or m) of the excavation water table
  std::vector<double> slopes;              // slope (rad) of stations 0..NI of the results
  int exceeding = 0;                       // stations beyond the maximum allowable deflection
  double wall_height = 0;                  // ft or m; 0: not echoed
  std::vector<std::string> errors;         // the input error lines, trimmed
  std::vector<SoilLayerFacts> layers;      // the soil information table
  std::string layer_units;                 // its unit line (strength, weight), as printed
  std::vector<std::string> py_models;      // the soil models of the p-y layers, in order
};

// Reads the facts of every problem of a report, in the order of the problems.
std::vector<ProblemFacts> read_report_facts(std::istream& in);

// Reads the facts of a report problem by problem, as read_report_facts
// gives them, holding only the lines of one problem at a time.
class ReportFactsReader {
 public:
  explicit ReportFactsReader(std::istream& in);
  ~ReportFactsReader();
  ReportFactsReader(const ReportFactsReader&) = delete;
  ReportFactsReader& operator=(const ReportFactsReader&) = delete;

  // The facts of the next problem; false after the last.
  bool next(ProblemFacts& facts);

  // What the lines read so far say of the problems they belong to.
  class FactsLines;

 private:
  std::istream& in_;
  std::string line_;
  std::unique_ptr<FactsLines> lines_;
};

}  // namespace korvel::pages
