// Builds the state the earth pressure generator starts from and runs the
// generator on memory units, returning the report and the generated file.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/state.h"

namespace korvel::testing {

// One soil layer: type code, bottom depth, unit weight, strength, friction
// angle, optional coefficient (k value 0).
struct GroundLayer {
  int type = 4;
  double bottom = 0;
  double gamma = 18, c = 0, phi = 30, optional = 0;
};

struct Ground {
  int units = 2;                 // 1 English, 2 SI
  int option = 2;                // earth pressure option
  int ni = 40;
  double h_increment = 0.25;     // wall length ni * h_increment
  double free_height = 5;
  double wa = 1, wp = 1;
  double dwb = 100, dwe = 100;
  double m = 1;
  int drained = 0;
  double slope = 0;
  double q = 0;
  std::vector<Surcharge> surcharges;
  std::vector<GroundLayer> layers;
};

// A state with the control values, labels and soil profile of `ground`.
std::unique_ptr<AnalysisState> pressure_state(const Ground& ground);

struct GeneratorRun {
  std::string report;
  std::string file;
  int count = 0;                                 // the record count at the head of the file
  std::vector<std::array<double, 13>> records;   // columns 1..12 of every record
  bool stopped = false;                          // a run stop with a message
};

// Runs the generator (a stop code propagates).
GeneratorRun run_generator(AnalysisState& state);

}  // namespace korvel::testing
