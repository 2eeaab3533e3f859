#include "input/control_records.h"

#include <string>

#include "engine/layout.h"
#include "engine/run_stop.h"
#include "engine/stations.h"
#include "engine/unit_labels.h"
#include "engine/warnings.h"
#include "engine/input_counts.h"

namespace korvel {


bool read_title(AnalysisState& state, Units& io) {
  std::string_view line;
  if (!io.input.take_line(line)) return false;
  state.frame.title.assign(line.substr(0, 70));
  state.frame.title_line.assign(line);
  return true;
}

void read_control_record_1(AnalysisState& state, Units& io) {
  Control& c = state.control;
  state.frame.control_record_line = io.input.next_line_number();
  RecordReader(io.input)
      .integer(c.unit_system, "UNIT SYSTEM CODE")
      .integer(c.n_specified, "NUMBER OF SPECIFIED DEFLECTIONS AND SLOPES")
      .integer(c.n_wall_sections, "NUMBER OF WALL SECTIONS")
      .integer(c.n_cross_sections, "NUMBER OF CROSS SECTIONS")
      .integer(c.n_py_factors, "NUMBER OF P-Y MODIFICATION FACTORS")
      .integer(c.earth_pressure_option, "EARTH PRESSURE OPTION")
      .integer(c.py_option, "P-Y CURVE OPTION")
      .integer(c.n_user_curves, "NUMBER OF USER-SPECIFIED P-Y CURVES")
      .integer(c.stage_count, "STAGE COUNT")
      .integer(c.n_ei_sets, "NUMBER OF NONLINEAR EI SETS")
      .integer(c.n_tie_backs, "NUMBER OF TIE BACKS")
      .integer(c.aashto_hinge, "AASHTO HINGE OPTION");
}

void set_problem_units(AnalysisState& state, Units& io) {
  const int code = state.control.unit_system;
  if (code == kEnglishUnits || code == kSiUnits) {
    set_unit_labels(state.labels, code);
    return;
  }
  stop_with_message(io.report, "     ERROR -- UNIT SYSTEM CODE MUST BE 1 (ENGLISH) OR 2 (SI), FOUND " +
                                   std::to_string(code));
}

namespace {

// The count lines of the program control parameters, in their order.
constexpr std::string_view kCountLabels[] = {
    "NO OF POINTS FOR SPECIFIED DEFLECTIONS AND SLOPES  = ",
    "NO OF WALL SECTIONS                                = ",
    "NO OF CROSS SECTIONS                               = ",
    "GENERATE EARTH PRESSURE INTERNALLY                 = ",
    "GENERATE SOIL RESISTANCE (P-Y) CURVES INTERNALLY   = ",
    "NO OF P-Y MODIFICATION FACTORS FOR GEN. P-Y CURVES = ",
    "NO OF USER-SPECIFIED SOIL RESISTANCE (P-Y) CURVES  = ",
    "NO OF TIE BACKS                                    = ",
};

// One count line: its label and the count in two columns, or in three when
// it needs them (the tables hold up to 200 curves and 100 cross sections, p-y
// factors and tie backs), so that no count the engine accepts prints as
// asterisks. A count too large even for three columns is rejected after
// its echo.
void write_count_line(OutputUnit& report, std::string_view label, int count) {
  if (count >= -9 && count <= 99) {
    put<R"L(6X, A53, I2)L">(report, label, count);
  } else {
    put<R"L(6X, A53, I3)L">(report, label, count);
  }
}

// Tie backs load the wall at their stations; a problem without wall
// sections has no wall, so its tie backs would have no stiffness to act on.
void check_tie_backs_have_a_wall(const AnalysisState& state, OutputUnit& report) {
  const Control& c = state.control;
  if (c.n_tie_backs <= 0 || c.n_wall_sections > 0) return;
  stop_at_line(report, state.frame.control_record_line,
               "NUMBER OF TIE BACKS IS " + std::to_string(c.n_tie_backs) +
                   ", BUT TIE BACKS NEED WALL SECTIONS AND THE PROBLEM HAS NONE");
}

}  // namespace

void write_control_parameters(const AnalysisState& state, Units& io) {
  const Control& c = state.control;
  put<R"L(/, /, 6X, "**************************************************", /,
          6X, "*        PROGRAM CONTROL PARAMETERS              *", /,
          6X, "**************************************************", /)L">(io.report);
  const int counts[] = {c.n_specified,
                        c.n_wall_sections,
                        c.n_cross_sections,
                        c.earth_pressure_option >= 2 ? 1 : 0,
                        c.py_option == 2 ? 1 : 0,
                        c.n_py_factors,
                        c.n_user_curves,
                        c.n_tie_backs};
  for (std::size_t i = 0; i < std::size(counts); ++i) {
    write_count_line(io.report, kCountLabels[i], counts[i]);
  }
  if (c.n_tie_backs <= 0) {
    io.report.end_line();
  } else if (c.aashto_hinge == 1) {
    put<R"L(6X, "CONSIDER ZERO MOMENT (AASHTO HINGE MODEL) IN WALL", /,
            6X, "AT TIE BACK LOCATIONS EXCEPT TOP ONE", /)L">(io.report);
  }
  // Counts that no later record checks against its table are checked here,
  // after their echo, so the report shows what was asked for.
  reject_above_capacity(io.report, c.n_wall_sections, kMaxWallSections, "NUMBER OF WALL SECTIONS");
  reject_above_capacity(io.report, c.n_cross_sections, kMaxCrossSections, "NUMBER OF CROSS SECTIONS");
  reject_above_capacity(io.report, c.n_py_factors, kMaxPyFactors, "NUMBER OF P-Y MODIFICATION FACTORS");
  reject_above_capacity(io.report, c.n_ei_sets, kMaxEiSets, "NUMBER OF NONLINEAR EI SETS");
  reject_above_capacity(io.report, c.n_tie_backs, kMaxTieBacks, "NUMBER OF TIE BACKS");
  check_tie_backs_have_a_wall(state, io.report);
}

