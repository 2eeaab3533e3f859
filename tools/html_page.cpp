/*
 * Builds the HTML results page of a run one stage at a time. PageWriter::add writes each stage's
 * summary row, warnings, check item, outcome, legend entry and p-y curves into separate TextOut
 * buffers, which spill to scratch files when asked. It also queues the stage's series for every
 * depth plot in SeriesStores, and adds to the envelopes, the level lines and the ground strip.
 * PageWriter::finish then writes the head, summary, warnings, checks, outcomes, depth plots, sign
 * conventions and curves in that order by copying the buffers, so every stage must be added before
 * finish. write_html_page does the whole job in memory for a vector of stages.
 */
#include "html_page.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "ground_strip.h"
#include "stage_summary.h"
#include "svg_plot.h"

namespace korvel::pages {

namespace {

// Stage colours, told apart also by readers with a colour vision deficiency;
// they repeat after eight stages.
constexpr std::array<const char*, 8> kColours = {"#0072B2", "#D55E00", "#009E73", "#CC79A7",
                                                 "#E69F00", "#56B4E9", "#000000", "#999933"};
// One grey serves both envelope series and their legend entry.
constexpr const char* kEnvelopeColour = "#777777";
// These two colours are the same values that ground_strip.cpp uses for its water and tie back
// marks.
constexpr const char* kWaterColour = "#1f77b4";
constexpr const char* kTieBackColour = "#7a3b00";
// The p-y curves drawn per stage; the CSV file holds them all.
constexpr std::size_t kCurvesShown = 6;

// The print rule keeps plots and tables from splitting across printed pages.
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

// The index wraps around, so stage 9 (k = 8) gets stage 1's colour.
const char* colour_of(std::size_t stage) { return kColours[stage % kColours.size()]; }

// A column of the station results of a stage.
using Column = std::vector<double> Stage::*;

// For example, ("y", "in") gives "y (in)".
std::string unit_label(const char* name, const char* unit) {
  return std::string(name) + " (" + unit + ")";
}

// A level with the same label at a depth within 1e-9 is kept once, so a water table or tie back
// repeated by every stage draws one line. An excavation at the same depth in a later stage keeps
// the first stage's colour, because colour is not compared.
void add_level(std::vector<Level>& levels, Level level) {
  for (const Level& l : levels) {
    if (l.label == level.label && std::fabs(l.depth - level.depth) < 1e-9) return;
  }
  levels.push_back(std::move(level));
}

// The excavation levels, tie backs and water tables of stage `k`, added to
// those of the stages before.
void add_levels(const Stage& s, std::size_t k, std::vector<Level>& levels) {
  if (s.excavation) {
    // Each excavation is dashed in its stage's colour, and the two water tables get their own dash
    // patterns.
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

// The row of stage `k` in the summary table; `u` are the page's units
// (those of the first stage with results, so known for any stage that has
// results).
void write_summary_row(const Stage& s, std::size_t k, const UnitNames& u, std::string& out) {
  // The stage number is bold in the stage's colour so that the row matches the plot lines.
  out += std::string("<tr><td><b style=\"color:") + colour_of(k) + "\">" +
         std::to_string(k + 1) + "</b> " + escape(s.label) + "</td><td>" +
         escape(outcome_text(s)) + "</td>";
  // A row with results has nine cells after stage and outcome: three value and depth pairs, the
  // mobilisation pair and the tie backs. This matches colspan 9 below.
  if (s.has_results()) {
    for (const auto* column : {&s.deflection, &s.moment, &s.shear}) {
      // Each column gives its extreme value in scientific notation, with the depth where it
      // occurs.
      const Extreme e = largest(*column, s.depth);
      out += "<td>" + sci(e.value) + "</td><td>" + fixed2(e.depth) + "</td>";
    }
    const Mobilisation m = largest_mobilisation(s);
    // When no mobilisation is known, two empty cells keep the columns aligned.
    if (m.known) {
      out += "<td>" + fixed2(m.fraction) +
             (m.excavation_side ? " (excavation side)" : " (backfill side)") + "</td><td>" +
             fixed2(m.depth) + "</td>";
    } else {
      out += "<td></td><td></td>";
    }
    out += "<td>";
    for (const TieBackRow& t : s.tie_backs) {
      // The depth unit is the page's, while tie_back_words gets the stage's own units.
      out += std::to_string(t.number) + " at " + fixed2(t.depth) + " " + u.depth + ": " +
             escape(tie_back_words(t, s.units())) + "<br>";
    }
    out += "</td>";
  } else {
    out += "<td colspan=\"9\">no results</td>";
  }
  out += "</tr>\n";
}

void write_summary_header(const UnitNames& u, std::string& out) {
  // The eleven header cells match the two leading cells plus the nine result cells of each row.
  out += std::string("<table><tr><th>stage</th><th>outcome</th><th>largest deflection (") +
         u.length + ")</th><th>at (" + u.depth + ")</th><th>largest moment (" + u.moment +
         ")</th><th>at (" + u.depth + ")</th><th>largest shear (" + u.force + ")</th><th>at (" +
         u.depth + ")</th><th>largest mobilised fraction of p<sub>ult</sub></th><th>at (" +
         u.depth + ")</th><th>tie backs</th></tr>\n";
}

// The warnings of stage `k`, as items of the list under the summary.
void write_warning_items(const Stage& s, std::size_t k, std::string& out) {
  for (const std::string& w : s.warnings) {
    out += std::string("<li><b style=\"color:") + colour_of(k) + "\">" + std::to_string(k + 1) +
           "</b> " + escape(w) + "</li>\n";
  }
}

// The checks beside the analysis of stage `k`, as an item of the list
// under the warnings, when it has them.
void write_check_item(const Stage& s, std::size_t k, std::string& out) {
  // A stage without check lines adds nothing, so finish leaves out the checks section when no
  // stage has any.
  if (s.checks.empty()) return;
  out += std::string("<li><b style=\"color:") + colour_of(k) + "\">" + std::to_string(k + 1) +
         "</b>";
  // All of a stage's check lines are joined into one list item.
  for (const std::string& line : s.checks) out += " " + escape(line);
  out += "</li>\n";
}

// The list this opens is closed by finish after the check items are copied in.
constexpr std::string_view kChecksIntro =
    "<h2>Checks beside the p-y analysis</h2>\n<p>The embedment by limit equilibrium: the "
    "generated active pressure and water behind the wall against Rankine passive pressure "
    "in front of it, with the factor on the passive pressure chosen for the run.</p>\n"
    "<ul class=\"checks\">\n";

// The legend entry of stage `k`, when it has results.
void write_legend_entry(const Stage& s, std::size_t k, std::string& out) {
  // Only stages with results have lines on the depth plots, so only they get a legend entry.
  if (!s.has_results()) return;
  out += std::string("<span><b style=\"border-color:") + colour_of(k) + "\"></b> stage " +
         std::to_string(k + 1) + "</span>";
}

// The sign conventions and how the page reads the station results.
void write_conventions(std::string& out) {
  // This text is fixed and does not depend on the stages.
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
  // With no more than kCurvesShown curves, every curve is shown.
  if (n <= kCurvesShown) {
    for (std::size_t i = 0; i < n; ++i) shown.push_back(i);
    return shown;
  }
  // The indices always include the first and last curves. For n = 11 they are 0, 2, 4, 6, 8, 10,
  // and for n = 7 integer division gives 0, 1, 2, 3, 4, 6.
  for (std::size_t i = 0; i < kCurvesShown; ++i) shown.push_back(i * (n - 1) / (kCurvesShown - 1));
  return shown;
}

// The operating point of curve `i` of a stage, when the stage has one.
const OperatingPoint* operating_point(const Stage& s, std::size_t i) {
  // A linear search returns the first operating point for that curve, or null when the curve has
  // none.
  for (const OperatingPoint& o : s.operating) {
    if (o.curve == i) return &o;
  }
  return nullptr;
}

// The p-y curves of stage `k`, when it has curves.
void write_curves(const Stage& s, std::size_t k, std::string& out) {
  if (s.curves.empty()) return;
  const UnitNames& u = s.units();
  out += "<h3>p-y curves, stage " + std::to_string(k + 1) + " (" +
         std::to_string(s.curves.size()) + " curves; the CSV file holds them all" +
         (s.operating.empty() ? "" : "; the circle is where the wall sits on the curve") +
         ")</h3>\n<div class=\"plots\">\n";
  for (std::size_t i : curves_shown(s.curves.size())) {
    const DepthCurve& c = s.curves[i];
    // A mark station of -1 means no operating point until one is found below.
    CurvePlot plot{"curve-" + std::to_string(k + 1) + "-" + std::to_string(i + 1),
                   "depth " + fixed2(c.depth) + " " + u.depth, unit_label("y", u.length),
                   unit_label("p", u.per_length), colour_of(k), {}, {}, {}, -1, {}, {}};
    for (const auto& pt : c.points) {
      // The first value of a point is the deflection y and the second is the reaction p.
      plot.y.push_back(pt[0]);
      plot.p.push_back(pt[1]);
    }
    if (const OperatingPoint* o = operating_point(s, i)) {
      plot.mark = std::array<double, 2>{o->y, o->p};
      plot.mark_station = static_cast<int>(o->station);
      // The mobilised fraction joins the title only when p_ult is positive.
      if (o->p_ult > 0) {
        plot.title += ", " + fixed2(o->fraction) + " of p_ult";
      }
    }
    out += curve_plot_svg(plot);
    out += "\n";
  }
  out += "</div>\n";
}

// The iteration history of a stage as a table, and its largest change and
// head deflection per iteration as two plots, the head deflection with the
// limit.
void write_history(const Stage& s, std::size_t k, std::string& out) {
  const std::vector<IterationRow>& rows = s.history.rows;
  // A stage without iteration rows gets neither plots nor a table.
  if (rows.empty()) return;
  const UnitNames& u = s.units();
  const std::string stage = std::to_string(k + 1);
  CurvePlot change{"history-change-" + stage, "largest change per iteration", "iteration",
                   unit_label("largest change", u.length), colour_of(k), {}, {}, {}, -1, {}, {}};
  CurvePlot head{"history-head-" + stage, "head deflection per iteration", "iteration",
                 unit_label("deflection of station 0", u.length), colour_of(k), {}, {}, {}, -1, {}, {}};
  for (const IterationRow& r : rows) {
    // The iteration number is the horizontal value of both plots.
    change.y.push_back(r.iteration);
    change.p.push_back(r.largest_change);
    head.y.push_back(r.iteration);
    // deflection[0] is the head, station 0.
    head.p.push_back(r.deflection[0]);
  }
  // The limit line is drawn only when the stage ended by exceeding the deflection limit and a
  // positive limit is known.
  if (s.outcome == Outcome::deflection_exceeded && s.notes.deflection_limit > 0) {
    head.level = s.notes.deflection_limit;
    head.level_label = "limit";
  }
  out += "<div class=\"plots\">\n" + curve_plot_svg(change) + "\n" + curve_plot_svg(head) +
         "\n</div>\n<table class=\"history\"><tr><th>iteration</th><th>stations not closed</th>"
         "<th>largest change (" + u.length + ")</th><th>deflection of stations 0, 1, 2, 3 (" +
         u.length + ")</th></tr>\n";
  for (const IterationRow& r : rows) {
    // Only the first four stations' deflections are listed.
    out += "<tr><td>" + std::to_string(r.iteration) + "</td><td>" + std::to_string(r.not_closed) +
           "</td><td>" + sci(r.largest_change) + "</td><td>" + sci(r.deflection[0]) + ", " +
           sci(r.deflection[1]) + ", " + sci(r.deflection[2]) + ", " + sci(r.deflection[3]) +
           "</td></tr>\n";
  }
  out += "</table>\n";
}

// How stage `k` ended, in words; for a stage without results, what it used
// and how its iteration went.
void write_outcome(const Stage& s, std::size_t k, std::string& out) {
  out += std::string("<p class=\"outcome\"><b style=\"color:") + colour_of(k) + "\">" +
         std::to_string(k + 1) + "</b> " + escape(outcome_sentence(s)) + "</p>\n";
  // Only a stage without results goes on to its divergence text and iteration history.
  if (s.has_results()) return;
  // An empty divergence text adds no paragraph.
  if (const std::string d = divergence_text(s); !d.empty()) {
    out += "<p>" + escape(d) + "</p>\n";
  }
  write_history(s, k, out);
}

// The smallest and largest value per station of one column over the stages
// with results, when all of them share the same stations.
class EnvelopeSum {
 public:
  void add(const std::vector<double>& depth, const std::vector<double>& v) {
    // The first stage sets the depths and both bounds.
    if (n_ == 0) {
      depth_ = depth;
      lo_ = hi_ = v;
    } else if (differs_ || depth != depth_) {
      differs_ = true;
    } else {
      // The loop stops at the shorter of the two lengths.
      for (std::size_t i = 0; i < v.size() && i < lo_.size(); ++i) {
        lo_[i] = std::min(lo_[i], v[i]);
        hi_[i] = std::max(hi_[i], v[i]);
      }
    }
    // Every stage is counted, including ones that differ.
    ++n_;
  }
  // The envelope's two series; none for fewer than two stages or stages on
  // different stations.
  std::vector<Series> series() const {
    // No envelope is drawn for a single stage, because it would just repeat that stage's line.
    if (differs_ || n_ < 2) return {};
    return {{"envelope (least)", kEnvelopeColour, lo_, depth_, true, ""},
            {"envelope (greatest)", kEnvelopeColour, hi_, depth_, true, ""}};
  }

 private:
  std::vector<double> depth_, lo_, hi_;
  int n_ = 0;
  bool differs_ = false;
};

// The series of one depth plot, kept as they come (in a scratch file when
// the page is written to one) with their extent, until the plot is drawn.
class SeriesStore {
 public:
  // Without scratch, everything stays in memory in store_.
  explicit SeriesStore(bool scratch) {
    if (scratch) store_.open_scratch();
  }

  // Each series is written as a length-prefixed name, colour and dash, then the counted values and
  // depths, then one character for wide. draw reads the fields back in exactly this order, so the
  // put and get calls must stay in step.
  void add(const Series& s) {
    // The extent grows as series arrive, so the axes are known before any series is read back.
    extent_.add(s);
    put_text(s.name);
    put_text(s.colour);
    put_text(s.dash);
    put_values(s.value);
    put_values(s.depth);
    store_.text() += s.wide ? '1' : '0';
    store_.flush_if_large();
    ++count_;
  }
  bool empty() const { return count_ == 0; }
  const SeriesExtent& extent() const { return extent_; }

  // Draws every series kept, in order.
  void draw(const DepthPlotSvg& svg, TextOut& out) {
    // Reading starts from the beginning of what was stored.
    store_.start_reading();
    // One Series is reused for every read so that its strings and vectors keep their capacity.
    Series s;
    for (std::size_t k = 0; k < count_; ++k) {
      get_text(s.name);
      get_text(s.colour);
      get_text(s.dash);
      get_values(s.value);
      get_values(s.depth);
      char wide = '0';
      store_.read(&wide, 1);
      s.wide = wide == '1';
      // Each series is drawn as soon as it is read, and the output is flushed when large, so only
      // one series is held at a time.
      svg.series(s, out.text());
      out.flush_if_large();
    }
  }

 private:
  // Sizes are stored as the raw bytes of a size_t and read back only by get_size in the same
  // process.
  void put_size(std::size_t n) { store_.text().append(reinterpret_cast<const char*>(&n), sizeof n); }
  void put_text(const std::string& t) {
    put_size(t.size());
    store_.text() += t;
  }
  void put_values(const std::vector<double>& v) {
    put_size(v.size());
    store_.text().append(reinterpret_cast<const char*>(v.data()), v.size() * sizeof(double));
  }
  std::size_t get_size() {
    std::size_t n = 0;
    store_.read(reinterpret_cast<char*>(&n), sizeof n);
    return n;
  }
  void get_text(std::string& t) {
    // The string is sized from the stored length before its bytes are read into it.
    t.resize(get_size());
    store_.read(t.data(), t.size());
  }
  void get_values(std::vector<double>& v) {
    v.resize(get_size());
    store_.read(reinterpret_cast<char*>(v.data()), v.size() * sizeof(double));
  }

  TextOut store_;
  SeriesExtent extent_;
  std::size_t count_ = 0;
};

// The four plots of the station results: id, title, column.
struct StationPlot {
  std::string_view id;
  const char* name;
  // This points to the member of UnitNames that names this plot's value unit.
  const char* UnitNames::*unit;
  Column column;
};
// This order fixes both the order of the plots on the page and the indices of Parts::station and
// Parts::envelopes.
constexpr StationPlot kStationPlots[] = {
    {"deflection", "deflection", &UnitNames::length, &Stage::deflection},
    {"moment", "bending moment", &UnitNames::moment, &Stage::moment},
    {"shear", "shear", &UnitNames::force, &Stage::shear},
    {"soil-reaction", "soil reaction per unit length", &UnitNames::per_length, &Stage::reaction},
};

}  // namespace

std::string depth_plot_id(std::string_view quantity) {
  // For example, "moment" gives "plot-moment".
  return "plot-" + std::string(quantity);
}

// What the page holds of the stages added, until it is written.
struct PageWriter::Parts {
  explicit Parts(bool scratch)
      : mobilisation(scratch), pressure(scratch), utilisation(scratch) {
    // The six text buffers spill to scratch files only when the page is built with scratch.
    for (TextOut* t : {&summary, &warnings, &checks, &outcomes, &legend, &curves}) {
      if (scratch) t->open_scratch();
    }
    for (std::size_t i = 0; i < std::size(kStationPlots); ++i) {
      // A deque builds each store in place and never relocates it, so SeriesStore needs no move.
      station.emplace_back(scratch);
    }
  }

  TextOut summary, warnings, checks, outcomes, legend, curves;
  std::deque<SeriesStore> station;  // the series of kStationPlots
  // Each envelope has the same index as its plot in kStationPlots.
  EnvelopeSum envelopes[std::size(kStationPlots)];
  SeriesStore mobilisation, pressure, utilisation;
  std::vector<Level> levels;
  GroundStripBuilder strip;
  // These are kept as pointers to what units() returned for those stages.
  const UnitNames* first_units = nullptr;    // of the first stage
  const UnitNames* results_units = nullptr;  // of the first stage with results
  int with_results = 0;
  // depth_max comes from station depths, and pressure_depth_max from pressure rows; the latter
  // widens the axis only when no stage has results.
  double depth_max = 0, pressure_depth_max = 0;

  // The units of the page: those of the first stage with results, else of
  // the first stage.
  const UnitNames& units() const {
    // first_units is set by the first add, so this needs at least one stage; finish checks for
    // none before calling it.
    return results_units != nullptr ? *results_units : *first_units;
  }
};

namespace {

// The series stage `k` adds to each depth plot.
void add_series(const Stage& s, std::size_t k, PageWriter::Parts& p) {
  const std::string name = "stage " + std::to_string(k + 1);
  if (s.has_results()) {
    // This count decides whether the page draws the station plots and the envelope legend.
    ++p.with_results;
    for (std::size_t i = 0; i < std::size(kStationPlots); ++i) {
      const Column column = kStationPlots[i].column;
      // s.*column picks this plot's vector from the stage.
      p.envelopes[i].add(s.depth, s.*column);
      p.station[i].add({name, colour_of(k), s.*column, s.depth, false, ""});
    }
    // The utilisation series is added only when it has one value per station.
    if (s.utilisation.size() == s.depth.size()) {
      p.utilisation.add({name, colour_of(k), s.utilisation, s.depth, false, ""});
    }
  }
  Series front{name + ", excavation side", colour_of(k), {}, {}, false, ""};
  Series back{name + ", backfill side", colour_of(k), {}, {}, false, "4,3"};
  for (const OperatingPoint& o : s.operating) {
    // Curves without a positive p_ult give no point.
    if (o.p_ult <= 0) continue;
    front.depth.push_back(o.depth);
    back.depth.push_back(o.depth);
    // Every point goes into both series, with 0 on the other side, so both share depths. For
    // example, a fraction of 0.4 on the excavation side gives 0.4 in front and 0 behind.
    front.value.push_back(o.excavation_side ? o.fraction : 0);
    back.value.push_back(o.excavation_side ? 0 : o.fraction);
  }
  if (!front.depth.empty()) {
    p.mobilisation.add(front);
    p.mobilisation.add(back);
  }
  Series pressure{name, colour_of(k), {}, {}, false, ""};
  for (const PressureRow& r : s.pressure) {
    // v[0] is the depth of the row and v[1] its pressure.
    pressure.depth.push_back(r.v[0]);
    pressure.value.push_back(r.v[1]);
  }
  // A stage without pressure rows adds no pressure series.
  if (!pressure.depth.empty()) p.pressure.add(pressure);
}

// Draws one depth plot of the page: `first` (the envelope), then the
// stages' series in `store`; nothing when `only_with_series` and the stages
// gave no series.
void draw(const PageWriter::Parts& p, const std::string& id, const char* title,
          const std::string& value_label, const std::vector<Series>& first, SeriesStore& store,
          TextOut& out, bool only_with_series = false) {
  // Only plots that may be empty are called with only_with_series; the station plots are always
  // drawn.
  if (only_with_series && store.empty()) return;
  // The levels of every stage are drawn on every depth plot.
  const DepthPlot plot{id, title, value_label, unit_label("depth", p.units().depth), {}, p.levels};
  // The extent is widened by the envelope series so the axes cover them as well as the stages.
  SeriesExtent extent = store.extent();
  for (const Series& s : first) extent.add(s);
  // Building the SVG writes the plot's opening, so the series and finish must follow on the same
  // text.
  const DepthPlotSvg svg(plot, extent, out.text());
  for (const Series& s : first) svg.series(s, out.text());
  store.draw(svg, out);
  svg.finish(plot, out.text());
  out.flush_if_large();
}

// The depth plots: the strip of the wall and the ground, the results of the
// stages that have them, the mobilisation and the earth pressure.
void write_depth_plots(PageWriter::Parts& p, TextOut& out) {
  const UnitNames& u = p.units();
  const bool any_results = p.with_results > 0;
  // Without results the depth axis also covers the pressure rows, which are then the only depth
  // data.
  const double depth_max = any_results ? p.depth_max : std::max(p.depth_max, p.pressure_depth_max);
  out.text() += "<h2>Results against depth</h2>\n";
  if (any_results) {
    out.text() += "<p class=\"legend\">";
    p.legend.copy_to(out);
    if (p.with_results > 1) {
      out.text() += std::string("<span><b style=\"border-top-width:6px;opacity:0.35;border-color:") +
                    kEnvelopeColour + "\"></b> envelope of the stages</span>";
    }
    out.text() += "</p>\n";
  } else {
    out.text() += "<p>No stage has results to plot; the earth pressure and the p-y curves the "
                  "analysis used follow.</p>\n";
  }
  out.text() += "<div class=\"plots\">\n";
  // finish hands the strip's marks over, so the depth plots are written once per page.
  write_ground_strip_svg(p.strip.finish(depth_max), out);
  out.text() += "\n";
  if (any_results) {
    for (std::size_t i = 0; i < std::size(kStationPlots); ++i) {
      const StationPlot& sp = kStationPlots[i];
      draw(p, depth_plot_id(sp.id), sp.name, unit_label(sp.name, u.*sp.unit),
           p.envelopes[i].series(), p.station[i], out);
      out.text() += "\n";
    }
    // The mobilisation plot is drawn only when stages have results.
    draw(p, depth_plot_id("mobilisation"), "mobilised fraction of p_ult", "|p| / p_ult (0 to 1)", {},
         p.mobilisation, out, true);
    out.text() += "\n";
  }
  // The earth pressure is drawn even without results, because the generator gives it before any
  // analysis.
  draw(p, depth_plot_id("pressure"), "earth pressure",
       unit_label("earth pressure times width", u.per_length), {}, p.pressure, out, true);
  if (!p.utilisation.empty()) {
    out.text() += "\n";
    draw(p, depth_plot_id("utilisation"), "bending utilisation", "|M| / M capacity", {},
         p.utilisation, out, true);
  }
  out.text() += "\n</div>\n";
}

}  // namespace

PageWriter::PageWriter(std::string title, bool scratch)
    : title_(std::move(title)), parts_(std::make_unique<Parts>(scratch)) {}

// The destructor is defaulted here, where Parts is complete, as the unique_ptr needs.
PageWriter::~PageWriter() = default;

void PageWriter::add(const Stage& s) {
  Parts& p = *parts_;
  // k counts stages from 0 in the order they are added.
  const std::size_t k = stages_++;
  if (k == 0) p.first_units = &s.units();
  // Only the first stage with results sets the page units; later ones leave them.
  if (s.has_results() && p.results_units == nullptr) p.results_units = &s.units();
  write_summary_row(s, k, p.units(), p.summary.text());
  write_warning_items(s, k, p.warnings.text());
  write_check_item(s, k, p.checks.text());
  write_outcome(s, k, p.outcomes.text());
  write_legend_entry(s, k, p.legend.text());
  write_curves(s, k, p.curves.text());
  // Each buffer is flushed to its scratch file once large, so memory stays bounded over long runs.
  for (TextOut* t : {&p.summary, &p.warnings, &p.checks, &p.outcomes, &p.legend, &p.curves}) {
    t->flush_if_large();
  }
  add_series(s, k, p);
  add_levels(s, k, p.levels);
  p.strip.add(s, k);
  // The depth range is the deepest station of any stage.
  for (double d : s.depth) p.depth_max = std::max(p.depth_max, d);
  for (const PressureRow& r : s.pressure) p.pressure_depth_max = std::max(p.pressure_depth_max, r.v[0]);
}

void PageWriter::finish(TextOut& out) {
  Parts& p = *parts_;
  std::string& o = out.text();
  o += "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">\n<title>" +
       escape(title_) + "</title>\n<style>" + std::string(kStyle) +
       "</style></head><body>\n<h1>" + escape(title_) + "</h1>\n";
  // With no stages the page stops after its heading, before p.units() would find no units.
  if (stages_ == 0) {
    o += "<p>The run wrote no problem.</p></body></html>\n";
    return;
  }
  const UnitNames& u = p.units();
  o += "<h2>Summary</h2>\n";
  write_summary_header(u, o);
  p.summary.copy_to(out);
  out.text() += "</table>\n";
  // The warnings and checks sections appear only when some stage wrote an item.
  if (p.warnings.size_written() > 0) {
    out.text() += "<h2>Warnings</h2>\n<ul class=\"warnings\">\n";
    p.warnings.copy_to(out);
    out.text() += "</ul>\n";
  }
  if (p.checks.size_written() > 0) {
    out.text() += kChecksIntro;
    p.checks.copy_to(out);
    out.text() += "</ul>\n";
  }
  out.text() += "<h2>How each analysis ended</h2>\n";
  p.outcomes.copy_to(out);
  // The depth plots come after the outcomes and before the conventions and curves.
  write_depth_plots(p, out);
  write_conventions(out.text());
  p.curves.copy_to(out);
  out.text() += "</body></html>\n";
  out.flush_if_large();
}

void write_html_page(const std::string& title, const std::vector<Stage>& stages,
                     std::string& out) {
  // Without scratch, all the buffers stay in memory.
  PageWriter page(title, false);
  for (const Stage& s : stages) page.add(s);
  TextOut text;
  page.finish(text);
  // The page is added to whatever out already holds.
  out += text.text();
}

}  // namespace korvel::pages
