#include "engine/unit_labels.h"

#include <array>

namespace korvel {

namespace {

// One column of label texts per unit system: English, SI, generic.
constexpr std::array<UnitLabels, 3> kLabelSets = {{
    {" IN", "IN", " LBS", "LBS", " FT     ", "FT      ", "IN", "LBS"},
    {"  M", " M", "  KN", " KN", "  M     ", " M      ", "MM", " KN"},
    {"  L", " L", "   F", "  F", "  L     ", " L      ", " L", "  F"},
}};

}  // namespace

void set_unit_labels(UnitLabels& labels, int code) {
  labels = kLabelSets[code > 0 ? 0 : (code < 0 ? 1 : 2)];
}

}  // namespace korvel