namespace {

// An iteration needs a limit it can print and a tolerance it can meet (a
// deflection change is never below zero); a single solve uses neither.
void check_iteration_controls(const Control& c, OutputUnit& report, int line) {
  if (c.max_iterations > kMaxIterations) {
    stop_at_line(report, line, "MAXIMUM NUMBER OF ITERATIONS MUST BE 0 TO " +
                                   std::to_string(kMaxIterations) + ", FOUND " +
                                   std::to_string(c.max_iterations));
  }
  if (c.max_iterations > 0 && !(c.tolerance > 0)) {
    stop_at_line(report, line, "DEFLECTION CLOSURE TOLERANCE MUST BE GREATER THAN ZERO, FOUND " +
                                   message_real(c.tolerance));
  }
}

// A curve spacing counts increments: 0 for five curves per p-y layer, k
// for a curve at every k-th station. It shapes generated curves only, so a
// spacing in a problem that generates none is probably meant for another.
void check_curve_spacing(const Control& c, Units& io, int line) {
  if (c.curve_spacing < 0) {
    stop_at_line(io.report, line, "P-Y CURVE SPACING MUST BE 0 (FIVE CURVES PER P-Y LAYER) OR "
                                  "A NUMBER OF INCREMENTS, FOUND " +
                                      std::to_string(c.curve_spacing));
  }
  if (c.curve_spacing > 0 && c.py_option != 2) {
    warn_at_line(io, line, "P-Y CURVE SPACING " + std::to_string(c.curve_spacing) +
                               " IS IGNORED: THIS PROBLEM GENERATES NO P-Y CURVES");
  }
}

// A specified deflection holds the equation of its station; a specified
// slope those of the stations on both sides of it as well. Two records that
// would hold one station would overwrite each other's condition there, and
// the solver takes the records in station order: each record's stations
// must lie below those of the record before it. Returns the last station
// the record holds.
int check_stations_held(const Control& c, const SpecifiedPoint& p, bool slope, int last_held,
                        int line, OutputUnit& report) {
  const int first = slope ? p.station - 1 : p.station;
  const int last = slope ? p.station + 1 : p.station;
  if (first <= last_held) {
    const std::string needs =
        slope ? stations_and_depths(first, last, c) : station_and_depth(first, c);
    stop_at_line(report, line, "SPECIFIED " + std::string(slope ? "SLOPE" : "DEFLECTION") +
                                   " AT " + station_and_depth(p.station, c) + " NEEDS " + needs +
                                   ", BUT THE RECORD BEFORE IT HOLDS STATIONS UP TO " +
                                   station_and_depth(last_held, c));
  }
  return last;
}

// The records come in station order from station -1 down; the fixed
// message, then the record and the stations in depths.
void check_specified_order(const Control& c, const SpecifiedPoint& p, int index, int previous,
                           int line, OutputUnit& report) {
  if (p.station >= previous) return;
  const std::string record = std::string(p.case_code >= 2 ? "SPECIFIED SLOPE " : "SPECIFIED DEFLECTION ") +
                             std::to_string(index) + " AT " + station_and_depth(p.station, c) +
                             " IS ABOVE " + station_and_depth(previous, c);
  stop_stations_not_in_order(report, line,
                             record + (index == 1 ? ", THE HIGHEST STATION A RECORD CAN NAME"
                                                  : " OF THE RECORD BEFORE IT"));
}

}  // namespace

