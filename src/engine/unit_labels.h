// Unit label fields: the short fixed-width texts that report layouts put
// next to numbers and in column headings.
#pragma once

#include "engine/state.h"

namespace korvel {

// Fixed label pieces, the same in every unit system.
inline constexpr std::string_view kSlash = "/";
inline constexpr std::string_view kDash = "-";
inline constexpr std::string_view kPower = "**";
inline constexpr std::string_view kTwo = "2";
inline constexpr std::string_view kThree = "3";
inline constexpr std::string_view kFour = "4";
inline constexpr std::string_view kRad = "RAD";
inline constexpr std::string_view kBlank2 = "  ";

// The unit system codes of control record 1.
inline constexpr int kEnglishUnits = 1;  // inches and pounds; depths read and shown in feet
inline constexpr int kSiUnits = 2;       // metres and kilonewtons

inline constexpr double kInchesPerFoot = 12.0;
inline constexpr double kMetresPerFoot = 0.3048;

inline bool is_english(const Control& c) { return c.unit_system == kEnglishUnits; }
inline bool is_si(const Control& c) { return c.unit_system == kSiUnits; }

// Length units per depth unit: depths are read and shown in feet in English
// units while lengths are held in inches; in SI both are metres.
inline double inches_per_depth_unit(const Control& c) { return is_english(c) ? kInchesPerFoot : 1.0; }

// Unit weight of water: lb/in^3 (English) or kN/m^3 (SI).
inline double water_unit_weight(int unit_system) { return unit_system == kSiUnits ? 9.81 : 0.036; }
inline double water_unit_weight(const Control& c) { return water_unit_weight(c.unit_system); }

// One foot in the length unit of the problem: in or m.
inline double one_foot(const Control& c) { return is_english(c) ? kInchesPerFoot : kMetresPerFoot; }

// Fills the labels of a unit system code: English, SI, or the generic
// labels for any other code.
void set_unit_labels(UnitLabels& labels, int unit_system);

}  // namespace korvel
