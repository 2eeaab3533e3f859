// The limit-equilibrium check of the wall's embedment, made beside the p-y
// analysis from the same ground: the generated earth pressure and water on
// the backfill side, and Rankine passive pressure with cohesion in front of
// the wall below the excavation. A cantilever is checked by the simplified
// cantilever method (moments about a rotation point near the toe, the
// embedment 1.2 times the depth of that point), a wall with one support
// level by free earth support (moments about the support). The result is
// the factor of safety of the embedment the wall has and the embedment a
// chosen factor on the passive pressure requires.
#pragma once

#include <string>

#include "engine/state.h"

namespace korvel {

// The factor on the passive pressure when the caller chooses none.
inline constexpr double kDefaultPassiveFactor = 1.5;

// The simplified cantilever method lengthens the depth of the rotation
// point by this factor to give the embedment: the 20 % that mobilises the
// reverse passive pressure below that point.
inline constexpr double kCantileverExtension = 1.2;

enum class EmbedmentMethod {
  not_made,            // the problem ended before its analysis (input error, stop)
  does_not_apply,      // the wall or its loading is not one the check models
  cantilever,          // no support: the simplified cantilever method
  free_earth_support,  // one support level: free earth support
};

struct EmbedmentCheck {
  EmbedmentMethod method = EmbedmentMethod::not_made;
  std::string reason;                             // does_not_apply: why, in a few words
  int unit_system = 2;                            // 1 English (depths below in ft), 2 SI (m)
  double passive_factor = kDefaultPassiveFactor;  // the factor the required embedment is for
  double embedment = 0;                           // of the wall, below the excavation: ft or m
  double factor_of_safety = 0;    // passive moment over driving moment at that embedment
  bool required_found = false;    // an embedment up to search_limit reaches passive_factor
  double required_embedment = 0;  // the embedment that passive_factor requires: ft or m
  double search_limit = 0;        // the deepest embedment tried: ft or m
  double support_depth = 0;       // free earth support: depth of the support: ft or m
};

// The check of the current problem from the state its analysis left: the
// pressure table, the pressure layers of the generator, the wall and its
// supports. `passive_factor` (> 0) divides the passive pressure for the
// required embedment. Reads the state only.
EmbedmentCheck check_embedment(const AnalysisState& state, double passive_factor);

}  // namespace korvel
