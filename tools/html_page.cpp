#include "html_page.h"

#include <algorithm>
#include <array>
#include <cmath>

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
  return {{"envelope (least)", kEnvelopeColour, lo, first->depth, true},
          {"envelope (greatest)", kEnvelopeColour, hi, first->depth, true}};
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
      add_level(levels, {*s.water_backfill, "water, backfill", kWaterColour, "2,2", true});
    }
    if (s.water_excavation) {
      add_level(levels, {*s.water_excavation, "water, excavation", kWaterColour, "8,2,2,2", true});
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
      plot.series.push_back({"stage " + std::to_string(k + 1), colour_of(k), s.*column, s.depth});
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
    Series series{"stage " + std::to_string(k + 1), colour_of(k), {}, {}};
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
         u.depth + ")</th><th>force per tie back (" + u.force + ")</th></tr>\n";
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
      out += "<td>";
      for (const TieBackRow& t : s.tie_backs) {
        out += std::to_string(t.number) + ": " + sci(t.ft) + " at " + fixed2(t.depth) + " " +
               u.depth + "<br>";
      }
      out += "</td>";
    } else {
      out += "<td colspan=\"7\">no results</td>";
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
          {"stage " + std::to_string(k + 1), colour_of(k), s.utilisation, s.depth});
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
  out += "</p>\n<p>Deflection is positive towards the "
         "excavation; soil reaction and loads are forces on the wall.</p>\n";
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

void write_curves(const std::vector<Stage>& stages, std::string& out) {
  for (std::size_t k = 0; k < stages.size(); ++k) {
    const Stage& s = stages[k];
    if (s.curves.empty()) continue;
    const UnitNames& u = s.units();
    out += "<h3>p-y curves, stage " + std::to_string(k + 1) + " (" +
           std::to_string(s.curves.size()) +
           " curves; the CSV file holds them all)</h3>\n<div class=\"plots\">\n";
    for (std::size_t i : curves_shown(s.curves.size())) {
      const DepthCurve& c = s.curves[i];
      CurvePlot plot{"curve-" + std::to_string(k + 1) + "-" + std::to_string(i + 1),
                     "depth " + fixed2(c.depth) + " " + u.depth, unit_label("y", u.length),
                     unit_label("p", u.per_length), colour_of(k), {}, {}};
      for (const auto& pt : c.points) {
        plot.y.push_back(pt[0]);
        plot.p.push_back(pt[1]);
      }
      out += curve_plot_svg(plot);
      out += "\n";
    }
    out += "</div>\n";
  }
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
  const UnitNames& u = page_units(stages);
  out += "<h2>Summary</h2>\n";
  write_summary_table(stages, out);
  write_warnings(stages, out);
  write_checks(stages, out);
  out += "<h2>Results against depth</h2>\n";
  if (std::none_of(stages.begin(), stages.end(), [](const Stage& s) { return s.has_results(); })) {
    out += "<p>No stage has results to plot.</p></body></html>\n";
    return;
  }
  write_legend(stages, out);
  out += "<div class=\"plots\">\n";
  const struct {
    std::string_view id;
    const char* name;
    const char* unit;
    Column column;
  } plots[] = {
      {"deflection", "deflection", u.length, &Stage::deflection},
      {"moment", "bending moment", u.moment, &Stage::moment},
      {"shear", "shear", u.force, &Stage::shear},
      {"soil-reaction", "soil reaction", u.per_length, &Stage::soil_reaction},
  };
  for (const auto& p : plots) {
    out += depth_plot(stages, p.id, p.name, p.unit, p.column);
    out += "\n";
  }
  out += pressure_plot(stages);
  if (const std::string plot = utilisation_plot(stages); !plot.empty()) out += "\n" + plot;
  out += "\n</div>\n";
  write_curves(stages, out);
  out += "</body></html>\n";
}

}  // namespace korvel::pages
