// The one analysis state: every table the engine reads or computes, in fixed
// sizes, grouped by the subsystem that fills it. Every call of the entry
// points runs on one at its defaults (see state_store.h); tests build
// theirs. The defaults are zero bytes but for the few members that
// zero_state_defaults sets: a new default that is not zero goes there too.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/tables.h"

namespace korvel {

// Capacities of the tables. Input counts above them are rejected with a
// report message before anything is stored.
inline constexpr int kMaxIncrements = 409;
inline constexpr int kMaxSpecifiedPoints = 20;
inline constexpr int kMaxWallSections = 20;
inline constexpr int kMaxCrossSections = 100;
inline constexpr int kMaxBars = 100;          // rebars, and strands, per section
inline constexpr int kMaxEiSets = 20;
inline constexpr int kMaxEiSetPoints = 100;
inline constexpr int kMaxTableLevels = 100;
inline constexpr int kMaxTablePoints = 200;
// User-specified p-y curves, and the curves earth pressure option 4 builds
// from the pressures above the excavation: the curves a problem holds
// before any are generated.
inline constexpr int kMaxUserCurves = 200;
inline constexpr int kMaxCurveCount = 400;    // user curve count above this: "TOO MUCH DATA"
inline constexpr int kMaxCurvePoints = 34;
inline constexpr int kMaxLoadRecords = 500;   // stiffness-and-load records
inline constexpr int kMaxRestraints = 500;
inline constexpr int kMaxTieBacks = 100;
inline constexpr int kMaxPyFactors = 100;
inline constexpr int kMaxPressurePoints = 1999;
inline constexpr int kMaxSurcharges = 20;
inline constexpr int kMaxSoilLayers = 20;
inline constexpr int kMaxPressureLayers = 21;  // layers of the earth pressure generator
inline constexpr int kSoilTypeCount = 7;       // soil type codes 1..7
// The soil type codes of a soil layer.
inline constexpr int kSoilSoftClay = 1;
inline constexpr int kSoilStiffClayWithFreeWater = 2;
inline constexpr int kSoilStiffClayWithoutFreeWater = 3;
inline constexpr int kSoilSand = 4;
inline constexpr int kSoilSilt = 5;
inline constexpr int kSoilRock = 6;       // the first of the two rock codes
inline constexpr int kSoilWeakRock = 7;
// The largest maximum number of iterations. 999 keeps every iteration count
// inside the columns it prints in (four in the iteration table, three in
// the results) and bounds what a problem that never closes writes: 999
// lines of the iteration monitoring file, some 80 kB, where an unbounded
// limit let one run write gigabytes. An iteration that has not closed
// after 999 solves is not going to: closure is tested from the third
// solve and an oscillation is relaxed from the 41st.
inline constexpr int kMaxIterations = 999;

// Generated p-y curves. Five per p-y layer by default; a curve spacing of k
// increments puts one at every k-th station below the excavation as well.
// A spacing of 1 fills every station from the excavation surface to the
// generation depth limit (the wall tip plus two increments): at most NI + 3
// stations, of which each boundary between two p-y layers carries two
// curves (the last of the layer above, the first of the layer below).
inline constexpr int kMaxPyLayers = 10;
inline constexpr int kCurvesPerPyLayer = 5;
inline constexpr int kMaxGeneratedCurves = kMaxIncrements + 3 + kMaxPyLayers - 1;  // 421
// The curve table holds the held curves and the generated ones beside them.
inline constexpr int kMaxCurves = kMaxUserCurves + kMaxGeneratedCurves;           // 621
// The soil terms of the spans regrouped by station: a span of the curve
// table gives a term at each of its stations. The spans of a table chain
// downwards, each starting at the station the one before it ended at (a
// span that ends above its start stops the run), and beside the chain a
// table holds only single-curve spans: at most one term per station, one
// more per span where two spans meet, and one per single-curve span.
inline constexpr int kMaxStationTerms = kStationEntries + kMaxCurves;           // 1037

// ---------------------------------------------------------------- run frame

// Names kept for the whole call (read from the run-control file).
inline constexpr std::size_t kPathLength = 255;
struct RunNames {
  FixedText<12> version;       // first 12 characters of line 1, blank-padded
  FixedText<kPathLength> input;  // paths, trailing blanks removed
  FixedText<kPathLength> report;
  FixedText<kPathLength> plot;
  FixedText<kPathLength> iteration;
  FixedText<kPathLength> generated_py;
  FixedText<kPathLength> generated_pressure;
};

// How a problem of the run ended: by the iteration of its analysis (the
// first four), or before its results.
enum class ProblemEnd {
  closed,                     // the iteration closed within the tolerance
  deflection_limit_exceeded,  // a station went beyond the maximum allowable deflection
  not_closed,                 // the maximum number of iterations was reached
  single_solve,               // a maximum of 0 iterations: one solve, no closure test
  input_error,                // a record of the problem could not be accepted
  stopped,                    // a stop code ended the run in this problem
};

struct RunFrame {
  int problem_number = 0;      // 1 for the first problem of a call
  FixedText<80> run_title;     // title of problem 1 (70 characters read)
  FixedText<80> title;         // title of the current problem
  FixedText<240> title_line;   // its whole title line, for the run's outcome (not the report)
  int control_record_line = 0; // input line of the problem's control record 1
  int control_record_2_line = 0;  // input line of its control record 2
  bool analysis_failed = false;
  ProblemEnd analysis_end = ProblemEnd::closed;  // of the last results written
};

// Unit label fields: fixed-width texts whose blanks are significant. Their
// defaults are the generic labels, before a unit system sets them; the
// texts are inline arrays, each at one address in every translation unit,
// so that every default state holds the same bytes.
namespace generic_label {
inline constexpr char kLength[] = "  L";
inline constexpr char kShortLength[] = " L";
inline constexpr char kForce[] = "   F";
inline constexpr char kShortForce[] = "  F";
inline constexpr char kDepth[] = "  L     ";
inline constexpr char kShortDepth[] = " L      ";
}  // namespace generic_label

struct UnitLabels {
  std::string_view length = generic_label::kLength;               // L3
  std::string_view short_length = generic_label::kShortLength;    // L2
  std::string_view force = generic_label::kForce;                 // F4
  std::string_view short_force = generic_label::kShortForce;      // F3
  std::string_view depth = generic_label::kDepth;                 // D8
  std::string_view short_depth = generic_label::kShortDepth;      // D8'
  std::string_view section_length = generic_label::kShortLength;  // S2
  std::string_view section_force = generic_label::kShortForce;    // S3
};

// ------------------------------------------------------- control records

struct Control {
  // Control record 1.
  int unit_system = 0;          // 1 English, 2 SI
  int n_specified = 0;          // specified deflection and slope points
  int n_wall_sections = 0;
  int n_cross_sections = 0;
  int n_py_factors = 0;         // p-y modification factors
  int earth_pressure_option = 0;
  int py_option = 0;
  int n_user_curves = 0;
  int stage_count = 0;
  int n_ei_sets = 0;
  int n_tie_backs = 0;
  int aashto_hinge = 0;
  // Control record 2.
  int ni = 0;                   // number of increments; stations 0..NI
  double h = 0;                 // increment length: in (English) or m (SI)
  double max_deflection = 0;    // maximum allowable deflection: in or m
  double tolerance = 0;         // deflection closure tolerance: in or m
  double excavation_depth = 0;  // depth of excavation: in or m
  double wall_width = 0;        // width of wall per analysis: in or m
  double wall_height = 0;       // height of wall: in or m
  int max_iterations = 0;
  int curve_spacing = 0;        // generated p-y curves at every k-th station below the
                                // excavation (increments); 0: five per p-y layer
  int reserved2 = 0;
};

// One specified deflection and slope record, in input order.
struct SpecifiedPoint {
  int case_code = 0;
  int station = 0;
  double deflection = 0;        // in or m
  double slope = 0;             // radians
  int line = 0;                 // input line the record starts on (0: not read)
};

// ------------------------------------------------------------ the wall

struct WallSection {
  double top = 0;               // depth of its top: ft (English) or m (SI)
  double bottom = 0;            // depth of its bottom: ft or m
  int cross_section = 0;        // index into the cross sections
  int line = 0;                 // input line of its record
};

// One cross section as read; dimensions in in (English) or mm (SI),
// moduli and strengths in lb/in^2 or kN/m^2.
struct CrossSection {
  int elastic_type = 0;         // 0 general .. 6 sheet piling
  int nonlinear = 0;            // 0 elastic, any other value nonlinear
  FixedText<80> name;
  List1<double, 18> tp;         // top property list
  List1<double, 18> bp;         // bottom property list
  int tapered = 0;
  double reserved_top = 0;
  double reserved_bottom = 0;
  int aisc_family = 0;          // 0 W, 1 M, 2 S, 3 HP, 11 HSS, 12 PIPE
  double pipe_thickness = 0;
  int diameter_kind = 0;        // 0: TP(1) is an equivalent diameter
  FixedText<80> aisc_name;
  int nonlinear_type = 0;       // 1..10
  List1<double, 16> nld;        // nonlinear data
  List1<int, 4> sto;            // steel options
  List1<int, 5> rbo;            // rebar options; RBO(5) = number of rebars
  List1<double, 5> rbd;         // rebar data
  int confined = 0;
  List1<int, 6> tro;            // transverse reinforcement options
  List1<double, 4> trd;         // transverse reinforcement data
  List1<std::array<double, 5>, kMaxBars> rebars;
  List1<int, 5> sdo;            // strand options; SDO(5) = number of strands
  List1<double, 5> sdd;         // strand data
  List1<std::array<double, 5>, kMaxBars> strands;
  List1<int, 3> lso;            // list options
  List1<int, 7> hdo;            // hardening options; HDO(4) = EI set index
  List1<double, 4> hdd;         // hardening data
  List1<int, 4> sho;            // strain hardening options
  // Derived stiffness of an elastic section (moment of inertia in in^4,
  // or m^4 in SI after the division; modulus in lb/in^2 or kN/m^2).
  double it = 0, et = 0, ib = 0, eb = 0;
};

// A user-defined nonlinear EI set: moment-curvature points.
struct EiSet {
  double thrust = 0;            // axial thrust: lb or kN
  int n = 0;
  List1<double, kMaxEiSetPoints> moment;     // lb-in or kN-m
  List1<double, kMaxEiSetPoints> curvature;  // rad/in or rad/m
};

// The moment-curvature table of one cross section: level 1 of its table
// group (the only level the analysis uses), or the copy of a user EI set.
struct MomentCurvatureTable {
  int levels = 0;               // number of axial-load levels read
  bool has_table = false;       // EI of this section comes from the table
  double thrust = 0;
  int n = 0;
  List1<double, kMaxTablePoints> moment;
  List1<double, kMaxTablePoints> curvature;
};

struct Wall {
  List1<WallSection, kMaxWallSections> sections;
  List1<CrossSection, kMaxCrossSections> cross_sections;
  List1<EiSet, kMaxEiSets> ei_sets;
  List1<MomentCurvatureTable, kMaxCrossSections> tables;
  // How many leading cross sections (with their tables) and EI sets a
  // problem may have written since the lists were last default: entries
  // past these are default, so a reset need go no further.
  int cross_sections_in_use = 0;
  int ei_sets_in_use = 0;
};

// ------------------------------------------------------- station model

struct Restraint {
  int from = 0, to = 0;
  double s = 0;                 // lateral stiffness: lb/in or kN/m
  double r = 0;                 // rotational stiffness: in-lb/rad or m-kN/rad
};

struct TieBack {
  double depth = 0;             // ft or m
  int station = 0;
  double area = 0;
  double modulus = 0;
  double unbonded_length = 0;   // ft or m
  double angle = 0;             // degrees from horizontal
  double spacing = 0;           // ft or m
  double prestress = 0;         // lb or kN
  double qt = 0;                // horizontal load on its station: lb or kN
  double st = 0;                // spring on its station: lb/in or kN/m
};

struct TorqueEntry {
  int from = 0;
  double v = 0;                 // T/(2H): lb or kN
};

struct PyFactor {
  double depth = 0;
  double p_factor = 0;
  double y_factor = 0;
};

// Station condition codes: what the solver's equation at a station is.
inline constexpr int kStationFree = 1;                  // the beam-column equation
inline constexpr int kDeflectionSpecified = 2;          // w = the specified deflection
inline constexpr int kBeforeSpecifiedSlope = 3;         // station before a specified slope
inline constexpr int kDeflectionAndSlopeSpecified = 4;  // w = the specified deflection
inline constexpr int kAfterSpecifiedSlope = 5;          // station after a specified slope

struct StationModel {
  // Station tables, zero at the start of every problem.
  StationArray<double> ei;      // flexural rigidity: lb-in^2 or kN-m^2
  StationArray<double> q;       // transverse load: lb or kN
  StationArray<double> s;       // transverse spring: lb/in or kN/m
  StationArray<double> t;       // torque: in-lb or m-kN
  StationArray<double> r;       // rotational spring: in-lb/rad or m-kN/rad
  StationArray<double> p;       // axial load: lb or kN
  StationArray<int> code;       // station condition code, kStationFree..kAfterSpecifiedSlope
  List1<SpecifiedPoint, kMaxSpecifiedPoints> specified;
  int n_load_records = 0;
  List1<TorqueEntry, kMaxLoadRecords> torques;
  int n_restraints = 0;
  List1<Restraint, kMaxRestraints> restraints;
  List1<TieBack, kMaxTieBacks> tie_backs;
  int py_combination = 0;
  List1<PyFactor, kMaxPyFactors> py_factors;
  int support_count = 0;
  double top_support_depth = 0;     // in or m
  double bottom_support_depth = 0;  // in or m
};

// ------------------------------------------------- soil-resistance curves

struct Curve {
  int npts = 0;
  int contd = 0;
  int from = 0, to = 0;
  bool generated = false;             // made by a soil model: held at its end values
                                      // beyond its end points (user-specified curves
                                      // continue their end segments)
  double p_multiplier = 0;            // as read (user-specified curves)
  double y_multiplier = 0;
  List1<double, kMaxCurvePoints> y;   // deflection: in or m
  List1<double, kMaxCurvePoints> p;   // soil reaction times H: lb or kN
};

// The tangent of the segment of a curve that ends at its point k.
struct SegmentTangent {
  double g = 0;                 // slope: lb/in or kN/m
  double p0 = 0;                // intercept: lb or kN
  bool flat = false;            // zero width: the segment gives no terms
};

// How a curve goes on beyond one of its end points: the tangent of the
// continuation, and how far beyond the end point it reaches before the
// resistance would change its sign; from there on the curve gives nothing.
struct CurveEnd {
  double y = 0;                 // deflection of the end point: in or m
  SegmentTangent tangent;       // beyond the end point
  double reach = 0;             // distance beyond y where the continuation ends
                                // (infinite when it never does): in or m
};

// The tangents of every segment of the curve table, taken afresh when the
// iteration starts (the table does not change while it runs); nothing reads
// them before that, so a new call need not clear them.
struct CurveTangents {
  // The continuations of a curve before its first point and beyond its
  // last point.
  struct Ends {
    CurveEnd before, after;
    bool plain = false;         // both continue their end segments without end, as
                                // a search that stops at an end segment finds them
  };
  // Per curve: the tangents of its segments (2..npts, the segment ending at
  // that point) and its continuations.
  struct Row {
    List1<SegmentTangent, kMaxCurvePoints> segments;
    Ends ends;
  };
  List1<Row, kMaxCurves> curves;
  // Whether a curve's point deflections never decrease (no NaN among
  // them): the segment that holds a deflection can then be found by
  // walking from any segment, as it is from the one found last.
  List1<bool, kMaxCurves> ordered;
  // The end point of the segment a search starts from: the one found last
  // on an ordered curve, point 2 on any other.
  List1<int, kMaxCurves> search_from;
  // The terms of the spans station by station, for the soil terms of one
  // station at a time: a station's terms in the table order of their spans,
  // the order they are summed in. A term interpolates between the two
  // curves of its span (t = 0 at the first, 1 at the second) and is added
  // with its weight, then with its second weight where it has one (the
  // half taken back at an end of its span).
  struct StationTerm {
    int first = 0, second = 0;  // the span's curves, the same for a single-curve span
    double t = 0;
    double weight = 0;
    double back = 0;            // the second weight; 0: none
  };
  // The terms of a station: station_terms[begin] to station_terms[end - 1].
  struct TermRange {
    int begin = 0, end = 0;
  };
  bool spans_out_of_order = false;  // a span ends at a station above its start
  List1<StationTerm, kMaxStationTerms> station_terms;
  StationArray<TermRange> station_term_range;
  // A station's working load and spring as the soil iteration took them,
  // with the deflections they hold for: at every u with above < u <= up_to
  // each curve of the station's terms is in the segment it was in, and so
  // the terms are the same. Zero bytes hold for no deflection.
  struct Remembered {
    double above = 0, up_to = 0;  // in or m
    double q = 0;                 // lb or kN
    double s = 0;                 // lb/in or kN/m
  };
  // Per station the last two working values taken: an iteration that swings
  // between two deflected shapes finds both.
  StationArray<std::array<Remembered, 2>> remembered;
};

struct CurveTable {
  int n = 0;
  List1<Curve, kMaxCurves> curves;
  CurveTangents tangents;       // of the curves, for the soil terms
};


// ------------------------------------------------------ soil profile

// The six values read at the top and at the bottom of a soil layer.
struct SoilValues {
  double unit_weight = 0;       // total unit weight: lb/in^3 or kN/m^3
  double strength = 0;          // cohesion or undrained shear strength (uniaxial
                                // compressive strength for rock): lb/in^2 or kN/m^2
  double friction_angle = 0;    // degrees
  double e50 = 0;               // strain at half the maximum stress (strain factor
                                // for weak rock)
  double k = 0;                 // modulus of subgrade reaction: lb/in^3 or kN/m^3
                                // (initial rock mass modulus for weak rock)
  double sixth = 0;             // optional active earth coefficient for the earth
                                // pressure; rock quality designation (%) for weak rock
};

struct SoilLayer {
  int type = 0;                 // 1 soft clay, 2 stiff clay with free water, 3 stiff
                                // clay without free water, 4 sand, 5 silt, 6 rock,
                                // 7 weak rock
  double thickness = 0;         // bottom depth less the bottom of the layer above: in or m
  SoilValues top;
  SoilValues bottom;
  int line = 0;                 // input line of its first record (type code, bottom)
};

// One surcharge line of the surcharge list. In SI units the three
// distances are read in mm and held in m.
struct Surcharge {
  int type = 0;                 // 1 point, 2 line, 3 strip (any other: point)
  double magnitude = 0;         // lb or kN; lb/in or kN/m; lb/in^2 or kN/m^2
  double distance = 0;          // horizontal distance from the wall (strip: to its
                                // middle): in or m
  double strip_width = 0;       // in or m
  double vertical_distance = 0; // height of the load level above the wall top: in or m
  double factor = 0;            // surcharge factor
};

// The wall, water, surcharge and soil records: the description of the
// ground that both generators start from. Overwritten only by a problem that
// reads those records.
struct SoilProfile {
  bool read = false;            // the records have been read in this call
  int read_in_problem = 0;      // problem number that read them (0: none)

