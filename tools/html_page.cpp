#include "html_page.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "ground_strip.h"
#include "stage_summary.h"
#include "svg_plot.h"

namespace korvel::pages {

namespace {

// Stage colours, told apart also by readers with a colour vision deficiency;
// they repeat after eight stages.
constexpr std::array<const char*, 8> kColours = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                 "#E69F00", "#56B4E9", "#000000", "#999933"};
constexpr const char* kEnvelopeColour = "#777777";
constexpr const char* kWaterColour = "#1f77b4";
constexpr const char* kTieBackColour = "#7a3b00";
// The p-y curves drawn per stage; the CSV file holds them all.
constexpr std::size_t kCurvesShown = 6;

constexpr std::string_view kStyle = R"(
body { font-family: sans-serif; margin: 1.5em; color: #222; }
table { border-collapse: collapse; margin: 0.5em 0 1em; font-size: 0.9em; }
th, td { border: 1px solid #bbb; padding: 0.25em 0.5em; text-align: right; }
th:first-child, td:first-child { text-align: left; }
.plots { display: flex; flex-wrap: wrap; gap: 0.5em; }
.legend span { display: inline-block; margin-right: 1.2em; }
.legend b { display: inline-block; width: 2em; border-top: 3px solid; vertical-align: middle; }
svg text { font-family: sans-serif; font-size: 11px; }
@media print { .plots, svg, table { break-inside: avoid; } body { margin: 0; } }
)";

const char* colour_of(std::size_t stage) { return kColours[stage % kColours.size()]; }

// The units of the page: those of the first stage with results.
const UnitNames& page_units(const std::vector<Stage>& stages) {
  for (const Stage& s : stages) {
    if (s.has_results()) return s.units();
  }
  return stages.front().units();
}

// A column of the station results of a stage.
using Column = std::vector<double> Stage::*;

// The envelope of the stages with results: smallest and largest value per
// station, when all of them share the same stations.
std::vector<Series> envelope(const std::vector<Stage>& stages, Column column) {
  const Stage* first = nullptr;
  std::vector<double> lo, hi;
  int n = 0;
  for (const Stage& s : stages) {
    if (!s.has_results()) continue;
    if (first == nullptr) {
      first = &s;
      lo = hi = s.*column;
    } else if (s.depth != first->depth) {
      return {};
    } else {
      const std::vector<double>& v = s.*column;
      for (std::size_t i = 0; i < v.size(); ++i) {
        lo[i] = std::min(lo[i], v[i]);
        hi[i] = std::max(hi[i], v[i]);
      }
    }
    ++n;
  }
  if (n < 2) return {};
  return {{"envelope (least)", kEnvelopeColour, lo, first->depth, true, ""},
          {"envelope (greatest)", kEnvelopeColour, hi, first->depth, true, ""}};
}

void add_level(std::vector<Level>& levels, Level level) {
  for (const Level& l : levels) {
    if (l.label == level.label && std::fabs(l.depth - level.depth) < 1e-9) return;
  }
  levels.push_back(std::move(level));
}

// The excavation levels, tie backs and water tables of every stage.
std::vector<Level> levels_of(const std::vector<Stage>& stages) {
  std::vector<Level> levels;
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    if (s.excavation) {
      add_level(levels, {*s.excavation, "excavation", colour_of(k), "6,3"});
    }
    if (s.water_backfill) {
      add_level(levels, {*s.water_backfill, "water, backfill", kWaterColour, "2,2"});
    }
    if (s.water_excavation) {
      add_level(levels, {*s.water_excavation, "water, excavation", kWaterColour, "8,2,2,2"});
    }
    for (const TieBackRow& t : s.tie_backs) {
      add_level(levels, {t.depth, "tie back " + std::to_string(t.number), kTieBackColour, ""});
    }
  }
  return levels;
}

std::string unit_label(const char* name, const char* unit) {
  return std::string(name) + " (" + unit + ")";
}

std::string depth_plot(const std::vector<Stage>& stages, std::string_view quantity,
                       const char* name, const char* unit, Column column) {
  const UnitNames& u = page_units(stages);
  DepthPlot plot{depth_plot_id(quantity), name, unit_label(name, unit),
                 unit_label("depth", u.depth), envelope(stages, column), levels_of(stages)};
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    if (s.has_results()) {
      plot.series.push_back({"stage " + std::to_string(k + 1), colour_of(k), s.*column, s.depth, false, ""});
    }
  }
  return depth_plot_svg(plot);
}

