// Inline SVG plots: quantities against depth (depth downwards, several
// series on one set of axes, horizontal level marks) and p-y curves (y
// across, p up). No script, no external reference.
//
// The root <svg> of a depth plot carries the scale it was drawn with:
// data-left, data-top, data-width, data-height (the plot area in px) and
// data-value-min, data-value-max, data-depth-min, data-depth-max, so a
// reader can turn a polyline point back into (value, depth).
#pragma once

#include <string>
#include <string_view>
#include <vector>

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
};

// A horizontal mark across the plot at a depth, with its text at the right.
struct Level {
  double depth = 0;
  std::string label;
  std::string colour;
  std::string dash;  // stroke-dasharray, empty for a solid line
  bool label_left = false;  // the text at the left end, clear of marks at the same depth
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

struct CurvePlot {
  std::string id, title, y_label, p_label, colour;
  std::vector<double> y, p;
};

std::string curve_plot_svg(const CurvePlot& plot);

}  // namespace korvel::pages