void read_control_record_2(AnalysisState& state, Units& io) {
  Control& c = state.control;
  Control read = c;
  const int line = io.input.next_line_number();
  state.frame.control_record_2_line = line;
  RecordReader(io.input)
      .integer(read.ni, "NUMBER OF INCREMENTS")
      .real(read.h, "INCREMENT LENGTH")
      .real(read.max_deflection, "MAXIMUM ALLOWABLE DEFLECTION")
      .real(read.tolerance, "DEFLECTION CLOSURE TOLERANCE")
      .real(read.excavation_depth, "DEPTH OF EXCAVATION")
      .real(read.wall_width, "WALL WIDTH")
      .real(read.wall_height, "HEIGHT OF WALL")
      .integer(read.max_iterations, "MAXIMUM NUMBER OF ITERATIONS")
      .integer(read.curve_spacing, "P-Y CURVE SPACING")
      .integer(read.reserved2, "RESERVED INTEGER");
  if (read.ni < 1 || read.ni > kMaxIncrements) {
    stop_with_message(io.report, "     ERROR -- NUMBER OF INCREMENTS MUST BE 1 TO " +
                                     std::to_string(kMaxIncrements) + ", FOUND " +
                                     std::to_string(read.ni));
  }
  if (!(read.h > 0)) {
    stop_with_message(io.report, "     ERROR -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, FOUND " +
                                     message_real(read.h));
  }
  c = read;

  const UnitLabels& u = state.labels;
  const bool english = is_english(c);
  put<R"L(/, 6X, "HEIGHT OF WALL                                     = ", F10.3, A3, /,
          6X, "NUMBER OF INCREMENTS                               = ", I10, /,
          6X, "INCREMENT LENGTH                                   = ", F10.3, A3)L">(
      io.report, c.wall_height / inches_per_depth_unit(c),
      english ? u.depth.substr(0, 3) : u.length, c.ni, c.h, u.length);
  if (c.max_iterations < 0) stop_silently();
  if (c.max_iterations > 0) {
    put<R"L(6X, "MAXIMUM ALLOWABLE DEFLECTION                       = ", F10.3, A3, /,
            6X, "DEFLECTION CLOSURE TOLERANCE                       = ", 1P, E10.3, A3, /,
            6X, "MAXIMUM NUMBER OF ITERATIONS                       = ", I10)L">(
        io.report, c.max_deflection, u.length, c.tolerance, u.length, c.max_iterations);
  }
  // The default of five curves per p-y layer echoes nothing, as it always has.
  if (c.curve_spacing != 0) {
    put<R"L(6X, "P-Y CURVE SPACING, INCREMENTS                      = ", I10)L">(io.report,
                                                                               c.curve_spacing);
  }
  check_iteration_controls(c, io.report, line);
  check_curve_spacing(c, io, line);
}