std::string pressure_plot(const std::vector<Stage>& stages) {
  const UnitNames& u = page_units(stages);
  DepthPlot plot{depth_plot_id("pressure"), "earth pressure",
                 unit_label("earth pressure times width", u.per_length),
                 unit_label("depth", u.depth), {}, levels_of(stages)};
  for (std::size_t k = 0; k < stages.size(); ++k) {
    Series series{"stage " + std::to_string(k + 1), colour_of(k), {}, {}, false, ""};
    for (const PressureRow& r : stages[k].pressure) {
      series.depth.push_back(r.v[0]);
      series.value.push_back(r.v[1]);
    }
    if (!series.depth.empty()) plot.series.push_back(std::move(series));
  }
  return plot.series.empty() ? std::string() : depth_plot_svg(plot);
}

void write_summary_table(const std::vector<Stage>& stages, std::string& out) {
  const UnitNames& u = page_units(stages);
  out += std::string("<table><tr><th>stage</th><th>outcome</th><th>largest deflection (") +
         u.length + ")</th><th>at (" + u.depth + ")</th><th>largest moment (" + u.moment +
         ")</th><th>at (" + u.depth + ")</th><th>largest shear (" + u.force + ")</th><th>at (" +
         u.depth + ")</th><th>largest mobilised fraction of p<sub>ult</sub></th><th>at (" +
         u.depth + ")</th><th>tie backs</th></tr>\n";
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    out += std::string("<tr><td><b style=\"color:") + colour_of(k) + "\">" +
           std::to_string(k + 1) + "</b> " + escape(s.label) + "</td><td>" +
           escape(outcome_text(s)) + "</td>";
    if (s.has_results()) {
      for (const auto* column : {&s.deflection, &s.moment, &s.shear}) {
        const Extreme e = largest(*column, s.depth);
        out += "<td>" + sci(e.value) + "</td><td>" + fixed2(e.depth) + "</td>";
      }
      const Mobilisation m = largest_mobilisation(s);
      if (m.known) {
        out += "<td>" + fixed2(m.fraction) +
               (m.excavation_side ? " (excavation side)" : " (backfill side)") + "</td><td>" +
               fixed2(m.depth) + "</td>";
      } else {
        out += "<td></td><td></td>";
      }
      out += "<td>";
      for (const TieBackRow& t : s.tie_backs) {
        out += std::to_string(t.number) + " at " + fixed2(t.depth) + " " + u.depth + ": " +
               escape(tie_back_words(t, s.units())) + "<br>";
      }
      out += "</td>";
    } else {
      out += "<td colspan=\"9\">no results</td>";
    }
    out += "</tr>\n";
  }
  out += "</table>\n";
}

// The warnings of every stage, as a list under the summary; nothing when the
// report gives none.
void write_warnings(const std::vector<Stage>& stages, std::string& out) {
  std::string items;
  for (std::size_t k = 0; k < stages.size(); ++k) {
    for (const std::string& w : stages[k].warnings) {
      items += std::string("<li><b style=\"color:") + colour_of(k) + "\">" + std::to_string(k + 1) +
               "</b> " + escape(w) + "</li>\n";
    }
  }
  if (items.empty()) return;
  out += "<h2>Warnings</h2>\n<ul class=\"warnings\">\n" + items + "</ul>\n";
}

// The checks beside the analysis of every stage that has them, as a list
// under the warnings.
void write_checks(const std::vector<Stage>& stages, std::string& out) {
  std::string items;
  for (std::size_t k = 0; k < stages.size(); ++k) {
    if (stages[k].checks.empty()) continue;
    items += std::string("<li><b style=\"color:") + colour_of(k) + "\">" + std::to_string(k + 1) +
             "</b>";
    for (const std::string& line : stages[k].checks) items += " " + escape(line);
    items += "</li>\n";
  }
  if (items.empty()) return;
  out += "<h2>Checks beside the p-y analysis</h2>\n<p>The embedment by limit equilibrium: the "
         "generated active pressure and water behind the wall against Rankine passive pressure "
         "in front of it, with the factor on the passive pressure chosen for the run.</p>\n"
         "<ul class=\"checks\">\n" +
         items + "</ul>\n";
}

