#include "svg_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "utf8_text.h"

namespace korvel::pages {

namespace {

// Plot size and margins in px.
constexpr double kWidth = 330, kHeight = 460;
constexpr double kLeft = 62, kRight = 14, kTop = 30, kBottom = 44;
constexpr double kCurveWidth = 300, kCurveHeight = 230;

// Room for a coordinate's text: a sign, 19 digits, a point and 2 decimals.
constexpr std::size_t kNumRoom = 24;

// Writes a coordinate in px, to 0.01 px, at `out`; returns its end.
char* write_num(char* out, double v);

void append_num(std::string& out, double v) {
  char text[kNumRoom];
  out.append(text, write_num(text, v));
}

std::string num(double v) {
  std::string text;
  append_num(text, v);
  return text;
}

// A scale bound as the root element carries it: enough digits to invert.
std::string exact(double v) {
  char text[32];
  return std::string(
      text, std::to_chars(text, text + sizeof text, v, std::chars_format::general, 12).ptr);
}

// A value as a data attribute carries it: the shortest text that reads
// back to the same double.
std::string exact_shortest(double v) {
  char text[32];
  return std::string(text, std::to_chars(text, text + sizeof text, v).ptr);
}

// A tick label: four significant digits, as printf's %.4g.
std::string tick_text(double v) {
  char text[32];
  const double shown = std::fabs(v) < 1e-12 ? 0.0 : v;
  return std::string(
      text, std::to_chars(text, text + sizeof text, shown, std::chars_format::general, 4).ptr);
}

// A range [lo, hi] widened to whole steps of a 1-2-5 tick spacing.
struct Axis {
  double lo = 0, hi = 1, step = 1;
};

Axis nice_axis(double lo, double hi) {
  if (!(hi > lo)) {
    const double pad = std::fabs(lo) > 0 ? std::fabs(lo) * 0.5 : 1.0;
    lo -= pad;
    hi += pad;
  }
  const double raw = (hi - lo) / 5;
  const double mag = std::pow(10.0, std::floor(std::log10(raw)));
  double step = mag * 10;
  for (double f : {1.0, 2.0, 5.0}) {
    if (mag * f >= raw) {
      step = mag * f;
      break;
    }
  }
  return {std::floor(lo / step) * step, std::ceil(hi / step) * step, step};
}

// Maps values onto px along one axis.
struct Scale {
  double v0, v1, p0, p1;
  double operator()(double v) const { return p0 + (v - v0) / (v1 - v0) * (p1 - p0); }
};

std::string text_at(double x, double y, std::string_view text, std::string_view anchor,
                    std::string_view extra = "") {
  return "<text x=\"" + num(x) + "\" y=\"" + num(y) + "\" text-anchor=\"" + std::string(anchor) +
         "\"" + std::string(extra) + ">" + escape(text) + "</text>";
}

std::string line(double x1, double y1, double x2, double y2, std::string_view style) {
  return "<line x1=\"" + num(x1) + "\" y1=\"" + num(y1) + "\" x2=\"" + num(x2) + "\" y2=\"" +
         num(y2) + "\" " + std::string(style) + "/>";
}

// v in whole hundredths, halves rounded away from zero as std::llround
// does; a double holds every whole number below 2^52 and the difference
// from it exactly.
long long hundredths(double v) {
  const double x = v * 100;
  if (!(std::fabs(x) < 0x1p52)) return std::llround(x);
  long long n = static_cast<long long>(x);
  const double rest = x - static_cast<double>(n);
  if (rest >= 0.5) ++n;
  if (rest <= -0.5) --n;
  return n;
}

// Writes v at `out` to 0.01 px: hundredths rounded to a whole number,
// written as integer digits (coordinates stay far inside its range).
char* write_num(char* out, double v) {
  const long long h = hundredths(v);
  const unsigned long long magnitude =
      h < 0 ? 0 - static_cast<unsigned long long>(h) : static_cast<unsigned long long>(h);
  if (h < 0) *out++ = '-';
  const unsigned long long px = magnitude / 100;
  if (px < 1000) {  // the page's coordinates: up to three digits, written at once
    if (px >= 100) *out++ = static_cast<char>('0' + px / 100);
    if (px >= 10) *out++ = static_cast<char>('0' + px / 10 % 10);
    *out++ = static_cast<char>('0' + px % 10);
  } else {
    out = std::to_chars(out, out + kNumRoom, px).ptr;
  }
  *out++ = '.';
  *out++ = static_cast<char>('0' + magnitude / 10 % 10);
  *out++ = static_cast<char>('0' + magnitude % 10);
  return out;
}

// The coordinate texts of a list of values, one after the other: the depth
// coordinates are written once for every series of a depth plot that
// shares its stations.
class CoordinateTexts {
 public:
  void fill(const std::vector<double>& values, const Scale& scale) {
    text_.resize(values.size() * kNumRoom);
    ends_.clear();
    char* at = text_.data();
    for (double v : values) {
      at = write_num(at, scale(v));
      ends_.push_back(static_cast<std::size_t>(at - text_.data()));
    }
    text_.resize(static_cast<std::size_t>(at - text_.data()));
  }
  std::size_t size() const { return ends_.size(); }
  std::string_view operator[](std::size_t i) const {
    const std::size_t start = i == 0 ? 0 : ends_[i - 1];
    return std::string_view(text_).substr(start, ends_[i] - start);
  }

