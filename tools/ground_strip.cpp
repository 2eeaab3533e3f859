#include "ground_strip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <utility>

#include "stage_summary.h"

namespace korvel::pages {

namespace {

constexpr const char* kWaterColour = "#1f77b4";
constexpr const char* kExcavationColour = "#8c564b";
constexpr const char* kTieBackColour = "#7a3b00";

std::string short_number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v);
  return text;
}

// The strength and weight units of the soil table's unit line
// ("NO. M kPa DEG kN/M^3 T OR F M"); empty when it does not read so.
std::vector<std::string> unit_words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// The layers of a stage's soil table. Consecutive table layers of one
// strength and friction angle form one soil layer (the table splits layers
// at the free height and the water table); when their count is that of the
// p-y layers, each is named by its soil model.
std::vector<StripBand> layer_bands(const Stage& with) {
  const ProblemFacts& f = with.facts;
  const char* depth_unit = with.units().depth;
  const std::vector<std::string> words = unit_words(f.layer_units);
  const std::string strength_unit = words.size() > 4 ? " " + words[2] : "";
  const std::string weight_unit = words.size() > 4 ? " " + words[4] : "";
  std::size_t soils = 0;
  for (std::size_t i = 0; i < f.layers.size(); ++i) {
    soils += i == 0 || f.layers[i].strength != f.layers[i - 1].strength ||
             f.layers[i].phi != f.layers[i - 1].phi;
  }
  const bool named = soils == f.py_models.size();
  std::vector<StripBand> bands;
  std::size_t soil = 0;
  for (std::size_t i = 0; i < f.layers.size(); ++i) {
    const SoilLayerFacts& l = f.layers[i];
    const bool new_soil = i == 0 || l.strength != f.layers[i - 1].strength ||
                          l.phi != f.layers[i - 1].phi;
    soil += new_soil;
    StripBand b{l.top, l.top + l.thickness, {}};
    b.lines.push_back("layer " + std::to_string(i + 1) + ", " + fixed2(l.top) + " to " +
                      fixed2(l.top + l.thickness) + " " + depth_unit);
    if (named && new_soil) b.lines.push_back("p-y: " + f.py_models[soil - 1]);
    b.lines.push_back("c " + short_number(l.strength) + strength_unit + "  \u03c6 " +
                      short_number(l.phi) + "\u00b0  \u03b3 " + short_number(l.weight) +
                      weight_unit);
    bands.push_back(std::move(b));
  }
  return bands;
}

void add_mark(std::vector<StripMark>& marks, StripMark m) {
  for (const StripMark& k : marks) {
    if (k.label == m.label && std::fabs(k.depth - m.depth) < 1e-9) return;
  }
  marks.push_back(std::move(m));
}

}  // namespace

void GroundStripBuilder::add(const Stage& s, std::size_t k) {
  if (stages_++ == 0) depth_unit_ = s.units().depth;
  if (s.has_results()) toe_ = std::max(toe_, s.depth.back());
  toe_ = std::max(toe_, s.facts.wall_height);
  if (!layers_found_ && !s.facts.layers.empty()) {
    layers_ = layer_bands(s);
    layers_found_ = true;
  }
  const std::string unit = std::string(" ") + s.units().depth;
  if (s.excavation) {
    const std::string depth = fixed2(*s.excavation) + unit;
    // The label names the stage when the run has more than one; the first
    // stage's label is kept both ways until the count is known.
    if (k == 0) single_excavation_ = "excavation " + depth;
    add_mark(marks_, {*s.excavation, "stage " + std::to_string(k + 1) + " excavation " + depth,
                      kExcavationColour, true});
  }
  if (s.water_backfill) {
    add_mark(marks_, {*s.water_backfill, "water, backfill " + fixed2(*s.water_backfill) + unit,
                      kWaterColour, false});
  }
  if (s.water_excavation) {
    add_mark(marks_,
             {*s.water_excavation, "water, excavation " + fixed2(*s.water_excavation) + unit,
              kWaterColour, true});
  }
  for (const TieBackRow& t : s.tie_backs) {
    add_mark(marks_, {t.depth, "tie back " + std::to_string(t.number) + ", " + fixed2(t.depth) +
                                   unit + ", " + short_number(t.angle) + "\u00b0",
                      kTieBackColour, false});
  }
}

GroundStrip GroundStripBuilder::finish(double depth_max) {
  GroundStrip g;
  g.id = "ground-strip";
  g.depth_max = depth_max;
  g.depth_unit = depth_unit_;
  g.toe = toe_ == 0 ? depth_max : toe_;
  g.layers = layers_;
  g.marks = std::move(marks_);
  if (stages_ == 1) {
    for (StripMark& m : g.marks) {
      if (m.colour == kExcavationColour) m.label = single_excavation_;
    }
  }
  return g;
}

}  // namespace korvel::pages
