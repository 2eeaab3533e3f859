#include "svg_plot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace korvel::pages {

namespace {

// Plot size and margins in px.
constexpr double kWidth = 330, kHeight = 460;
constexpr double kLeft = 62, kRight = 14, kTop = 30, kBottom = 44;
constexpr double kCurveWidth = 300, kCurveHeight = 230;

// A coordinate in px, to 0.01 px.
void append_num(std::string& out, double v);

std::string num(double v) {
  std::string text;
  append_num(text, v);
  return text;
}

// A scale bound as the root element carries it: enough digits to invert.
std::string exact(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.12g", v);
  return text;
}

std::string tick_text(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", std::fabs(v) < 1e-12 ? 0.0 : v);
  return text;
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

// Appends v to `out` to 0.01 px: hundredths rounded to a whole number,
// written as integer digits (coordinates stay far inside its range).
void append_num(std::string& out, double v) {
  const long long hundredths = std::llround(v * 100);
  const unsigned long long magnitude =
      static_cast<unsigned long long>(hundredths < 0 ? -hundredths : hundredths);
  char text[32];
  char* at = text;
  if (hundredths < 0) *at++ = '-';
  at = std::to_chars(at, text + sizeof text, magnitude / 100).ptr;
  *at++ = '.';
  *at++ = static_cast<char>('0' + magnitude / 10 % 10);
  *at++ = static_cast<char>('0' + magnitude % 10);
  out.append(text, at);
}

std::string points_of(const std::vector<double>& xs, const std::vector<double>& ys,
                      const Scale& sx, const Scale& sy) {
  std::string pts;
  pts.reserve(xs.size() * 16);
  for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
    if (i > 0) pts += ' ';
    append_num(pts, sx(xs[i]));
    pts += ',';
    append_num(pts, sy(ys[i]));
  }
  return pts;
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

std::string polyline(const std::string& pts, std::string_view colour, bool wide,
                     std::string_view name) {
  return "<polyline class=\"series\" data-series=\"" + escape(name) + "\" points=\"" + pts +
         "\" fill=\"none\" stroke=\"" + std::string(colour) + "\"" +
         (wide ? " stroke-width=\"6\" stroke-opacity=\"0.35\"" : " stroke-width=\"1.6\"") + "/>";
}

}  // namespace

std::string escape(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string depth_plot_svg(const DepthPlot& plot) {
  double vmin = 0, vmax = 0, dmin = 0, dmax = 0;
  for (const Series& s : plot.series) {
    for (double v : s.value) vmin = std::min(vmin, v), vmax = std::max(vmax, v);
    for (double d : s.depth) dmin = std::min(dmin, d), dmax = std::max(dmax, d);
  }
  const Axis ax = nice_axis(vmin, vmax);
  const Axis ay = nice_axis(dmin, dmax);
  const Scale sx{ax.lo, ax.hi, kLeft, kWidth - kRight};
  const Scale sy{ay.lo, ay.hi, kTop, kHeight - kBottom};
  std::string out = "<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + escape(plot.id) +
                    "\" class=\"depth-plot\" width=\"" + num(kWidth) + "\" height=\"" +
                    num(kHeight) + "\" viewBox=\"0 0 " + num(kWidth) + " " + num(kHeight) +
                    "\" data-left=\"" + num(kLeft) + "\" data-top=\"" + num(kTop) +
                    "\" data-width=\"" + num(kWidth - kLeft - kRight) + "\" data-height=\"" +
                    num(kHeight - kTop - kBottom) + "\" data-value-min=\"" + exact(ax.lo) +
                    "\" data-value-max=\"" + exact(ax.hi) + "\" data-depth-min=\"" +
                    exact(ay.lo) + "\" data-depth-max=\"" + exact(ay.hi) + "\">";
  out += "<rect x=\"0\" y=\"0\" width=\"" + num(kWidth) + "\" height=\"" + num(kHeight) +
         "\" fill=\"#fff\"/>";
  out += text_at(kWidth / 2, 16, plot.title, "middle", " font-weight=\"bold\"");
  out += grid(ax, ay, sx, sy);
  out += line(sx(0), sy(ay.lo), sx(0), sy(ay.hi), "stroke=\"#888\" stroke-width=\"1\"");
  for (const Level& l : plot.levels) {
    if (l.depth < ay.lo || l.depth > ay.hi) continue;
    out += line(sx(ax.lo), sy(l.depth), sx(ax.hi), sy(l.depth),
                "class=\"level\" stroke=\"" + l.colour + "\" stroke-width=\"1.2\"" +
                    (l.dash.empty() ? "" : " stroke-dasharray=\"" + l.dash + "\""));
    out += text_at(l.label_left ? sx(ax.lo) + 2 : sx(ax.hi) - 2, sy(l.depth) - 3, l.label,
                   l.label_left ? "start" : "end", " fill=\"" + l.colour + "\" font-size=\"10\"");
  }
  for (const Series& s : plot.series) {
    out += polyline(points_of(s.value, s.depth, sx, sy), s.colour, s.wide, s.name);
  }
  out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(kWidth - kLeft - kRight) + "\" height=\"" + num(kHeight - kTop - kBottom) +
         "\" fill=\"none\" stroke=\"#444\"/>";
  out += text_at(kWidth / 2 + kLeft / 2, kHeight - 8, plot.value_label, "middle");
  out += text_at(14, kHeight / 2, plot.depth_label, "middle",
                 " transform=\"rotate(-90 14 " + num(kHeight / 2) + ")\"");
  return out + "</svg>";
}

std::string curve_plot_svg(const CurvePlot& plot) {
  double ymin = 0, ymax = 0, pmin = 0, pmax = 0;
  for (double v : plot.y) ymin = std::min(ymin, v), ymax = std::max(ymax, v);
  for (double v : plot.p) pmin = std::min(pmin, v), pmax = std::max(pmax, v);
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
  out += polyline(points_of(plot.y, plot.p, sx, sy), plot.colour, false, plot.title);
  out += "<rect x=\"" + num(kLeft) + "\" y=\"" + num(kTop) + "\" width=\"" +
         num(kCurveWidth - kLeft - kRight) + "\" height=\"" +
         num(kCurveHeight - kTop - kBottom) + "\" fill=\"none\" stroke=\"#444\"/>";
  out += text_at(kCurveWidth / 2 + kLeft / 2, kCurveHeight - 8, plot.y_label, "middle");
  out += text_at(14, kCurveHeight / 2, plot.p_label, "middle",
                 " transform=\"rotate(-90 14 " + num(kCurveHeight / 2) + ")\"");
  return out + "</svg>";
}

}  // namespace korvel::pages