 private:
  std::string text_;
  std::vector<std::size_t> ends_;
};

// Appends the points attribute's value: x from `xs`, y from the written
// texts of `ys`, written in place at the end of `out`.
void append_points(std::string& out, const std::vector<double>& xs, const CoordinateTexts& ys,
                   const Scale& sx) {
  const std::size_t n = std::min(xs.size(), ys.size());
  const std::size_t start = out.size();
  out.resize(start + n * (2 * kNumRoom + 2));
  char* const first = out.data() + start;
  char* at = first;
  for (std::size_t i = 0; i < n; ++i) {
    if (i > 0) *at++ = ' ';
    at = write_num(at, sx(xs[i]));
    *at++ = ',';
    for (char c : ys[i]) *at++ = c;
  }
  out.resize(start + static_cast<std::size_t>(at - first));
}

// Grid lines and tick labels of a value axis drawn across (x) and a depth
// or p axis drawn down or up (y).
std::string grid(const Axis& ax, const Axis& ay, const Scale& sx, const Scale& sy) {
  std::string out;
  constexpr std::string_view kGrid = "stroke=\"#ddd\" stroke-width=\"1\"";
  for (double v = ax.lo; v <= ax.hi + ax.step * 1e-6; v += ax.step) {
    out += line(sx(v), sy(ay.lo), sx(v), sy(ay.hi), kGrid);
    out += text_at(sx(v), std::max(sy(ay.lo), sy(ay.hi)) + 14, tick_text(v), "middle");
  }
  for (double v = ay.lo; v <= ay.hi + ay.step * 1e-6; v += ay.step) {
    out += line(sx(ax.lo), sy(v), sx(ax.hi), sy(v), kGrid);
    out += text_at(sx(ax.lo) - 4, sy(v) + 4, tick_text(v), "end");
  }
  return out;
}

void append_polyline(std::string& out, const std::vector<double>& xs, const CoordinateTexts& ys,
                     const Scale& sx, std::string_view colour, bool wide, std::string_view name,
                     std::string_view dash = {}) {
  out += "<polyline class=\"series\" data-series=\"";
  out += escape(name);
  out += "\" points=\"";
  append_points(out, xs, ys, sx);
  out += "\" fill=\"none\" stroke=\"";
  out += colour;
  out += "\"";
  out += wide ? " stroke-width=\"6\" stroke-opacity=\"0.35\"" : " stroke-width=\"1.6\"";
  if (!dash.empty()) {
    out += " stroke-dasharray=\"";
    out += dash;
    out += "\"";
  }
  out += "/>";
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const std::size_t n = utf8_sequence_length(text);
    const char c = text.front();
    const bool control = n == 1 && (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') &&
                         c != '\t' && c != '\n' && c != '\r';
    if (n == 0 || control) {
      out += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    switch (n == 1 ? c : 0) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += text.substr(0, n);
    }
    text.remove_prefix(n);
  }
  return out;
}

void SeriesExtent::add(const Series& s) {
  for (double v : s.value) value_min = std::min(value_min, v), value_max = std::max(value_max, v);
  for (double d : s.depth) depth_min = std::min(depth_min, d), depth_max = std::max(depth_max, d);
}

DepthPlotSvg::DepthPlotSvg(const DepthPlot& plot, const SeriesExtent& extent, std::string& out) {
  const Axis ax = nice_axis(extent.value_min, extent.value_max);
  const Axis ay = nice_axis(extent.depth_min, extent.depth_max);
  value_lo_ = ax.lo, value_hi_ = ax.hi, depth_lo_ = ay.lo, depth_hi_ = ay.hi;
  const Scale sx{ax.lo, ax.hi, kLeft, kWidth - kRight};
  const Scale sy{ay.lo, ay.hi, kTop, kHeight - kBottom};
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escape(plot.id) +
         "\" class=\"depth-plot\" width=\"" + num(kWidth) + "\" height=\"" + num(kHeight) +
         "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) + "\" data-left=\"" + num(kLeft) +
         "\" data-top=\"" + num(kTop) + "\" data-width=\"" + num(kWidth - kLeft - kRight) +
         "\" data-height=\"" + num(kHeight - kTop - kBottom) + "\" data-value-min=\"" +
         exact(ax.lo) + "\" data-value-max=\"" + exact(ax.hi) + "\" data-depth-min=\"" +
         exact(ay.lo) + "\" data-depth-max=\"" + exact(ay.hi) + "\">";
  out += "<rect x=\"0\" y=\"0\" width=\"" + num(kWidth) + "\" height=\"" + num(kHeight) +
         "\" fill=\"#fff\"/>";
  out += text_at(kWidth / 2, 16, plot.title, "middle", " font-weight=\"bold\"");
  out += grid(ax, ay, sx, sy);
  out += line(sx(0), sy(ay.lo), sx(0), sy(ay.hi), "stroke=\"#888\" stroke-width=\"1\"");
  for (const Level& l : plot.levels) {
    if (l.depth < ay.lo || l.depth > ay.hi) continue;
    // The level's name is a tooltip here: the strip beside the plots labels
    // every level once, where labels at one depth cannot overlap.
    out += "<line x1=\"" + num(sx(ax.lo)) + "\" y1=\"" + num(sy(l.depth)) + "\" x2=\"" +
           num(sx(ax.hi)) + "\" y2=\"" + num(sy(l.depth)) + "\" class=\"level\" stroke=\"" +
           l.colour + "\" stroke-width=\"1.2\"" +
           (l.dash.empty() ? "" : " stroke-dasharray=\"" + l.dash + "\"") + "><title>" +
           escape(l.label) + "</title></line>";
  }
}

void DepthPlotSvg::series(const Series& s, std::string& out) const {
  const Scale sx{value_lo_, value_hi_, kLeft, kWidth - kRight};
  const Scale sy{depth_lo_, depth_hi_, kTop, kHeight - kBottom};
  CoordinateTexts depth_texts;
  depth_texts.fill(s.depth, sy);
  append_polyline(out, s.value, depth_texts, sx, s.colour, s.wide, s.name, s.dash);
}

void DepthPlotSvg::finish(const DepthPlot& plot, std::string& out) const {
  out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(kWidth - kLeft - kRight) + "\" height=\"" + num(kHeight - kTop - kBottom) +
         "\" fill=\"none\" stroke=\"#444\"/>";
  out += text_at(kWidth / 2 + kLeft / 2, kHeight - 8, plot.value_label, "middle");
  out += text_at(14, kHeight / 2, plot.depth_label, "middle",
                 " transform=\"rotate(-90 14 " + num(kHeight / 2) + ")\"");
  out += "</svg>";
}

std::string depth_plot_svg(const DepthPlot& plot) {
  SeriesExtent extent;
  for (const Series& s : plot.series) extent.add(s);
  std::string out;
  const DepthPlotSvg svg(plot, extent, out);
  for (const Series& s : plot.series) svg.series(s, out);
  svg.finish(plot, out);
  return out;
}

std::string curve_plot_svg(const CurvePlot& plot) {
  double ymin = 0, ymax = 0, pmin = 0, pmax = 0;
  for (double v : plot.y) ymin = std::min(ymin, v), ymax = std::max(ymax, v);
  for (double v : plot.p) pmin = std::min(pmin, v), pmax = std::max(pmax, v);
  if (plot.mark) {
    ymin = std::min(ymin, (*plot.mark)[0]), ymax = std::max(ymax, (*plot.mark)[0]);
    pmin = std::min(pmin, (*plot.mark)[1]), pmax = std::max(pmax, (*plot.mark)[1]);
  }
  if (plot.level) pmin = std::min(pmin, *plot.level), pmax = std::max(pmax, *plot.level);
  const Axis ax = nice_axis(ymin, ymax);
  const Axis ay = nice_axis(pmin, pmax);
  const Scale sx{ax.lo, ax.hi, kLeft, kCurveWidth - kRight};
  const Scale sy{ay.lo, ay.hi, kCurveHeight - kBottom, kTop};
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escape(plot.id) +
                    "\" class=\"curve-plot\" width=\"" + num(kCurveWidth) + "\" height=\"" +
                    num(kCurveHeight) + "\" viewBox=\"0 0 " + num(kCurveWidth) + " " +
                    num(kCurveHeight) + "\">";
  out += "<rect x=\"0\" y=\"0\" width=\"" + num(kCurveWidth) + "\" height=\"" +
         num(kCurveHeight) + "\" fill=\"#fff\"/>";
  out += text_at(kCurveWidth / 2, 16, plot.title, "middle", " font-weight=\"bold\"");
  out += grid(ax, ay, sx, sy);
  constexpr std::string_view kZero = "stroke=\"#888\" stroke-width=\"1\"";
  out += line(sx(0), sy(ay.lo), sx(0), sy(ay.hi), kZero);
  out += line(sx(ax.lo), sy(0), sx(ax.hi), sy(0), kZero);
  CoordinateTexts p_texts;
  p_texts.fill(plot.p, sy);
  append_polyline(out, plot.y, p_texts, sx, plot.colour, false, plot.title);
  if (plot.level) {
    out += line(sx(ax.lo), sy(*plot.level), sx(ax.hi), sy(*plot.level),
                "stroke=\"#c00\" stroke-width=\"1\" stroke-dasharray=\"5,3\"");
    out += text_at(sx(ax.hi) - 2, sy(*plot.level) - 3, plot.level_label, "end",
                   " fill=\"#c00\" font-size=\"10\"");
  }
  if (plot.mark) {
    const auto [my, mp] = *plot.mark;
    out += "<circle class=\"operating-point\" data-station=\"" +
           std::to_string(plot.mark_station) + "\" data-y=\"" + exact_shortest(my) +
           "\" data-p=\"" + exact_shortest(mp) + "\" cx=\"" + num(sx(my)) + "\" cy=\"" +
           num(sy(mp)) + "\" r=\"4\" fill=\"#fff\" stroke=\"#000\" stroke-width=\"2\"/>";
  }
  out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(kCurveWidth - kLeft - kRight) + "\" height=\"" +
         num(kCurveHeight - kTop - kBottom) + "\" fill=\"none\" stroke=\"#444\"/>";
  out += text_at(kCurveWidth / 2 + kLeft / 2, kCurveHeight - 8, plot.y_label, "middle");
  out += text_at(14, kCurveHeight / 2, plot.p_label, "middle",
                 " transform=\"rotate(-90 14 " + num(kCurveHeight / 2) + ")\"");
  out += "</svg>";
  return out;
}

namespace {

// The strip's size in px: its height and depth scale are those of the depth
// plots; the wall stands between a backfill column of labels on the left
// and an excavation column on the right.
constexpr double kStripWidth = 440, kWallX = 220;
constexpr double kLineStep = 13;  // px from one label line to the next
constexpr double kLabelSize = 10; // font-size of the labels, px

// A label line to place: the depth (px) of its mark, where it goes.
struct Placed {
  double mark = 0, y = 0;
  std::string_view text, colour;  // the strip's own, which outlives the placing
};

// Moves the labels of one column apart: in order of their marks, each at
// least one line below the one above; then, from the bottom, each at least
// one line above the one below and not below `bottom`.
void spread(std::vector<Placed>& labels, double top, double bottom) {
  std::stable_sort(labels.begin(), labels.end(),
                   [](const Placed& a, const Placed& b) { return a.mark < b.mark; });
  double next = top;
  for (Placed& l : labels) {
    l.y = std::max(l.mark, next);
    next = l.y + kLineStep;
  }
  double limit = bottom;
  for (auto it = labels.rbegin(); it != labels.rend(); ++it) {
    it->y = std::min(it->y, limit);
    limit = it->y - kLineStep;
  }
}

void append_labels(TextOut& text, const std::vector<Placed>& labels, double x,
                   std::string_view anchor, double leader_x) {
  for (const Placed& l : labels) {
    std::string& out = text.text();
    if (std::fabs(l.y - l.mark) > 0.5) {
      out += line(leader_x, l.mark, x, l.y - 3, "stroke=\"#aaa\" stroke-width=\"0.6\"");
    }
    out += "<text class=\"label\" x=\"" + num(x) + "\" y=\"" + num(l.y) +
           "\" text-anchor=\"" + std::string(anchor) + "\" font-size=\"" + num(kLabelSize) +
           "\" fill=\"" + std::string(l.colour) + "\">" + escape(l.text) + "</text>";
    text.flush_if_large();
  }
}

}  // namespace

void write_ground_strip_svg(const GroundStrip& strip, TextOut& text) {
  std::string& out = text.text();  // written out as it grows
  const Axis ay = nice_axis(0, strip.depth_max);
  const Scale sy{ay.lo, ay.hi, kTop, kHeight - kBottom};
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escape(strip.id) +
         "\" class=\"ground-strip\" width=\"" + num(kStripWidth) + "\" height=\"" +
         num(kHeight) + "\" viewBox=\"0 0 " + num(kStripWidth) + " " + num(kHeight) +
         "\" data-depth-min=\"" + exact(ay.lo) + "\" data-depth-max=\"" + exact(ay.hi) + "\">";
  out += "<rect x=\"0\" y=\"0\" width=\"" + num(kStripWidth) + "\" height=\"" +
         num(kHeight) + "\" fill=\"#fff\"/>";
  out += text_at(kStripWidth / 2, 16, "wall and ground (" + strip.depth_unit + ")", "middle",
                 " font-weight=\"bold\"");
  std::vector<Placed> left, right;
  constexpr std::array<const char*, 2> kBandFill = {"#efe4cf", "#e2d3b5"};
  for (std::size_t i = 0; i < strip.layers.size(); ++i) {
    const StripBand& b = strip.layers[i];
    const double y0 = sy(std::max(b.top, ay.lo)), y1 = sy(std::min(b.bottom, ay.hi));
    if (!(y1 > y0)) continue;
    out += "<rect class=\"layer\" x=\"4\" y=\"" + num(y0) + "\" width=\"" + num(kWallX - 8) +
           "\" height=\"" + num(y1 - y0) + "\" fill=\"" + kBandFill[i % 2] + "\"/>";
    // The lines of a layer share its mark, so that they stay together, in
    // their order, below the layer's top.
    for (const std::string& label : b.lines) left.push_back({y0 + kLabelSize + 2, 0, label, "#333"});
  }
  for (const StripMark& m : strip.marks) {
    if (m.depth < ay.lo || m.depth > ay.hi) continue;
    const double y = sy(m.depth);
    const double x0 = m.excavation_side ? kWallX : 4, x1 = m.excavation_side ? kStripWidth - 4 : kWallX;
    out += line(x0, y, x1, y, "class=\"mark\" stroke=\"" + m.colour + "\" stroke-width=\"1.4\"");
    text.flush_if_large();
    (m.excavation_side ? right : left).push_back({y - 2, 0, m.label, m.colour});
  }
  out += "<rect class=\"wall\" x=\"" + num(kWallX - 3) + "\" y=\"" + num(sy(0)) +
         "\" width=\"6\" height=\"" + num(sy(std::min(strip.toe, ay.hi)) - sy(0)) +
         "\" fill=\"#555\"/>";
  const std::string toe = "toe " + tick_text(strip.toe) + " " + strip.depth_unit;
  right.push_back({sy(std::min(strip.toe, ay.hi)) - 2, 0, toe, "#555"});
  spread(left, kTop + kLabelSize, kHeight - 6);
  spread(right, kTop + kLabelSize, kHeight - 6);
  append_labels(text, left, 8, "start", 8);
  append_labels(text, right, kWallX + 8, "start", kWallX + 4);
  out += "</svg>";
}

}  // namespace korvel::pages
