/*
 * Describes each record of the named input as a list of fields, each with a key, a type, a unit, a
 * range, a required flag, its named choices, what a count counts with its capacity, and a doc
 * line. The field lists are constexpr arrays built with the small helpers below. grammar() returns
 * every record under its name, in the order listed, and check_grammar() returns the two check
 * records. unit_names and classic_scale give a unit's names and scale under each unit system, and
 * choice_name turns a choice code back into its name.
 */
#include "record_grammar.h"

#include <array>

namespace korvel::named {

namespace {

using T = Type;
using U = Unit;

// Named values of the choices; a code without a name is written as its
// number.
constexpr std::array kUnitSystems{Choice{1, "english"}, Choice{2, "si"}};
// Codes run 0 to 5 with no gap, so every earth pressure code from 0 to 5 has a name.
constexpr std::array kEarthPressure{Choice{0, "none"},      Choice{1, "table"},
                                    Choice{2, "generated"}, Choice{3, "apparent"},
                                    Choice{4, "pressure curves"}, Choice{5, "apparent from k"}};
// There is no code 1 here, so choice_name(kPyCurves, 1) finds nothing and returns an empty view.
constexpr std::array kPyCurves{Choice{0, "user"}, Choice{2, "generated"}, Choice{3, "none"}};
constexpr std::array kSpecifiedCase{Choice{1, "deflection"}, Choice{2, "slope"}, Choice{3, "both"}};
constexpr std::array kSectionType{Choice{0, "general"},   Choice{1, "circular pipe"},
                                  Choice{2, "rectangular pipe"}, Choice{3, "I section"},
                                  Choice{4, "H section"}, Choice{5, "AISC"},
                                  Choice{6, "sheet piling"}};
constexpr std::array kRangeCode{Choice{1, "constant"}, Choice{2, "linear"}};
constexpr std::array kSurchargeType{Choice{1, "point"}, Choice{2, "line"}, Choice{3, "strip"}};
// The codes run against the order of the names: 0 is cyclic and 1 is static.
constexpr std::array kLoading{Choice{0, "cyclic"}, Choice{1, "static"}};
constexpr std::array kSoilModel{Choice{1, "soft clay"}, Choice{2, "stiff clay with free water"},
                                Choice{3, "stiff clay without free water"}, Choice{4, "sand"},
                                Choice{5, "silt"}, Choice{6, "rock"}, Choice{7, "weak rock"}};

// A reserved field has an empty key and default values for every member past its type.
constexpr Field reserved() { return {"", T::reserved}; }
// The braces fill the Field members in declaration order, so each helper sets all of them up to
// the doc. A real field starts with the range kAny and is not required unless ranged() changes
// that.
constexpr Field real(std::string_view key, Unit unit = U::none, std::string_view doc = {}) {
  return {key, T::real, unit, kAny, false, {}, {}, 0, doc};
}
constexpr Field integer(std::string_view key, std::string_view doc = {}) {
  return {key, T::integer, U::none, kAny, false, {}, {}, 0, doc};
}
// choice takes the required flag itself. The choices are held as a span, so the array it views
// must outlive the field; the namespace-scope constexpr arrays above do.
constexpr Field choice(std::string_view key, std::span<const Choice> choices, bool required,
                       std::string_view doc) {
  return {key, T::choice, U::none, kAny, required, choices, {}, 0, doc};
}
// A count has no key of its own. `counts` names what it counts and `capacity` is that table's
// size: count("curve", kCurves) carries 200.
constexpr Field count(std::string_view counts, int capacity) {
  return {"", T::count, U::none, kAny, false, {}, counts, capacity, {}};
}
// ranged works on a copy and replaces the required flag as well as the range. A field that was
// already required must pass true again, or it comes back optional.
constexpr Field ranged(Field f, Range r, bool required = false) {
  f.range = r;
  f.required = required;
  return f;
}

// Capacities of the engine's tables (a test compares them with the engine's).
constexpr int kIncrements = 409, kSpecified = 20, kWallSections = 20, kCrossSections = 100,
              kBars = 100, kEiSets = 20, kEiSetPoints = 100, kTableLevels = 100,
              kTablePoints = 200, kCurves = 200, kCurvePoints = 34, kLoads = 500,
              kRestraints = 500, kTieBacks = 100, kPyFactors = 100, kPressurePoints = 1999,
              kSurcharges = 20, kSoilLayers = 20, kIterations = 999;

// The "units" choice is made required twice: once in choice() and again in ranged(). Without the
// second true, ranged() would reset the flag to false. The range between(1, 2) matches the two
// named unit systems.
constexpr std::array kControl1{
    ranged(choice("units", kUnitSystems, true, "unit system of the problem"), between(1, 2), true),
    count("specified", kSpecified),
    count("wall.section", kWallSections),
    count("wall.cross_section", kCrossSections),
    count("py_factors.point", kPyFactors),
    choice("earth_pressure", kEarthPressure, false, "earth pressure option"),
    choice("py_curves", kPyCurves, false, "p-y curve option"),
    count("curve", kCurves),
    integer("stages", "stage count: more than 1 makes the problems construction stages"),
    count("wall.ei_set", kEiSets),
    count("tie_back", kTieBacks),
    integer("hinge", "1: no moment at every tie back but the top one"),
};
// The increment count must lie within between(1, kIncrements), so 1 up to 409. max_iterations
// takes between(0, kIterations), so 0 up to 999.
constexpr std::array kControl2{
    ranged(integer("increments", "number of increments NI"), between(1, kIncrements), true),
    ranged(real("increment_length", U::depth_inches), above(0), true),
    real("max_deflection", U::length, "maximum allowable deflection"),
    real("tolerance", U::length, "deflection closure tolerance"),
    real("excavation_depth", U::depth_inches, "depth of excavation below the top of the wall"),
    real("wall_width", U::length, "wall width one analysis represents"),
    real("wall_height", U::depth_inches, "wall height (echoed only)"),
    ranged(integer("max_iterations", "0: one solve, no iteration"), between(0, kIterations)),
    ranged(integer("curve_spacing", "generated p-y curves: 0 five per p-y layer, k one at every "
                                    "k-th station"),
           at_least(0)),
    reserved(),
};
// The station is run through ranged with kAny only to make it required; its range stays as
// integer() set it.
constexpr std::array kSpecified_{
    choice("case", kSpecifiedCase, true, "what the point specifies"),
    ranged(integer("station"), kAny, true),
    real("deflection", U::length),
    real("slope", U::radians),
};
// A wall section ties a top and bottom depth to a cross section number, and that number must be at
// least 1.
constexpr std::array kWallSection{
    real("top", U::depth),
    real("bottom", U::depth),
    ranged(integer("cross_section", "number of its cross section"), at_least(1), true),
};
// The first two values are reserved, so the type and the nonlinear flag are the third and fourth
// values of the record.
constexpr std::array kCrossSectionKind{
    reserved(), reserved(),
    choice("type", kSectionType, false, "section type"),
    integer("nonlinear", "0 elastic; otherwise EI from a moment-curvature table"),
};
// A text field spelled out in full: no helper builds a required text field, and the members after
// `required` take their defaults.
constexpr std::array kSectionName{Field{"name", T::text, U::none, kAny, true}};
// Eight section dimensions, all in the section unit.
constexpr std::array kProperties1{
    real("equivalent_diameter", U::section), real("internal_diameter", U::section),
    real("width", U::section),   real("depth", U::section),
    real("internal_width", U::section), real("internal_depth", U::section),
    real("flange_thickness", U::section), real("web_thickness", U::section),
};
// The bottom set of a tapered section is this record without its last
// value, the tapered flag.
constexpr std::array kProperties2{
    real("p9"),  real("p10"), real("p11"), ranged(real("inertia", U::inertia), above(0), true),
    real("p13"),
    real("p14"), real("p15"), real("p16"), ranged(real("modulus", U::stress), above(0), true),
    real("p18"), real("extra"), integer("tapered", "above 0: a bottom set follows")};
// Reserved fields keep their places so that the named fields stay at the positions they hold in
// the record.
constexpr std::array kAisc{integer("aisc_family"), reserved(),
                           real("pipe_thickness", U::section), integer("diameter_kind"),
                           reserved()};
constexpr std::array kAiscName{Field{"aisc_name", T::text}};
// Nine fields: the equivalent diameter, then stiffness values whose keys match those of the
// section properties.
constexpr std::array kNonlinear1{real("equivalent_diameter", U::section), real("extra"),
                                 real("p10"), real("p11"), real("inertia", U::inertia),
                                 real("p14"), real("p15"), real("p16"),
                                 real("modulus", U::stress)};
constexpr std::array kNonlinear2{integer("type"), real("d1"), real("d2"), real("d3"),
                                 real("d4"), real("d5"), real("d6"), real("d7"), real("d8"),
                                 real("d9"), real("d10")};
constexpr std::array kNonlinear3{real("d11"), real("d12"), real("d13"), real("d14"),
                                 real("d15"), real("d16"), integer("steel1"),
                                 integer("steel2"), integer("steel3"), integer("steel4")};
// A count sits in the middle of the record, at the fifth value, with the options before it and the
// rebar values after it.
constexpr std::array kRebarOptions{integer("rebar_option1"), integer("rebar_option2"),
                                   integer("rebar_option3"), integer("rebar_option4"),
                                   count("rebar", kBars),  real("rebar1"), real("rebar2"),
                                   real("rebar3"), real("rebar4"), real("rebar5"),
                                   integer("confined")};
constexpr std::array kTransverse{integer("transverse_option1"), integer("transverse_option2"),
                                 integer("transverse_option3"), integer("transverse_option4"),
                                 integer("transverse_option5"), integer("transverse_option6"),
                                 real("transverse1"), real("transverse2"), real("transverse3"),
                                 real("transverse4")};
constexpr std::array kBar{real("v1"), real("v2"), real("v3"), real("v4"), real("v5")};
// The record ends on two reserved values, which gives it twelve fields in all.
constexpr std::array kStrandOptions{integer("strand_option1"), integer("strand_option2"),
                                    integer("strand_option3"), integer("strand_option4"),
                                    count("strand", kBars),   real("strand1"), real("strand2"),
                                    real("strand3"), real("strand4"), real("strand5"),
                                    reserved(), reserved()};
// The list length must be between 0 and 1000. The strain list length below has the same bound.
constexpr std::array kListOptions{ranged(integer("list_length"), between(0, 1000)),
                                  integer("list_option2"), integer("list_option3"), reserved(),
                                  reserved()};
constexpr std::array kReservedValue{reserved()};
constexpr std::array kHardening{integer("hardening_option1"), integer("hardening_option2"),
                                integer("hardening_option3"), integer("ei_set"),
                                integer("hardening_option5"), integer("hardening_option6"),
                                integer("hardening_option7"), real("hardening1"),
                                real("hardening2"), real("hardening3"), real("hardening4")};
constexpr std::array kStrainHardening{integer("strain_option1"), integer("strain_option2"),
                                      ranged(integer("strain_list_length"), between(0, 1000)),
                                      integer("strain_option4"), reserved(), reserved()};
// A single thrust value heads each nonlinear EI set.
constexpr std::array kEiThrust{real("thrust", U::force)};
// The first value is reserved, and the second is the point count, which is capped at kEiSetPoints
// (100).
constexpr std::array kEiPointsCount{reserved(), count("point", kEiSetPoints)};
constexpr std::array kTablePointsCount{reserved(), count("point", kTablePoints)};
constexpr std::array kMomentPoint{real("moment", U::moment), real("curvature", U::curvature)};
constexpr std::array kLevelsCount{reserved(), count("level", kTableLevels)};
constexpr std::array kLevelThrust{real("thrust", U::force), reserved()};
constexpr std::array kLoadCount{count("load", kLoads)};
// Here the range code comes first, while in the restraint record it comes third. Each record keeps
// its own field order.
constexpr std::array kLoad{choice("code", kRangeCode, true, "constant over the range, or linear to the next record"),
                           integer("from"), integer("to"), real("load", U::force),
                           real("torque", U::moment), real("axial", U::force)};
constexpr std::array kRestraintCount{count("restraint", kRestraints)};
constexpr std::array kRestraint{integer("from"), integer("to"),
                                choice("code", kRangeCode, true, "constant over the range, or linear to the next record"),
                                real("lateral", U::line_load),
                                real("rotational", U::rotation_spring)};
// The angle range is spelled out in full with the bounds -90 and 90. The unbonded length and
// spacing must be above 0 and are required.
constexpr std::array kTieBack{real("depth", U::depth),
                              real("area", U::area),
                              real("modulus", U::stress),
                              ranged(real("unbonded_length", U::depth), above(0), true),
                              ranged(real("angle", U::angle, "below the horizontal"),
                                     {true, -90, true, true, 90, true}),
                              ranged(real("spacing", U::depth), above(0), true),
                              real("prestress", U::force)};
constexpr std::array kPyCombination{integer("combination", "1: the factors multiply the group reduction")};
constexpr std::array kPyFactor{real("depth", U::depth_inches), real("p_factor"), real("y_factor")};
// Both water depths may not be negative. The excavation slope uses the same full range as the tie
// back angle, while the backfill slope has no range.
constexpr std::array kWallAndWater{
    ranged(real("free_height", U::depth_inches, "the excavation surface below the top of the wall"),
           at_least(0), true),
    real("width_for_pressure", U::length, "WA"),
    real("width_for_resistance", U::length, "WP"),
    ranged(real("water_backfill", U::depth_inches, "water table behind the wall"), at_least(0)),
    ranged(real("water_excavation", U::depth_inches, "water table in front of the wall"), at_least(0)),
    real("active_factor", U::none, "modification factor M of the active pressure"),
    integer("drained", "1: the backfill water acts in sand, silt and rock"),
    real("backfill_slope", U::angle),
    ranged(real("excavation_slope", U::angle), {true, -90, true, true, 90, true}),
};
constexpr std::array kSurcharge{real("uniform", U::stress), real("distance", U::depth_inches),
                                real("point", U::force),    real("line", U::line_load),
                                real("strip", U::stress),   real("strip_width", U::depth_inches)};
constexpr std::array kSurchargeCount{count("surcharge_line", kSurcharges)};
// The magnitude has no unit because its unit depends on the type. Its doc text gives the unit for
// each type in each system.
constexpr std::array kSurchargeLine{choice("type", kSurchargeType, true, "kind of load"),
                                    real("magnitude", U::none, "lb, lb/in or lb/in^2 | kN, kN/m or kN/m^2 by type"),
                                    real("distance", U::line_distance),
                                    real("width", U::line_distance),
                                    real("vertical", U::line_distance),
                                    real("factor")};
// The layer count comes first, then the loading choice, then the number of cycles.
constexpr std::array kSoil{count("layer", kSoilLayers),
                           choice("loading", kLoading, false, "static or cyclic loading"),
                           real("cycles")};
constexpr std::array kLayer{choice("model", kSoilModel, true, "soil model"),
                            ranged(real("bottom", U::depth_inches, "depth of the layer bottom"),
                                   kAny, true)};
// The friction angle range has the bounds 0 and 90 and differs from the angle ranges above only in
// its third flag.
constexpr std::array kLayerValues{
    ranged(real("unit_weight", U::unit_weight), above(0), true),
    ranged(real("strength", U::stress, "undrained shear strength, or compressive strength of rock"),
           at_least(0)),
    ranged(real("friction_angle", U::angle), {true, 0, false, true, 90, true}),
    real("e50", U::none, "strain at half the peak stress (weak rock: its strain factor)"),
    real("k", U::unit_weight, "subgrade modulus (weak rock: initial modulus)"),
    real("earth_coefficient", U::none, "optional active coefficient (weak rock: RQD)"),
};
constexpr std::array kPressureCount{count("pressure", kPressurePoints)};
constexpr std::array kPressurePoint{real("depth", U::depth_inches), real("load", U::line_load)};
// A curve record holds a required station and a point count capped at kCurvePoints (34), followed
// by two multipliers.
constexpr std::array kCurve{ranged(integer("station"), kAny, true),
                            count("point", kCurvePoints), real("p_multiplier"),
                            real("y_multiplier")};
constexpr std::array kCurvePoint{real("y", U::length), real("p", U::line_load)};
// A check field is optional but must be above 0 when given, since ranged() is called without a
// required flag.
constexpr std::array kRunChecks{
    ranged(real("passive_factor", U::none,
                "factor on the passive pressure the required embedment of the embedment check "
                "is for (1.5 when left out)"),
           above(0))};
constexpr std::array kSectionChecks{
    ranged(real("moment_capacity", U::moment, "moment capacity of the section check"), above(0)),
    ranged(real("section_modulus", U::section_modulus,
                "elastic section modulus: with yield_stress, the moment capacity of the section "
                "check"),
           above(0)),
    ranged(real("yield_stress", U::stress, "yield stress: with section_modulus, the moment "
                                           "capacity of the section check"),
           above(0))};
// One integer closes each problem.
constexpr std::array kContinuation{integer("continuation", "0 or the stage count ends the run; 9 a long-term analysis follows")};

}  // namespace

// The return gives the English name first and the SI name second. depth, depth_inches and
// line_distance all give ft and m, and it is classic_scale that tells them apart.
UnitNames unit_names(Unit unit) {
  switch (unit) {
    case U::none: return {"", ""};
    case U::length: return {"in", "m"};
    case U::depth: return {"ft", "m"};
    case U::depth_inches: return {"ft", "m"};
    case U::section: return {"in", "mm"};
    case U::inertia: return {"in^4", "mm^4"};
    case U::area: return {"in^2", "m^2"};
    case U::stress: return {"lb/in^2", "kN/m^2"};
    case U::force: return {"lb", "kN"};
    case U::line_load: return {"lb/in", "kN/m"};
    case U::unit_weight: return {"lb/in^3", "kN/m^3"};
    case U::moment: return {"lb-in", "kN-m"};
    case U::rotation_spring: return {"lb-in/rad", "kN-m/rad"};
    case U::curvature: return {"rad/in", "rad/m"};
    case U::section_modulus: return {"in^3", "mm^3"};
    case U::line_distance: return {"ft", "m"};
    case U::angle: return {"deg", "deg"};
    case U::radians: return {"rad", "rad"};
  }
  // Reached only for a value that no case names.
  return {"", ""};
}

// Returns a default Scale except in three cases. depth_inches under any system other than kSi
// gives {12, 0}. line_distance gives {1, 3} under kSi and {12, 0} otherwise. Every other unit, and
// depth_inches under kSi, gives the default.
Scale classic_scale(Unit unit, int units) {
  if (unit == U::depth_inches && units != kSi) return {12, 0};
  if (unit == U::line_distance) return units == kSi ? Scale{1, 3} : Scale{12, 0};
  return {};
}

const Grammar& grammar() {
  // Built once on the first call, a function-local static being initialized once even across
  // threads. It lives for the rest of the program, so the reference returned stays valid. Names
  // repeat: "section properties" appears three times and "reserved value" twice, so a name alone
  // does not identify an entry. The third "section properties" entry views eleven of
  // kProperties2's twelve fields.
  static const Grammar g{
      {"control record 1", kControl1},
      {"control record 2", kControl2},
      {"specified deflection or slope", kSpecified_},
      {"wall section", kWallSection},
      {"cross section", kCrossSectionKind},
      {"section name", kSectionName},
      {"section properties", kProperties1},
      {"section properties", kProperties2},
      {"section properties", std::span(kProperties2).first(kProperties2.size() - 1)},
      {"AISC record", kAisc},
      {"AISC name", kAiscName},
      {"nonlinear section", kNonlinear1},
      {"nonlinear data", kNonlinear2},
      {"nonlinear data", kNonlinear3},
      {"rebar options", kRebarOptions},
      {"transverse reinforcement", kTransverse},
      {"bar", kBar},
      {"strand options", kStrandOptions},
      {"list options", kListOptions},
      {"reserved value", kReservedValue},
      {"hardening options", kHardening},
      {"strain hardening options", kStrainHardening},
      {"reserved value", kReservedValue},
      {"nonlinear EI set", kEiThrust},
      {"EI set points", kEiPointsCount},
      {"moment-curvature points", kTablePointsCount},
      {"moment-curvature point", kMomentPoint},
      {"moment-curvature levels", kLevelsCount},
      {"moment-curvature level", kLevelThrust},
      {"stiffness and load records", kLoadCount},
      {"stiffness and load record", kLoad},
      {"restraint records", kRestraintCount},
      {"restraint record", kRestraint},
      {"tie back", kTieBack},
      {"p-y modification factors", kPyCombination},
      {"p-y modification factor", kPyFactor},
      {"wall and water", kWallAndWater},
      {"single surcharge", kSurcharge},
      {"surcharge lines", kSurchargeCount},
      {"surcharge line", kSurchargeLine},
      {"soil", kSoil},
      {"soil layer", kLayer},
      {"soil values", kLayerValues},
      {"earth pressure table", kPressureCount},
      {"earth pressure point", kPressurePoint},
      {"p-y curve", kCurve},
      {"p-y curve point", kCurvePoint},
      {"continuation", kContinuation},
  };
  return g;
}

const CheckKeys& check_grammar() {
  // Built once like grammar(). The run checks come first, then the section checks.
  static const CheckKeys keys{{"checks", kRunChecks}, {"section checks", kSectionChecks}};
  return keys;
}

// Scans in order and returns the name of the first choice with this code. When no choice has the
// code, it returns an empty view, and an empty span gives the same result.
std::string_view choice_name(std::span<const Choice> choices, int code) {
  for (const Choice& c : choices) {
    if (c.code == code) return c.name;
  }
  return {};
}

}  // namespace korvel::named
