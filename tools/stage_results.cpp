#include "stage_results.h"

#include <algorithm>
#include <array>

namespace korvel::pages {

namespace {

// Unit names by unit system: English, then SI. English lengths are inches
// and depths feet, hence 1/12 from one to the other.
constexpr std::array<UnitNames, 2> kUnitNames = {{
    {"ft", "in", "lb", "lb-in", "lb/in", "lb-in2", "in2", 1.0 / 12.0},
    {"m", "m", "kN", "kN-m", "kN/m", "kN-m2", "m2", 1.0},
}};

void take_stations(const PlotProblem& p, const ProblemFacts& f, Stage& s) {
  const double to_depth = s.units().depth_per_length;
  for (const StationRow& r : p.stations) {
    s.depth.push_back(r.x * to_depth);
    s.deflection.push_back(r.deflection);
    s.moment.push_back(r.moment);
    s.shear.push_back(r.shear);
    s.soil_reaction.push_back(r.soil_reaction);
    s.net_force.push_back(r.net_force);
    s.ei.push_back(r.ei);
  }
  // The slope is in the report only; it is taken when its table matches.
  if (f.slopes.size() == p.stations.size()) s.slope = f.slopes;
}

void take_curves(const PlotProblem& p, const ProblemFacts& f, Stage& s) {
  const double to_depth = s.units().depth_per_length;
  for (const CurveRecord& c : p.curves) {
    // User curves are written at their station, generated ones at a depth.
    const double length = f.generated_curves ? c.where : c.where * f.increment;
    s.curves.push_back({length * to_depth, c.points});
  }
}

Stage stage_of(const PlotProblem* p, const ProblemFacts* f) {
  Stage s;
  if (f != nullptr) {
    s.label = f->label;
    s.outcome = f->outcome;
    s.iterations = f->iterations;
    s.excavation = f->excavation;
    s.water_backfill = f->water_backfill;
    s.water_excavation = f->water_excavation;
    s.increment = f->increment;
    s.facts = *f;
  }
  if (p == nullptr || f == nullptr) return s;
  s.unit_system = p->unit_system != 0 ? p->unit_system : p->curve_unit_system;
  if (s.unit_system != 1) s.unit_system = 2;
  s.pressure = p->pressure;
  for (PressureRow& r : s.pressure) r.v[0] *= s.units().depth_per_length;
  take_curves(*p, *f, s);
  // The report tells how the analysis ended; the number of analyses of the
  // plot header does not (a stage count of 0 writes 0 before results).
  if (f->outcome != Outcome::closed || !p->has_results) return s;
  take_stations(*p, *f, s);
  // Generated curve depths are written to 0.01 in or m; user curves sit at
  // their station.
  const double resolution = f->generated_curves ? 0.005 * s.units().depth_per_length : 0.0;
  s.operating = operating_points(s.curves, s.depth, s.deflection, s.soil_reaction, resolution);
  s.reaction = reaction_per_length(s.soil_reaction, s.operating);
  s.tie_backs = p->tie_backs;
  return s;
}

}  // namespace

const UnitNames& unit_names(int unit_system) {
  return kUnitNames[unit_system == 1 ? 0 : 1];
}

namespace {

// A problem from a reader, or nothing after its last.
template <typename T>
std::optional<T> read_one(const std::function<bool(T&)>& next) {
  T item;
  if (!next(item)) return std::nullopt;
  return item;
}

}  // namespace

StageReader::StageReader(NextPlot plot, NextFacts facts, NextTable tables,
                         const std::vector<ProblemNotes>& notes)
    : next_plot_(std::move(plot)),
      next_facts_(std::move(facts)),
      next_table_(std::move(tables)),
      notes_(notes),
      plot_(read_one(next_plot_)),
      facts_(read_one(next_facts_)) {}

bool StageReader::next(Stage& s) {
  if (!plot_ && !facts_) return false;
  const std::optional<PlotProblem> p = std::move(plot_);
  const std::optional<ProblemFacts> f = std::move(facts_);
  plot_ = p ? read_one(next_plot_) : std::nullopt;
  facts_ = f ? read_one(next_facts_) : std::nullopt;
  const std::size_t i = index_++;
  s = stage_of(p ? &*p : nullptr, f ? &*f : nullptr);
  if (i < notes_.size()) s.notes = notes_[i];
  // The problem's own full title, where the report's line holds the first
  // 70 characters of the run's.
  if (!s.notes.title.empty()) s.label = s.notes.title;
  if (s.label.empty()) s.label = "Problem " + std::to_string(i + 1);
  const bool iterated = f && f->iterations >= 0;
  const bool last = !plot_ && !facts_;
  const bool last_stopped = f && last && s.outcome == Outcome::input_error;
  if (iterated || last_stopped) {
    if (std::optional<IterationTable> t = read_one(next_table_)) s.history = std::move(*t);
  }
  return true;
}

std::vector<Stage> build_stages(const PlotData& plot, const std::vector<ProblemFacts>& facts,
                                const std::vector<IterationTable>& tables,
                                const std::vector<ProblemNotes>& notes) {
  std::size_t next_plot = 0, next_facts = 0, next_table = 0;
  StageReader reader(
      [&](PlotProblem& p) {
        if (next_plot >= plot.problems.size()) return false;
        p = plot.problems[next_plot++];
        return true;
      },
      [&](ProblemFacts& f) {
        if (next_facts >= facts.size()) return false;
        f = facts[next_facts++];
        return true;
      },
      [&](IterationTable& t) {
        if (next_table >= tables.size()) return false;
        t = tables[next_table++];
        return true;
      },
      notes);
  std::vector<Stage> stages;
  Stage s;
  while (reader.next(s)) stages.push_back(std::move(s));
  return stages;
}

}  // namespace korvel::pages