void read_specified_deflections(AnalysisState& state, Units& io) {
  const Control& c = state.control;
  StationModel& st = state.stations;
  st.code.fill(kStationFree);
  const int n = c.n_specified;
  if (n > 0) {
    put<R"L(/, /, 6X, "**************************************************", /,
            6X, "*        SPECIFIED DEFLECTIONS AND SLOPES        *", /,
            6X, "**************************************************", /, /,
            5X, "     STA      CASE       DEFLECTION        SLOPE", /,
            5X, "                            ", A2, "              RAD")L">(
        io.report, state.labels.short_depth.substr(0, 2));
  }
  if (n < 0) stop_silently();
  if (n == 0) {
    put<R"L(/, "                    ")L">(io.report);
    return;
  }
  if (n > kMaxSpecifiedPoints) stop_too_much_data(io.report);

  int previous = -1;
  int last_held = kFirstStation - 1;  // last station the records before hold
  // A slash leaves the values it cuts off as the previous record left them.
  SpecifiedPoint p;
  for (int i = 1; i <= n; ++i) {
    const int line = io.input.next_line_number();
    RecordReader(io.input)
        .integer(p.case_code, "CASE OF SPECIFIED DEFLECTION")
        .integer(p.station, "STATION OF SPECIFIED DEFLECTION")
        .real(p.deflection, "SPECIFIED DEFLECTION")
        .real(p.slope, "SPECIFIED SLOPE");
    p.line = line;
    check_specified_order(c, p, i, previous, line, io.report);
    previous = p.station;
    const bool slope = p.case_code >= 2;
    // A deflection needs a station with an equation (-1..NI+1); a slope also
    // needs the stations on both sides of it to have one.
    const int lowest = slope ? 0 : -1;
    const int highest = slope ? c.ni : c.ni + 1;
    if (p.station < lowest || p.station > highest) {
      stop_at_line(io.report, line,
                   "SPECIFIED " + std::string(slope ? "SLOPE" : "DEFLECTION") + " AT " +
                       station_and_depth(p.station, c) + ", OUTSIDE " +
                       stations_and_depths(lowest, highest, c));
    }
    last_held = check_stations_held(c, p, slope, last_held, line, io.report);
    st.specified[i] = p;
    if (p.case_code <= 1) {
      st.code[p.station] = kDeflectionSpecified;
      put<R"L(10X, I3, 7X, I2, 8X, E10.3, 9X, "NONE")L">(io.report, p.station, p.case_code,
                                                         p.deflection);
    } else if (p.case_code == 2) {
      st.code[p.station - 1] = kBeforeSpecifiedSlope;
      st.code[p.station + 1] = kAfterSpecifiedSlope;
      put<R"L(10X, I3, 7X, I2, 11X, "NONE", 8X, E10.3)L">(io.report, p.station, p.case_code,
                                                          p.slope);
    } else {
      st.code[p.station - 1] = kBeforeSpecifiedSlope;
      st.code[p.station] = kDeflectionAndSlopeSpecified;
      st.code[p.station + 1] = kAfterSpecifiedSlope;
      put<R"L(10X, I3, 7X, I2, 3X, 2(5X, E10.3))L">(io.report, p.station, p.case_code,
                                                    p.deflection, p.slope);
    }
  }
}

}  // namespace korvel
