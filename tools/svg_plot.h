// Inline SVG plots: quantities against depth (depth downwards, several
// series on one set of axes, horizontal level marks) and p-y curves (y
// across, p up). No script, no external reference.
//
// The root <svg> of a depth plot carries the scale it was drawn with:
// data-left, data-top, data-width, data-height (the plot area in px) and
// data-value-min, data-value-max, data-depth-min, data-depth-max, so a
// reader can turn a polyline point back into (value, depth).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text_out.h"

namespace korvel::pages {

// Escapes &, <, > and quotes for HTML and SVG text and attributes; a byte
// that starts no well-formed UTF-8 sequence, and a control character other
// than tab and line ends, becomes U+FFFD, so that the page stays the UTF-8
// it declares whatever bytes a title or file name holds.
std::string escape(std::string_view text);

struct Series {
  std::string name;    // legend text; data-series of its polyline
  std::string colour;  // CSS colour
  std::vector<double> value, depth;
  bool wide = false;  // a broad pale band under the other series (an envelope)
  std::string dash;   // stroke-dasharray, empty for a solid line
};

// A horizontal mark across the plot at a depth, with its text at the right.
struct Level {
  double depth = 0;
  std::string label;
  std::string colour;
  std::string dash;  // stroke-dasharray, empty for a solid line
};

struct DepthPlot {
  std::string id;           // the id of the <svg>
  std::string title;        // drawn above the plot
  std::string value_label;  // the value axis, with its unit
  std::string depth_label;  // the depth axis, with its unit
  std::vector<Series> series;
  std::vector<Level> levels;
};

std::string depth_plot_svg(const DepthPlot& plot);

// The range of the values and depths of a depth plot's series, 0 always
// within it: what its scales are drawn from.
struct SeriesExtent {
  double value_min = 0, value_max = 0, depth_min = 0, depth_max = 0;
  void add(const Series& s);
};

// A depth plot written in pieces, for series given one at a time once the
// extent of them all is known: the frame, grid and levels, then each
// series, then the closing frame and labels; the text is that of
// depth_plot_svg with the same series.
class DepthPlotSvg {
 public:
  // Starts the plot `plot` (its own series are not drawn) on the scales of
  // `extent`.
  DepthPlotSvg(const DepthPlot& plot, const SeriesExtent& extent, std::string& out);
  void series(const Series& s, std::string& out) const;
  void finish(const DepthPlot& plot, std::string& out) const;

 private:
  double value_lo_, value_hi_, depth_lo_, depth_hi_;  // the ends of the axes
};

// A line plot of p against y (a p-y curve) or of any value against a count
// (an iteration history). `mark`, when set, is a point drawn as a circle of
// class "operating-point" that carries its exact coordinates in data-y and
// data-p (and its station in data-station); `level`, when set, a dashed horizontal line with `level_label`.
struct CurvePlot {
  std::string id, title, y_label, p_label, colour;
  std::vector<double> y, p;
  std::optional<std::array<double, 2>> mark;
  int mark_station = -1;  // the station the mark is read at, as data-station; -1: none
  std::optional<double> level;
  std::string level_label;
};

std::string curve_plot_svg(const CurvePlot& plot);

// The wall and the ground beside the depth plots, on their depth scale:
// the wall down to its toe, the soil layers (a band each on the backfill
// side), the water tables of both sides, the excavation levels and the tie
// backs. Every label is a <text class="label"> of one line; the labels of
// each side are moved apart so that no two overlap, each joined to its mark
// by a thin line when moved.
struct StripBand {
  double top = 0, bottom = 0;     // ft or m
  std::vector<std::string> lines;  // the layer's label, one line each
};

struct StripMark {
  double depth = 0;
  std::string label;
  std::string colour;
  bool excavation_side = false;  // drawn and labelled right of the wall
};

struct GroundStrip {
  std::string id;
  double toe = 0;          // the depth of the wall's toe (ft or m)
  double depth_max = 0;    // the depth the plots beside run to
  std::string depth_unit;  // ft or m
  std::vector<StripBand> layers;
  std::vector<StripMark> marks;
};

// Appends the strip to `out`, written out label by label.
void write_ground_strip_svg(const GroundStrip& strip, TextOut& out);

}  // namespace korvel::pages
