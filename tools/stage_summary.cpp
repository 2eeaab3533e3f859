#include "stage_summary.h"

#include <cmath>
#include <cstdio>

namespace korvel::pages {

Extreme largest(const std::vector<double>& values, const std::vector<double>& depth) {
  Extreme e;
  for (std::size_t i = 0; i < values.size() && i < depth.size(); ++i) {
    if (i == 0 || std::fabs(values[i]) > std::fabs(e.value)) e = {values[i], depth[i]};
  }
  return e;
}

std::string outcome_text(const Stage& stage) {
  switch (stage.outcome) {
    case Outcome::closed:
      return "closed in " + std::to_string(stage.iterations) + " iterations";
    case Outcome::deflection_exceeded:
      return "deflection limit exceeded";
    case Outcome::not_closed:
      return "not closed";
    case Outcome::input_error:
      return "input error";
    case Outcome::stopped:
      return "stopped";
  }
  return "stopped";
}

std::string sci(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3E", value);
  return text;
}

std::string fixed2(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

namespace {

std::string extreme_text(const char* what, const Extreme& e, const char* unit,
                         const char* depth_unit) {
  return std::string("; ") + what + " " + sci(e.value) + " " + unit + " at " + fixed2(e.depth) +
         " " + depth_unit;
}

}  // namespace

std::string summary_line(const Stage& stage) {
  return stage.label + ": " + outcome_text(stage) + design_text(design_numbers(stage));
}

DesignNumbers design_numbers(const Stage& stage) {
  DesignNumbers d;
  if (!stage.has_results()) return d;
  d.has_results = true;
  d.unit_system = stage.unit_system;
  d.deflection = largest(stage.deflection, stage.depth);
  d.moment = largest(stage.moment, stage.depth);
  d.shear = largest(stage.shear, stage.depth);
  for (const TieBackRow& t : stage.tie_backs) d.tie_backs.push_back({t.number, t.depth, t.ft});
  return d;
}

std::string design_text(const DesignNumbers& design) {
  std::string line;
  if (!design.has_results) return line;
  const UnitNames& u = unit_names(design.unit_system);
  line += extreme_text("max deflection", design.deflection, u.length, u.depth);
  line += extreme_text("max moment", design.moment, u.moment, u.depth);
  line += extreme_text("max shear", design.shear, u.force, u.depth);
  for (const TieBackForce& t : design.tie_backs) {
    line += "; tie back " + std::to_string(t.number) + " at " + fixed2(t.depth) + " " + u.depth +
            " " + sci(t.force) + " " + u.force;
  }
  return line;
}

}  // namespace korvel::pages