// The bending utilisation of the stages that have it, against depth; empty
// when no stage has it.
std::string utilisation_plot(const std::vector<Stage>& stages) {
  const UnitNames& u = page_units(stages);
  DepthPlot plot{depth_plot_id("utilisation"), "bending utilisation",
                 "|M| / M capacity", unit_label("depth", u.depth), {}, levels_of(stages)};
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    if (s.has_results() && s.utilisation.size() == s.depth.size()) {
      plot.series.push_back(
          {"stage " + std::to_string(k + 1), colour_of(k), s.utilisation, s.depth, false, ""});
    }
  }
  return plot.series.empty() ? std::string() : depth_plot_svg(plot);
}

void write_legend(const std::vector<Stage>& stages, std::string& out) {
  out += "<p class=\"legend\">";
  int with_results = 0;
  for (std::size_t k = 0; k < stages.size(); ++k) {
    if (!stages[k].has_results()) continue;
    out += std::string("<span><b style=\"border-color:") + colour_of(k) + "\"></b> stage " +
           std::to_string(k + 1) + "</span>";
    ++with_results;
  }
  if (with_results > 1) {
    out += std::string("<span><b style=\"border-top-width:6px;opacity:0.35;border-color:") +
           kEnvelopeColour + "\"></b> envelope of the stages</span>";
  }
  out += "</p>\n";
}

// The sign conventions and how the page reads the station results.
void write_conventions(std::string& out) {
  out += "<h3>Signs and how the numbers are read</h3>\n<ul class=\"conventions\">\n"
         "<li>Depth is measured down from the top of the wall.</li>\n"
         "<li>Deflection is positive towards the excavation.</li>\n"
         "<li>Slope is positive where the deflection grows with depth.</li>\n"
         "<li>Bending moment is positive where the wall bends concave towards the excavation "
         "(its backfill face in tension).</li>\n"
         "<li>Shear is positive where the forces on the wall above the point push it towards the "
         "excavation.</li>\n"
         "<li>Soil reaction, earth pressure and loads are forces on the wall, positive towards "
         "the excavation; a resisting soil reaction has the opposite sign of the deflection.</li>\n"
         "<li>Soil reaction is shown per unit length of wall at every station, the toe included. "
         "The report's station table divides each station's soil force by the increment length; "
         "at a station where the soil ends (the toe, and the top of a run of p-y curves) that "
         "force stands for half an increment, so the table shows half the reaction there. The "
         "page and the last column of the stations CSV give the reaction of the station's own "
         "p-y curve at the station's deflection where a curve sits, the table's value between "
         "curves, and twice the table's value at a toe without its own curve.</li>\n"
         "<li>Tie back forces are given in words: tension when the tendon pulls the wall towards "
         "the backfill (the report prints this force negative), the force per tie back along the "
         "tendon and its horizontal part per unit length of wall (the force times the cosine of "
         "the angle, over the spacing).</li>\n"
         "<li>The ultimate resistance p<sub>ult</sub> of a p-y curve is taken as its largest |p| "
         "on the side the wall moves to (y &gt; 0: the soil in front of the wall, on the "
         "excavation side; y &lt; 0: the soil behind it, on the backfill side); the mobilised "
         "fraction is |p|/p<sub>ult</sub> at the curve's operating point, drawn solid for the "
         "excavation side and dashed for the backfill side.</li>\n</ul>\n";
}

// Up to kCurvesShown curves of a stage, spread evenly over its list.
std::vector<std::size_t> curves_shown(std::size_t n) {
  std::vector<std::size_t> shown;
  if (n <= kCurvesShown) {
    for (std::size_t i = 0; i < n; ++i) shown.push_back(i);
    return shown;
  }
  for (std::size_t i = 0; i < kCurvesShown; ++i) shown.push_back(i * (n - 1) / (kCurvesShown - 1));
  return shown;
}

