/*
 * Turns a Stage into the words and numbers the tool prints: outcome phrases and sentences, the
 * iteration history sentence, tie back tension and the design numbers. design_numbers gathers the
 * largest deflection, moment and shear with their depths, the tie back forces and the largest
 * mobilised fraction, and design_text formats them for summary_line. Depths and fractions print
 * with two decimals, forces and moments in scientific form, deflections to four significant
 * digits.
 */
#include "stage_summary.h"

#include <cmath>
#include <cstdio>

namespace korvel::pages {

// Keeps the first value of greatest magnitude, sign included, with its depth, scanning only as far
// as the shorter vector, so empty input gives a default Extreme. Example: values -3, 2, 3 give -3,
// since the later 3 is not larger.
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
  // Reached only for a value outside the listed enumerators.
  return "stopped";
}

namespace {

// Four significant digits: 0.000123456 prints as 0.0001235 and 12346 as 1.235e+04.
std::string g4(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

}  // namespace

std::string outcome_sentence(const Stage& stage) {
  const UnitNames& u = stage.units();
  const ProblemNotes& n = stage.notes;
  switch (stage.outcome) {
    case Outcome::closed:
      return "The analysis closed in " + std::to_string(stage.iterations) + " iterations.";
    case Outcome::deflection_exceeded: {
      std::string text = "The deflection exceeded the limit of " + g4(n.deflection_limit) + " " +
                         u.length;
      // A peak station of -1 means the station is not known, so the whole where-part is left out.
      if (n.peak_station >= 0) {
        text += " at station " + std::to_string(n.peak_station);
        if (stage.increment > 0) {
          // Station times H is a length in in or m, and depth_per_length turns it into ft or m.
          // Example in English units: station 24 with H 6 in gives 144 in, printed as 12.00 ft.
          text += ", depth " + fixed2(n.peak_station * stage.increment * u.depth_per_length) +
                  " " + u.depth;
        }
        text += " (deflection " + g4(n.peak_deflection) + " " + u.length + ")";
      }
      text += ", in iteration " + std::to_string(stage.iterations);
      if (stage.facts.exceeding > 0) {
        text += "; " + std::to_string(stage.facts.exceeding) + " stations were beyond the limit";
      }
      return text + ". No results follow: the tables below show what the analysis used.";
    }
    case Outcome::not_closed: {
      std::string text = "The iteration did not close within the tolerance in " +
                         std::to_string(stage.iterations) + " iterations";
      // The last row of the iteration file holds the change of the final iteration.
      if (!stage.history.rows.empty()) {
        text += "; the largest change of the last iteration was " +
                g4(stage.history.rows.back().largest_change) + " " + u.length;
      }
      if (n.peak_station >= 0 && stage.increment > 0) {
        text += "; the largest deflection, " + g4(n.peak_deflection) + " " + u.length +
                ", at station " + std::to_string(n.peak_station) + ", depth " +
                fixed2(n.peak_station * stage.increment * u.depth_per_length) + " " + u.depth;
      }
      return text + ". No results follow: the tables below show what the analysis used.";
    }
    case Outcome::input_error: {
      std::string text = "The run stopped on an input error";
      // The first error line follows a colon and later ones a semicolon; the test is by address,
      // so equal texts still count apart.
      for (const std::string& e : stage.facts.errors) text += (&e == &stage.facts.errors.front() ? ": " : "; ") + e;
      return text + ".";
    }
    case Outcome::stopped:
      return "The run was stopped before the end of its analysis; the report's last line says why.";
  }
  return {};
}

std::string divergence_text(const Stage& stage) {
  const std::vector<IterationRow>& rows = stage.history.rows;
  if (rows.empty()) return {};
  const char* length = stage.units().length;
  std::size_t least = 0;
  for (std::size_t i = 1; i < rows.size(); ++i) {
    if (rows[i].largest_change < rows[least].largest_change) least = i;
  }
  std::string text = stage.history.restarted
                         ? "The iteration was run again from zero deflections; in that run the "
                         : "The ";
  text += "largest change was least (" + g4(rows[least].largest_change) + " " + length +
          ") in iteration " + std::to_string(rows[least].iteration);
  // A least change in the last row means the changes kept falling to the end; otherwise they grew
  // after that row.
  text += least + 1 == rows.size() ? ", the last" : " and grew after it: the iteration diverged there";
  return text + "; the head deflection went from " + g4(rows.front().deflection[0]) + " " +
         length + " in iteration " + std::to_string(rows.front().iteration) + " to " +
         g4(rows.back().deflection[0]) + " " + length + " in iteration " +
         std::to_string(rows.back().iteration) + ".";
}

Mobilisation largest_mobilisation(const Stage& stage) {
  Mobilisation m;
  for (const OperatingPoint& o : stage.operating) {
    // Only points with a positive p_ult count; known stays false when no point qualifies.
    if (o.p_ult > 0 && (!m.known || o.fraction > m.fraction)) {
      m = {true, o.fraction, o.depth, o.excavation_side};
    }
  }
  return m;
}

TieBackTension tie_back_tension(const TieBackRow& t) {
  // The force on the wall is negative when the tendon pulls it towards the
  // backfill: the tendon is then in tension.
  const double along = -t.ft;
  // The angle is in degrees. Example: a tension of 1000 at 15 degrees has a horizontal part of
  // about 966, which over a spacing of 8 is about 121 per depth unit.
  const double horizontal = along * std::cos(t.angle * 3.14159265358979 / 180);
  // A spacing of zero or less gives no per-length value instead of dividing by it.
  return {along, t.spacing > 0 ? horizontal / t.spacing : 0};
}

std::string tie_back_words(const TieBackRow& t, const UnitNames& u) {
  const TieBackTension tension = tie_back_tension(t);
  // The sign picks the word and the magnitude is printed, so a compression shows as positive.
  std::string text = (tension.along >= 0 ? "tension " : "compression ") +
                     sci(std::fabs(tension.along)) + " " + u.force +
                     " per tie back along the tendon";
  if (t.spacing > 0) {
    text += ", " + sci(std::fabs(tension.horizontal_per_length)) + " " + u.force + "/" +
            u.depth + " of wall horizontally";
  }
  return text;
}

std::string sci(double value) {
  char text[32];
  // Three decimals in scientific form: 12346 prints as 1.235E+04.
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
  // The label, the outcome words and, only for a stage with results, the design numbers.
  return stage.label + ": " + outcome_text(stage) + design_text(design_numbers(stage));
}

DesignNumbers design_numbers(const Stage& stage) {
  DesignNumbers d;
  // Without station results has_results stays false, so design_text adds nothing.
  if (!stage.has_results()) return d;
  d.has_results = true;
  d.unit_system = stage.unit_system;
  d.deflection = largest(stage.deflection, stage.depth);
  d.moment = largest(stage.moment, stage.depth);
  d.shear = largest(stage.shear, stage.depth);
  // The force kept is ft as the plot data gives it, not the tendon tension of tie_back_tension.
  for (const TieBackRow& t : stage.tie_backs) d.tie_backs.push_back({t.number, t.depth, t.ft});
  d.mobilisation = largest_mobilisation(stage);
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
  if (design.mobilisation.known) {
    line += "; max mobilised fraction of p_ult " + fixed2(design.mobilisation.fraction) + " at " +
            fixed2(design.mobilisation.depth) + " " + u.depth +
            (design.mobilisation.excavation_side ? " (excavation side)" : " (backfill side)");
  }
  return line;
}

}  // namespace korvel::pages