  // True when problem `problem` of the call read the records.
  bool read_by(int problem) const { return read && read_in_problem == problem; }
  // Wall and water record.
  int wall_record_line = 0;     // input line of the wall and water record
  double free_height = 0;       // HW, excavation surface below the wall top: in or m
  double wa = 0;                // width for earth pressure: in or m
  double wp = 0;                // width for soil resistance: in or m
  double dwb = 0;               // water table at the backfill, below the top: in or m
  double dwe = 0;               // water table at the excavation, below the top: in or m
  double active_factor = 0;     // M, modification factor for active earth pressure
  int drained = 0;              // drained water pressure flag
  double backfill_slope = 0;    // degrees
  // Degrees; sand, silt and the stiff clays take its size, as ground
  // falling away from the wall in front of it.
  double excavation_slope = 0;
  double width = 0;             // current width b: WA, WP below the excavation
  // Single-surcharge record.
  double uniform_pressure = 0;  // q: lb/in^2 or kN/m^2
  double single_distance = 0;   // in or m
  double point_load = 0;        // lb or kN
  double line_load = 0;         // lb/in or kN/m
  double strip_load = 0;        // lb/in^2 or kN/m^2
  double strip_width = 0;       // in or m
  // Surcharge lines.
  int n_surcharges = 0;
  List1<Surcharge, kMaxSurcharges> surcharges;
  // Soil record and layers.
  int n_layers = 0;
  int loading = 1;              // 1 static, 0 cyclic
  double cycles = 0;            // number of cycles
  List1<SoilLayer, kMaxSoilLayers> layers;
};

// ---------------------------------------------------------- p-y generation
// Begin of the p-y generator's working state (driver, property lookups and
// soil models). Depths x of these tables are below the excavation surface;
// a depth D below the top of the wall is H + x.

// Two points per p-y layer, plus the two a water table inside the last
// p-y layer adds.
inline constexpr int kMaxWeightPoints = 2 * kMaxPyLayers + 2;                 // 22
inline constexpr int kMaxStrengthPoints = 2 * kMaxPyLayers;                   // 20
inline constexpr int kHalfCurvePoints = 17;  // points of each half of a generated curve

// One p-y layer: the part of one soil layer below the depth of excavation.
struct PyLayer {
  double top = 0;               // below the excavation surface: in or m
  double bottom = 0;            // in or m
  int type = 0;                 // soil type code of its soil layer
  double k = 0;                 // k of its soil layer (top set): lb/in^3 or kN/m^3
  int first_curve = 0;          // curve range handed to its generator; first_curve = 0:
  int last_curve = 0;           //   the layer has no curves
  double resistance_sum = 0;    // integral of the ultimate resistance over the layer as
                                // its generator built it: lb or kN
  double equivalent_depth = 0;  // equivalent depth of the layer top: in or m
};

struct WeightPoint {
  double depth = 0;             // below the excavation surface: in or m
  double weight = 0;            // effective unit weight: lb/in^3 or kN/m^3
};

struct StrengthPoint {
  double depth = 0;             // below the excavation surface: in or m
  double strength = 0;          // lb/in^2 or kN/m^2
  double friction = 0;          // friction angle: radians (pi taken as 3.1416)
  double e50 = 0;               // strain at half the maximum stress (weak rock: strain factor)
  double k = 0;                 // lb/in^3 or kN/m^3
  double rqd = 0;               // rock quality designation: percent
};

// A curve the generated file carries ahead of the generated ones: a
// user-specified curve, or a curve that earth pressure option 4 built from
// the pressures above the excavation. Points as held: y and p, p per unit
// length of wall (not yet multiplied by H).
struct HeldCurve {
  int station = 0;
  int npts = 0;
  List1<double, kMaxCurvePoints> y;   // in or m
  List1<double, kMaxCurvePoints> p;   // lb/in or kN/m
};

struct PyGeneration {
  int n_layers = 0;
  List1<PyLayer, kMaxPyLayers> layers;
  int n_weight = 0;                              // NG
  List1<WeightPoint, kMaxWeightPoints> weight;
  int n_strength = 0;                            // NS
  List1<StrengthPoint, kMaxStrengthPoints> strength;
  int n_curves = 0;                              // generated curves, in depth order
  List1<double, kMaxGeneratedCurves> curve_depth;  // x of each curve: in or m
  double width_ratio = 1;       // WA/b, at least 1; below 1.1: a continuous wall
  double depth_limit = 0;       // Lmax = NI*h + 2h - H, below the excavation surface: in or m
  double end_offset = 0;        // curve end offset d: 0.1 in or 0.01 m
  int n_held = 0;               // held curves, written first into the generated file
  List1<HeldCurve, kMaxUserCurves> held;
};

// End of the p-y generator's working state.

// ------------------------------------------------------- earth pressure

// The twelve columns of one point of the pressure diagram, 1-based: depth
// (in or m), then pressures (lb/in^2 or kN/m^2; in the pressure table of the
// stations multiplied by the width): 2 total active, 3 active and water,
// 4 surcharge total, 5 passive, 6 at-rest, 7 effective active, 8 water,
// 9 uniform-pressure part, 10 surcharge, 11 apparent diagram, 12 total.
inline constexpr int kPressureColumns = 12;
using PressureColumns = List1<double, kPressureColumns>;

// The pressure table applied to the stations.
struct PressureTable {
  int m = 0;
  List1<double, kMaxPressurePoints> depth;  // from the top of the wall: in or m
  List1<double, kMaxPressurePoints> load;   // per unit length while echoed, then per station
  // Columns of each point: generated tables keep columns 3..12 times the
  // width (lb/in or kN/m); a specified table its pressure in column 3 and
  // the surcharge times WA in column 4.
  List1<PressureColumns, kMaxPressurePoints> columns;
  int plot_rows = 0;                        // rows of the echo, for the plot records
};

// ------------------------------------------------ earth pressure generator
// Working state of the generator, rebuilt for every problem that generates
// earth pressure. Depths in in (English) or m (SI), pressures in lb/in^2 or
// kN/m^2, unit weights in lb/in^3 or kN/m^3, resultants per unit width of
// wall in lb/in or kN/m.

// One pressure layer: a soil layer, or the part of one between the split
// depths (free height and backfill water table).
struct PressureLayer {
  double thk = 0;               // thickness
  double ztop = 0;              // depth of its top below the top of the wall
  double c = 0;                 // cohesion or undrained strength
  double phi = 0;               // friction angle: degrees
  double gam = 0;               // total unit weight
  double optk = 0;              // optional earth coefficient (0 for rock)
  bool drained = false;         // sand, silt and rock; not the clays
  double m = 0;                 // modification factor for active earth pressure
  bool submerged = false;       // top at or below the backfill water table
  double sigv = 0;              // vertical stress at the top (effective, see generator)
  double ka = 0, sqrt_ka = 0;   // active coefficient, as used (optional one if given)
  double ka_rankine = 0;        // active coefficient as computed, for the table
  bool slope_warning = false;   // backfill slope not below the friction angle
  double kp = 0, sqrt_kp = 0;   // passive coefficient
  double k0 = 0;                // at-rest coefficient
  // Resultants of the layer's active and water pressure and their depths.
  double pa1 = 0, pa2 = 0, pa3 = 0, pa4 = 0;
  double z1 = -1000, z2 = -1000, z3 = -1.0E-5;
  double pw1 = 0, pw2 = 0;      // stored negative
  bool water_row = false;       // the layer has a row in the water table
};

// The columns of a record of the generated earth pressure file each take
// this many characters (E10.3).
inline constexpr int kPressureFieldWidth = 10;

struct PressureGenerator {
  double h = 0;                 // free height of the wall
  double dwb = 0, dwe = 0;      // water tables at the backfill and excavation
  double q = 0;                 // uniform surface pressure
  double gamma_w = 0;           // unit weight of water
  int drained_flag = 0;         // drained water pressure flag
  // Single-surcharge values: the last listed surcharge, or the single
  // surcharge record when the list holds none of type 1 to 3.
  double x = 0;                 // horizontal distance
  double point_load = 0, line_load = 0, strip_load = 0, strip_width = 0;
  // Pressure layers and markers.
  int nsub = 0;
  bool overflow = false;        // the split needed more pressure layers than the table
  int excavation_layer = 0;     // top at the free height (0: none)
  int water_table_layer = 0;    // top at the backfill water table (0: none)
  List1<PressureLayer, kMaxPressureLayers> layers;
  // The pressure diagram: point 1 is the surface record.
  int n_points = 0;
  List1<PressureColumns, kMaxPressurePoints> points;
  int npc = 0;                  // record count written at the head of the file
  int n_records = 0;            // records written after the count
  // The first record with a value whose text reads back as no number (a
  // value beyond the exponent's digits, or not finite): its number (0:
  // none) and that text.
  int unreadable_record = 0;
  std::array<char, kPressureFieldWidth> unreadable_text{};
  int unreadable_length = 0;
  int pe = 0;                   // last point of the layers above the excavation
  double p_resultant = 0;       // running resultant of column 2 above the excavation
  double p2_resultant = 0;      // the same of the active pressure
  bool water_section = false;   // the water resultant table is written
  double net_resultant = 0;     // net active resultant above the excavation
};

// --------------------------------------------------------- the solution

// The parts of a station's difference equation that EI, T, R, P and H
// alone set (see the beam solver): the coefficients of w(j-2), w(j-1),
// w(j+1) and w(j+2), the two parts of the coefficient of w(j) on either
// side of the working spring, and the torque part of the right-hand side.
struct EquationParts {
  double a = 0, b = 0, c_ei = 0, c_rp = 0, d = 0, e = 0, f_t = 0;
};

struct Solution {
  StationArray<EquationParts> equations;  // taken when EI last changed
  StationArray<double> w;       // deflection: in or m
  StationArray<double> q_work;  // Q plus soil terms: lb or kN
  StationArray<double> s_work;  // S plus soil terms: lb/in or kN/m
  StationArray<double> a, b, c; // recursion coefficients
  StationArray<double> w1, w2, w3;  // deflection history
  StationArray<double> soil_reaction;  // soil reaction: lb/in or kN/m
  // The deflections the last soil terms were taken at, where the soil
  // reaction is taken once the iteration ends.
  StationArray<double> w_soil_terms;
  int relax_count = 0;
  int relax_divisor = 2;
};

// One station row of the results, kept for the plot data file.
struct ResultRow {
  double x = 0;                 // s*H: in or m (not converted to feet)
  double w = 0, moment = 0, shear = 0, net_force = 0, ei = 0, soil_reaction = 0;
};

// One tie back's results, kept for the plot data file.
struct TieBackResult {
  int station = 0;
  double depth = 0, spacing = 0, area = 0, angle = 0, prestress = 0;  // as input
  double fh = 0;                // horizontal force per station: lb or kN
  double fa = 0;                // force per station along the tie back
  double ft = 0;                // force per tie back
};

// The iteration of a problem that started from the deflections the
// previous problem left, failed, and was run again from zero deflections:
// how that first iteration ended.
struct Restart {
  bool restarted = false;
  ProblemEnd end = ProblemEnd::closed;  // deflection_limit_exceeded or not_closed
  int iterations = 0;                   // its iteration count
  int n_exceeding = 0;                  // its stations beyond the allowable deflection
};

struct Results {
  StationArray<double> slope;     // radians
  StationArray<double> moment;    // in-lb or m-kN
  StationArray<double> shear;     // lb or kN
  StationArray<double> net_force; // lb or kN
  int rows = 0;                   // result rows of the last results written
  List1<ResultRow, kStationEntries> row_data;
  int iterations = 0;
  int n_exceeding = 0;            // stations beyond the allowable deflection
  int n_not_closed = 0;
  Restart restart;                // of the current problem's iteration
  List1<TieBackResult, kMaxTieBacks> tie_backs;
};

// --------------------------------------------------------- the state

struct AnalysisState {
  RunNames names;
  RunFrame frame;
  UnitLabels labels;
  Control control;
  Wall wall;
  StationModel stations;
  CurveTable curves;
  SoilProfile soil;
  PyGeneration py;
  PressureTable pressure;
  PressureGenerator generator;
  Solution solution;
  Results results;
};

}  // namespace korvel
