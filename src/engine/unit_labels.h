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

// Fills the labels: code > 0 English, code < 0 SI, code = 0 generic.
void set_unit_labels(UnitLabels& labels, int code);

}  // namespace korvel
