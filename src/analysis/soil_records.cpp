#include "analysis/soil_records.h"

#include <string>

#include "engine/depths.h"
#include "analysis/soil_record_checks.h"
#include "engine/unit_labels.h"
#include "engine/run_stop.h"
#include "engine/input_counts.h"
#include "pressure/surcharges.h"

namespace korvel {

namespace {

// The surcharge formulas divide by the free height.
constexpr double kLeastFreeHeight = 1.0E-6;
// An optional earth coefficient at or below this counts as not given.
constexpr double kLeastOptionalCoefficient = 1.0E-7;

// The line the last record read ended on: a record uses up its lines.
int last_line(const Units& io) { return io.input.next_line_number() - 1; }

// The start of a message about the last record read.
std::string error_on_last_line(const Units& io) {
  return "     ERROR -- INPUT LINE " + std::to_string(last_line(io)) + ": ";
}

// A count read on its own record: negative stops the run without a message,
// above `capacity` with one that names the line.
int checked_count(Units& io, int n, int capacity, std::string_view what) {
  if (n < 0) stop_silently();
  if (n > capacity) {
    stop_with_message(io.report, error_on_last_line(io) + capacity_message(n, capacity, what));
  }
  return n;
}

void read_wall_and_water(SoilProfile& soil, Units& io) {
  RecordReader(io.input)
      .real(soil.free_height, "FREE HEIGHT OF WALL")
      .real(soil.wa, "WIDTH FOR EARTH PRESSURE")
      .real(soil.wp, "WIDTH FOR SOIL RESISTANCE")
      .real(soil.dwb, "DEPTH TO THE WATER TABLE AT BACKFILL")
      .real(soil.dwe, "DEPTH TO THE WATER TABLE AT EXCAVATION")
      .real(soil.active_factor, "MODIFICATION FOR ACTIVE EARTH PRESSURE")
      .integer(soil.drained, "DRAINED WATER PRESSURE FLAG")
      .real(soil.backfill_slope, "SLOPE OF THE BACKFILL")
      .real(soil.excavation_slope, "SLOPE OF THE EXCAVATION GROUND");
  soil.width = soil.wa;
}

void read_single_surcharge(SoilProfile& soil, Units& io) {
  RecordReader(io.input)
      .real(soil.uniform_pressure, "UNIFORM SURFACE PRESSURE")
      .real(soil.single_distance, "DISTANCE OF THE SINGLE SURCHARGE")
      .real(soil.point_load, "POINT LOAD")
      .real(soil.line_load, "LINE LOAD")
      .real(soil.strip_load, "STRIP LOAD")
      .real(soil.strip_width, "STRIP WIDTH");
}

// The generated earth pressure file writes each pressure as E10.3, a
// mantissa 0.ddd and a two-digit exponent: it holds sizes from 1E-99 to just
// below 1E+99. A surcharge line whose lateral pressure on the wall leaves
// that range, with the upper end shared by as many lines as the list holds,
// would write a value the file cannot hold (1E+100 writes "0.100+100").
constexpr double kSmallestFilePressure = 1.0E-99;
constexpr double kLargestFilePressure = 1.0E+99 / kMaxSurcharges;

void check_surcharge_pressure(const SoilProfile& soil, const Surcharge& s, int index,
                              const Control& control, Units& io) {
  if (control.earth_pressure_option < 2 || !(soil.free_height >= kLeastFreeHeight)) return;
  const PressureSizes sizes =
      surcharge_pressure_sizes(s, soil.free_height, control.ni * control.h);
  const bool fits = sizes.largest < kLargestFilePressure &&
                    (sizes.smallest == 0 || sizes.smallest >= kSmallestFilePressure);
  if (fits) return;
  // The message's own numbers have two exponent digits too.
  const double outside = sizes.largest < kLargestFilePressure ? sizes.smallest : sizes.largest;
  const std::string size = outside < kSmallestFilePressure
                               ? "LESS THAN " + message_real(kSmallestFilePressure)
                           : outside < 1.0E+99 ? message_real(outside)
                                               : message_real(1.0E+99) + " OR MORE";
  stop_with_message(io.report, error_on_last_line(io) + "SURCHARGE LINE " +
                                   std::to_string(index) + " PUTS A PRESSURE OF " + size +
                                   " ON THE WALL; THE GENERATED EARTH PRESSURE FILE HOLDS "
                                   "SURCHARGE PRESSURES FROM " +
                                   message_real(kSmallestFilePressure) + " TO " +
                                   message_real(kLargestFilePressure) + " IN SIZE");
}

// The surcharge count and lines; in SI units the distances are read in mm.
void read_surcharges(SoilProfile& soil, Units& io, const Control& control) {
  const int unit_system = control.unit_system;
  int n = 0;
  RecordReader(io.input).integer(n, "NUMBER OF SURCHARGE LINES");
  soil.n_surcharges = checked_count(io, n, kMaxSurcharges, "NUMBER OF SURCHARGE LINES");
  const double mm = unit_system == kSiUnits ? 1000.0 : 1.0;
  for (int i = 1; i <= soil.n_surcharges; ++i) {
    Surcharge& s = soil.surcharges.at(i);
    RecordReader(io.input)
        .integer(s.type, "SURCHARGE TYPE CODE")
        .real(s.magnitude, "SURCHARGE MAGNITUDE")
        .real(s.distance, "HORIZONTAL DISTANCE OF SURCHARGE")
        .real(s.strip_width, "WIDTH OF STRIP SURCHARGE")
        .real(s.vertical_distance, "VERTICAL DISTANCE OF SURCHARGE")
        .real(s.factor, "SURCHARGE FACTOR");
    s.distance /= mm;
    s.strip_width /= mm;
    s.vertical_distance /= mm;
    check_surcharge_pressure(soil, s, i, control, io);
  }
}

void read_layer_values(SoilValues& v, Units& io, std::string_view what) {
  RecordReader(io.input)
      .real(v.unit_weight, what)
      .real(v.strength, what)
      .real(v.friction_angle, what)
      .real(v.e50, what)
      .real(v.k, what)
      .real(v.sixth, what);
}

// Earth pressure option 5 takes Ka from the optional earth coefficients of
// every layer the pressure diagram reaches (those whose top lies above the
// wall tip); a layer without one, or a rock layer (which has none), would
// carry no active pressure at all.
void check_option_5_coefficient(const SoilLayer& layer, const std::string& name, Units& io) {
  if (layer.type < kSoilRock && layer.top.sixth > kLeastOptionalCoefficient) return;
  stop_with_message(io.report, error_on_last_line(io) +
                                   "EARTH PRESSURE OPTION 5 NEEDS THE OPTIONAL EARTH COEFFICIENT "
                                   "OF " + name + " (SIXTH VALUE AT ITS TOP, ABOVE " +
                                   message_real(kLeastOptionalCoefficient) +
                                   "; ROCK HAS NONE), FOUND " + message_real(layer.top.sixth) +
                                   " FOR SOIL TYPE " + std::to_string(layer.type));
}

// One set of a layer's values, checked as soon as it is read.
void read_layer_set(SoilValues& v, LayerSet at, bool strength_needed, Units& io) {
  at.line = io.input.next_line_number();
  read_layer_values(v, io,
                    at.top ? "SOIL VALUES AT THE LAYER TOP" : "SOIL VALUES AT THE LAYER BOTTOM");
  check_layer_set(v, at, strength_needed, io.report);
}

// Layer L: its soil type code and bottom depth, then its top and bottom
// sets. `above` is the bottom of the layer above (0 for the first layer).
// Returns the bottom depth.
double read_layer(SoilLayer& layer, int index, double above, Units& io,
                  const AnalysisState& state) {
  const Control& control = state.control;
  double bottom = 0;
  layer.line = io.input.next_line_number();
  RecordReader(io.input)
      .integer(layer.type, "SOIL TYPE CODE")
      .real(bottom, "DEPTH OF THE LAYER BOTTOM");
  const std::string name = "SOIL LAYER " + std::to_string(index);
  if (layer.type < 1 || layer.type > kSoilTypeCount) {
    stop_with_message(io.report, error_on_last_line(io) + "SOIL TYPE CODE OF " + name +
                                     " MUST BE 1 TO " + std::to_string(kSoilTypeCount) +
                                     ", FOUND " + std::to_string(layer.type));
  }
  if (!(bottom > above)) {
    stop_with_message(io.report, error_on_last_line(io) + "BOTTOM OF " + name + " (" +
                                     message_real(bottom) + ") MUST BE DEEPER THAN " +
                                     message_real(above));
  }
  layer.thickness = bottom - above;
  // Generated curves of a layer use both sets.
  const bool strength_needed =
      curves_need_strength(control, state.soil, layer.type, above, bottom);
  read_layer_set(layer.top, {index, layer.type, true, 0}, strength_needed, io);
  const double tip = control.ni * control.h;
  if (control.earth_pressure_option == 5 && above < tip && !same_depth(above, tip)) {
    check_option_5_coefficient(layer, name, io);
  }
  read_layer_set(layer.bottom, {index, layer.type, false, 0}, strength_needed, io);
  return bottom;
}

// The soil record and the layers; the profile must reach the wall tip where
// the generators need soil.
void read_soil_layers(AnalysisState& state, Units& io) {
  SoilProfile& soil = state.soil;
  int line = io.input.next_line_number();
  int n = 0;
  RecordReader(io.input)
      .integer(n, "NUMBER OF SOIL LAYERS")
      .integer(soil.loading, "LOADING FLAG")
      .real(soil.cycles, "NUMBER OF CYCLES");
  soil.n_layers = checked_count(io, n, kMaxSoilLayers, "NUMBER OF SOIL LAYERS");
  double bottom = 0;
  for (int i = 1; i <= soil.n_layers; ++i) {
    line = io.input.next_line_number();
    bottom = read_layer(soil.layers.at(i), i, bottom, io, state);
  }
  check_profile_reaches_tip(state.control, soil, bottom, line, io.report);
}

}  // namespace

bool soil_records_needed(const Control& control) {
  return control.earth_pressure_option >= 2 || control.py_option == 2;
}

void read_soil_records(AnalysisState& state, Units& io) {
  SoilProfile& soil = state.soil;
  // Nothing of an earlier problem stays: a rejected group leaves no profile.
  soil = SoilProfile{};
  read_wall_and_water(soil, io);
  const int wall_line = last_line(io);
  soil.wall_record_line = wall_line;
  check_wall_and_water(soil, io.report, wall_line);
  read_single_surcharge(soil, io);
  read_surcharges(soil, io, state.control);
  if (soil.n_surcharges > 0 && soil.free_height < kLeastFreeHeight) {
    stop_with_message(io.report, "     ERROR -- INPUT LINE " + std::to_string(wall_line) +
                                     ": FREE HEIGHT OF WALL IS " + message_real(soil.free_height) +
                                     "; SURCHARGE LINES NEED A FREE HEIGHT OF AT LEAST " +
                                     message_real(kLeastFreeHeight));
  }
  read_soil_layers(state, io);
  soil.read = true;
  soil.read_in_problem = state.frame.problem_number;
}

}  // namespace korvel
