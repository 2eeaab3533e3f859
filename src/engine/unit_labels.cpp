#include "engine/unit_labels.h"

#include <array>

namespace korvel {

namespace {

// One column of label texts per unit system: English, SI, generic.
constexpr std::array<UnitLabels, 3> kLabelSets = {{
    {" IN", "IN", " LBS", "LBS", " FT     ", "FT      ", "IN", "LBS"},
    {"  M", " M", "  KN", " KN", "  M     ", " M      ", "MM", " KN"},
    UnitLabels{},
}};

}  // namespace

void set_unit_labels(UnitLabels& labels, int unit_system) {
  labels = kLabelSets[unit_system == kEnglishUnits ? 0 : (unit_system == kSiUnits ? 1 : 2)];
}

}  // namespace korvel