// The operating point of curve `i` of a stage, when the stage has one.
const OperatingPoint* operating_point(const Stage& s, std::size_t i) {
  for (const OperatingPoint& o : s.operating) {
    if (o.curve == i) return &o;
  }
  return nullptr;
}

void write_curves(const std::vector<Stage>& stages, std::string& out) {
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    if (s.curves.empty()) continue;
    const UnitNames& u = s.units();
    out += "<h3>p-y curves, stage " + std::to_string(k + 1) + " (" +
           std::to_string(s.curves.size()) + " curves; the CSV file holds them all" +
           (s.operating.empty() ? "" : "; the circle is where the wall sits on the curve") +
           ")</h3>\n<div class=\"plots\">\n";
    for (std::size_t i : curves_shown(s.curves.size())) {
      const DepthCurve& c = s.curves[i];
      CurvePlot plot{"curve-" + std::to_string(k + 1) + "-" + std::to_string(i + 1),
                     "depth " + fixed2(c.depth) + " " + u.depth, unit_label("y", u.length),
                     unit_label("p", u.per_length), colour_of(k), {}, {}, {}, -1, {}, {}};
      for (const auto& pt : c.points) {
        plot.y.push_back(pt[0]);
        plot.p.push_back(pt[1]);
      }
      if (const OperatingPoint* o = operating_point(s, i)) {
        plot.mark = std::array<double, 2>{o->y, o->p};
        plot.mark_station = static_cast<int>(o->station);
        if (o->p_ult > 0) {
          plot.title += ", " + fixed2(o->fraction) + " of p_ult";
        }
      }
      out += curve_plot_svg(plot);
      out += "\n";
    }
    out += "</div>\n";
  }
}

// The mobilised fraction |p|/p_ult at the curve depths of every stage with
// operating points: one series for the excavation side, one (dashed) for
// the backfill side, 0 where the wall moves the other way.
std::string mobilisation_plot(const std::vector<Stage>& stages) {
  const UnitNames& u = page_units(stages);
  DepthPlot plot{depth_plot_id("mobilisation"), "mobilised fraction of p_ult",
                 "|p| / p_ult (0 to 1)", unit_label("depth", u.depth), {}, levels_of(stages)};
  for (std::size_t k = 0; k < stages.size(); ++k) {
    Series front{"stage " + std::to_string(k + 1) + ", excavation side", colour_of(k), {}, {}, false, ""};
    Series back{"stage " + std::to_string(k + 1) + ", backfill side", colour_of(k), {}, {},
                false, "4,3"};
    for (const OperatingPoint& o : stages[k].operating) {
      if (o.p_ult <= 0) continue;
      front.depth.push_back(o.depth);
      back.depth.push_back(o.depth);
      front.value.push_back(o.excavation_side ? o.fraction : 0);
      back.value.push_back(o.excavation_side ? 0 : o.fraction);
    }
    if (front.depth.empty()) continue;
    plot.series.push_back(std::move(front));
    plot.series.push_back(std::move(back));
  }
  return plot.series.empty() ? std::string() : depth_plot_svg(plot);
}

// The iteration history of a stage as a table, and its largest change and
// head deflection per iteration as two plots, the head deflection with the
// limit.
void write_history(const Stage& s, std::size_t k, std::string& out) {
  const std::vector<IterationRow>& rows = s.history.rows;
  if (rows.empty()) return;
  const UnitNames& u = s.units();
  const std::string stage = std::to_string(k + 1);
  CurvePlot change{"history-change-" + stage, "largest change per iteration", "iteration",
                   unit_label("largest change", u.length), colour_of(k), {}, {}, {}, -1, {}, {}};
  CurvePlot head{"history-head-" + stage, "head deflection per iteration", "iteration",
                 unit_label("deflection of station 0", u.length), colour_of(k), {}, {}, {}, -1, {}, {}};
  for (const IterationRow& r : rows) {
    change.y.push_back(r.iteration);
    change.p.push_back(r.largest_change);
    head.y.push_back(r.iteration);
    head.p.push_back(r.deflection[0]);
  }
  if (s.outcome == Outcome::deflection_exceeded && s.notes.deflection_limit > 0) {
    head.level = s.notes.deflection_limit;
    head.level_label = "limit";
  }
  out += "<div class=\"plots\">\n" + curve_plot_svg(change) + "\n" + curve_plot_svg(head) +
         "\n</div>\n<table class=\"history\"><tr><th>iteration</th><th>stations not closed</th>"
         "<th>largest change (" + u.length + ")</th><th>deflection of stations 0, 1, 2, 3 (" +
         u.length + ")</th></tr>\n";
  for (const IterationRow& r : rows) {
    out += "<tr><td>" + std::to_string(r.iteration) + "</td><td>" + std::to_string(r.not_closed) +
           "</td><td>" + sci(r.largest_change) + "</td><td>" + sci(r.deflection[0]) + ", " +
           sci(r.deflection[1]) + ", " + sci(r.deflection[2]) + ", " + sci(r.deflection[3]) +
           "</td></tr>\n";
  }
  out += "</table>\n";
}

// How every stage ended, in words; for a stage without results, what it
// used and how its iteration went.
void write_outcomes(const std::vector<Stage>& stages, std::string& out) {
  out += "<h2>How each analysis ended</h2>\n";
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    out += std::string("<p class=\"outcome\"><b style=\"color:") + colour_of(k) + "\">" +
           std::to_string(k + 1) + "</b> " + escape(outcome_sentence(s)) + "</p>\n";
    if (s.has_results()) continue;
    if (const std::string d = divergence_text(s); !d.empty()) {
      out += "<p>" + escape(d) + "</p>\n";
    }
    write_history(s, k, out);
  }
}

// The depth plots: the strip of the wall and the ground, the results of the
// stages that have them, the mobilisation and the earth pressure.
void write_depth_plots(const std::vector<Stage>& stages, std::string& out) {
  const UnitNames& u = page_units(stages);
  const bool any_results =
      std::any_of(stages.begin(), stages.end(), [](const Stage& s) { return s.has_results(); });
  double depth_max = 0;
  for (const Stage& s : stages) {
    for (double d : s.depth) depth_max = std::max(depth_max, d);
    if (!any_results) {
      for (const PressureRow& r : s.pressure) depth_max = std::max(depth_max, r.v[0]);
    }
  }
  out += "<h2>Results against depth</h2>\n";
  if (any_results) {
    write_legend(stages, out);
  } else {
    out += "<p>No stage has results to plot; the earth pressure and the p-y curves the analysis "
           "used follow.</p>\n";
  }
  out += "<div class=\"plots\">\n" + ground_strip_svg(ground_strip(stages, depth_max)) + "\n";
  if (any_results) {
    const struct {
      std::string_view id;
      const char* name;
      const char* unit;
      Column column;
    } plots[] = {
        {"deflection", "deflection", u.length, &Stage::deflection},
        {"moment", "bending moment", u.moment, &Stage::moment},
        {"shear", "shear", u.force, &Stage::shear},
        {"soil-reaction", "soil reaction per unit length", u.per_length, &Stage::reaction},
    };
    for (const auto& p : plots) {
      out += depth_plot(stages, p.id, p.name, p.unit, p.column);
      out += "\n";
    }
    out += mobilisation_plot(stages);
    out += "\n";
  }
  out += pressure_plot(stages);
  if (const std::string plot = utilisation_plot(stages); !plot.empty()) out += "\n" + plot;
  out += "\n</div>\n";
}

}  // namespace

std::string depth_plot_id(std::string_view quantity) {
  return "plot-" + std::string(quantity);
}

void write_html_page(const std::string& title, const std::vector<Stage>& stages,
                     std::string& out) {
  out += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
         escape(title) + "</title>\n<style>" + std::string(kStyle) + "</style></head><body>\n<h1>" +
         escape(title) + "</h1>\n";
  if (stages.empty()) {
    out += "<p>The run wrote no problem.</p></body></html>\n";
    return;
  }
  out += "<h2>Summary</h2>\n";
  write_summary_table(stages, out);
  write_warnings(stages, out);
  write_checks(stages, out);
  write_outcomes(stages, out);
  write_depth_plots(stages, out);
  write_conventions(out);
  write_curves(stages, out);
  out += "</body></html>\n";
}

}  // namespace korvel::pages
