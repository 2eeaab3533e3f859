// The page and the CSV files of every bundled example, made by the
// command-line tool, checked against the report's own station tables: the
// deflection polylines of the page pass through the report's deflections
// at the report's depths, and the station CSV rows equal the report's rows.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExamples[] = {"cantilever",           "tieback",
                                     "stages",               "layered_cantilever",
                                     "braced_clay",          "soft_clay_cantilever",
                                     "tieback_sand_rock",    "stiff_clay_stages"};

using Row = std::vector<double>;

std::vector<double> numbers_of(const std::string& line, char separator) {
  std::vector<double> values;
  std::stringstream in(line);
  std::string token;
  while (std::getline(in, token, separator)) {
    if (token.empty()) continue;
    char* stop = nullptr;
    const double v = std::strtod(token.c_str(), &stop);
    if (stop == token.c_str() || *stop != '\0') return {};
    values.push_back(v);
  }
  return values;
}

// The station tables of a report, one per problem with results: the rows of
// nine values (station, X, deflection, slope, moment, shear, soil reaction,
// net force, EI) under the rule line of the table header.
std::vector<std::vector<Row>> report_tables(const std::string& report) {
  std::vector<std::vector<Row>> tables;
  std::istringstream in(report);
  std::string line;
  bool in_table = false;
  while (std::getline(in, line)) {
    if (line.starts_with("   ------    ----        ----")) {
      tables.emplace_back();
      in_table = true;
      continue;
    }
    if (!in_table) continue;
    const Row row = numbers_of(line, ' ');
    if (row.size() == 9) {
      tables.back().push_back(row);
    } else {
      in_table = false;
    }
  }
  return tables;
}

// The value of attribute `name` in the tag that starts at `at`.
std::string attribute(const std::string& text, std::size_t at, const std::string& name) {
  const std::size_t end = text.find('>', at);
  const std::size_t a = text.find(" " + name + "=\"", at);
  if (a == std::string::npos || a > end) return {};
  const std::size_t start = a + name.size() + 3;
  return text.substr(start, text.find('"', start) - start);
}

double number_attribute(const std::string& text, std::size_t at, const std::string& name) {
  return std::strtod(attribute(text, at, name).c_str(), nullptr);
}

// The points of stage k's polyline in the depth plot `id`, turned back into
// (value, depth) by the scale its <svg> carries, and what half of the 0.01 px
// the points are drawn to amounts to on each axis.
struct Plotted {
  std::vector<std::array<double, 2>> points;
  double value_half_step = 0, depth_half_step = 0;
};

Plotted plotted(const std::string& page, const std::string& id,
                                           int stage) {
  const std::size_t svg = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + id + "\"");
  if (svg == std::string::npos) return {};
  const double left = number_attribute(page, svg, "data-left");
  const double top = number_attribute(page, svg, "data-top");
  const double width = number_attribute(page, svg, "data-width");
  const double height = number_attribute(page, svg, "data-height");
  const double v0 = number_attribute(page, svg, "data-value-min");
  const double v1 = number_attribute(page, svg, "data-value-max");
  const double d0 = number_attribute(page, svg, "data-depth-min");
  const double d1 = number_attribute(page, svg, "data-depth-max");
  const std::size_t line = page.find("data-series=\"stage " + std::to_string(stage) + "\"", svg);
  if (line == std::string::npos || line > page.find("</svg>", svg)) return {};
  Plotted p;
  p.value_half_step = 0.005 / width * (v1 - v0);
  p.depth_half_step = 0.005 / height * (d1 - d0);
  std::istringstream in(attribute(page, line, "points"));
  std::string pair;
  while (in >> pair) {
    const std::size_t comma = pair.find(',');
    const double px = std::stod(pair.substr(0, comma));
    const double py = std::stod(pair.substr(comma + 1));
    p.points.push_back(
        {v0 + (px - left) / width * (v1 - v0), d0 + (py - top) / height * (d1 - d0)});
  }
  return p;
}

bool run_example(const std::string& name) {
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + KORVEL_SOURCE_DIR +
                              "/examples/" + name + "/" + name + ".dat -o " + name +
                              " >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Within the rounding of a report field (four significant digits) and of the
// value compared with it.
void expect_report_value(double actual, double report, double extra, const std::string& what) {
  const double tolerance = 5.01e-4 * std::fabs(report) + extra;
  EXPECT_LE(std::fabs(actual - report), tolerance) << what << ": " << actual << " vs " << report;
}

TEST(ResultsPage, DeflectionPolylinesPassThroughTheReportedDeflections) {
  ScopedWorkDir dir;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(run_example(name)) << read_file("cli.err");
    const std::string page = read_file(fs::path(name) / (std::string(name) + ".html"));
    const std::vector<std::vector<Row>> tables =
        report_tables(read_file(fs::path(name) / (std::string(name) + ".out")));
    ASSERT_FALSE(tables.empty());
    for (std::size_t k = 0; k < tables.size(); ++k) {
      const Plotted p = plotted(page, "plot-deflection", static_cast<int>(k + 1));
      ASSERT_EQ(p.points.size(), tables[k].size()) << "stage " << k + 1;
      for (std::size_t i = 0; i < p.points.size(); ++i) {
        const Row& r = tables[k][i];
        const std::string where = "stage " + std::to_string(k + 1) + " station " + std::to_string(i);
        expect_report_value(p.points[i][0], r[2], p.value_half_step, where + " deflection");
        expect_report_value(p.points[i][1], r[1], p.depth_half_step, where + " depth");
      }
    }
  }
}

TEST(ResultsPage, StationCsvRowsEqualTheReportRows) {
  ScopedWorkDir dir;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(run_example(name)) << read_file("cli.err");
    const std::vector<std::vector<Row>> tables =
        report_tables(read_file(fs::path(name) / (std::string(name) + ".out")));
    std::istringstream csv(read_file(fs::path(name) / (std::string(name) + "_stations.csv")));
    std::string line;
    std::getline(csv, line);
    EXPECT_TRUE(line.starts_with("stage,station,depth (")) << line;
    std::size_t rows = 0;
    while (std::getline(csv, line)) {
      const Row row = numbers_of(line, ',');
      ASSERT_EQ(row.size(), 11u) << line;
      const std::size_t stage = static_cast<std::size_t>(row[0]) - 1;
      const std::size_t station = static_cast<std::size_t>(row[1]);
      ASSERT_LT(stage, tables.size());
      ASSERT_LT(station, tables[stage].size());
      const Row& report = tables[stage][station];
      EXPECT_EQ(row[1], report[0]);
      for (std::size_t j = 1; j < report.size(); ++j) {
        expect_report_value(row[j + 1], report[j], 0.0, line + " column " + std::to_string(j + 1));
      }
      ++rows;
    }
    std::size_t expected_rows = 0;
    for (const auto& t : tables) expected_rows += t.size();
    EXPECT_EQ(rows, expected_rows);
  }
}

// The rows of a CSV table whose cells are all numbers, by their first two
// cells (stage and station, or stage and curve).
std::map<std::pair<int, int>, std::vector<Row>> csv_rows(const std::string& text) {
  std::map<std::pair<int, int>, std::vector<Row>> rows;
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  while (std::getline(in, line)) {
    const Row row = numbers_of(line, ',');
    if (row.size() >= 2) rows[{int(row[0]), int(row[1])}].push_back(row);
  }
  return rows;
}

// A curve read at y the test's own way: the straight segment holding y,
// the end segments extended.
double interpolate(const std::vector<Row>& points, double y) {
  std::size_t k = 1;
  while (k + 1 < points.size() && y > points[k][4]) ++k;
  const Row& a = points[k - 1];
  const Row& b = points[k];
  return a[5] + (b[5] - a[5]) * (y - a[4]) / (b[4] - a[4]);
}

// Every operating point marked on the page's p-y curves is the deflection
// and the soil reaction per unit length of its station in the stations
// CSV, lies on the curve (read at that deflection from the curves CSV by
// the test's own interpolation), stands at the curve's depth, and is not
// beyond the curve's largest |p|.
TEST(ResultsPage, OperatingPointsEqualTheStationsCsv) {
  ScopedWorkDir dir;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(run_example(name)) << read_file("cli.err");
    const fs::path base = fs::path(name) / name;
    const std::string page = read_file(base.string() + ".html");
    const auto stations = csv_rows(read_file(base.string() + "_stations.csv"));
    const auto curves = csv_rows(read_file(base.string() + "_curves.csv"));
    int marks = 0;
    for (std::size_t at = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"curve-");
         at != std::string::npos;
         at = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"curve-", at + 1)) {
      const std::string id = attribute(page, at, "id");
      int stage = 0, curve = 0;
      ASSERT_EQ(std::sscanf(id.c_str(), "curve-%d-%d", &stage, &curve), 2) << id;
      const std::size_t mark = page.find("class=\"operating-point\"", at);
      if (mark == std::string::npos || mark > page.find("</svg>", at)) continue;
      const std::size_t tag = page.rfind('<', mark);
      const int station = std::stoi(attribute(page, tag, "data-station"));
      const double y = std::stod(attribute(page, tag, "data-y"));
      const double p = std::stod(attribute(page, tag, "data-p"));
      const std::string where = id + " station " + std::to_string(station);
      const auto row = stations.find({stage, station});
      ASSERT_NE(row, stations.end()) << where;
      const Row& r = row->second.front();
      ASSERT_EQ(r.size(), 11u);
      EXPECT_EQ(y, r[3]) << where << ": deflection";
      EXPECT_EQ(p, r[10]) << where << ": soil reaction per unit length";
      const std::vector<Row>& points = curves.at({stage, curve});
      const double step = stations.at({stage, 1}).front()[2];
      EXPECT_LE(std::fabs(r[2] - points.front()[2]), 0.5 * step + 0.01) << where << ": depth";
      expect_report_value(p, interpolate(points, y), 1e-9 * std::fabs(p), where + " on the curve");
      double most = 0;
      for (const Row& pt : points) most = std::max(most, std::fabs(pt[5]));
      EXPECT_LE(std::fabs(p), most * (1 + 1e-9)) << where << ": beyond the ultimate resistance";
      ++marks;
    }
    EXPECT_GT(marks, 0);
  }
}

// The report's station table gives the toe half its soil reaction (the
// station force there stands for half an increment); the stations CSV's
// last column gives it whole: twice the table's value, within the table's
// four digits and the closure of the iteration.
TEST(ResultsPage, TheToeCarriesItsWholeSoilReaction) {
  ScopedWorkDir dir;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(run_example(name)) << read_file("cli.err");
    const std::vector<std::vector<Row>> tables =
        report_tables(read_file(fs::path(name) / (std::string(name) + ".out")));
    const auto stations =
        csv_rows(read_file(fs::path(name) / (std::string(name) + "_stations.csv")));
    for (std::size_t k = 0; k < tables.size(); ++k) {
      const Row& toe = tables[k].back();
      const Row& row = stations.at({int(k + 1), int(toe[0])}).front();
      expect_report_value(row[10], 2 * toe[6], 2e-3 * std::fabs(toe[6]),
                          "stage " + std::to_string(k + 1) + " toe");
      EXPECT_NE(toe[6], 0.0);
    }
  }
}

// The estimated box of a one-line SVG label: a sans-serif character is
// taken 0.62 of the font size wide (wider than the average of digits and
// lower case), the line from the font size above its base line to a quarter
// below it.
struct Box {
  double x0, y0, x1, y1;
  std::string text;
};

std::size_t characters(const std::string& text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if ((c & 0xC0) == 0x80) continue;  // a continuation byte of UTF-8
    if (c == '&') i = text.find(';', i);  // a character reference is one character
    ++n;
  }
  return n;
}

std::vector<Box> label_boxes(const std::string& svg) {
  std::vector<Box> boxes;
  for (std::size_t at = svg.find("<text class=\"label\""); at != std::string::npos;
       at = svg.find("<text class=\"label\"", at + 1)) {
    const double x = number_attribute(svg, at, "x");
    const double y = number_attribute(svg, at, "y");
    const double size = number_attribute(svg, at, "font-size");
    const std::size_t start = svg.find('>', at) + 1;
    const std::string text = svg.substr(start, svg.find("</text>", start) - start);
    const double width = 0.62 * size * static_cast<double>(characters(text));
    const std::string anchor = attribute(svg, at, "text-anchor");
    const double x0 = anchor == "start" ? x : anchor == "end" ? x - width : x - width / 2;
    boxes.push_back({x0, y - size, x0 + width, y + 0.25 * size, text});
  }
  return boxes;
}

// The strip beside the depth plots labels every level and layer once, and
// no two of its labels overlap, nor leave the strip: on every example, and
// on the layered cantilever with both water tables at one depth (the usual
// case), whose two water labels are both there.
TEST(ResultsPage, TheGroundStripLabelsDoNotOverlap) {
  ScopedWorkDir dir;
  const std::string layered = read_file(std::string(KORVEL_SOURCE_DIR) +
                                        "/examples/layered_cantilever/layered_cantilever.dat");
  const std::string one_water = "5.0 1.0 1.0 6.0 6.0 1.0 1 0.0 0.0";
  const std::size_t record = layered.find("5.0 1.0 1.0 2.0 6.0 1.0 1 0.0 0.0");
  ASSERT_NE(record, std::string::npos);
  write_file("one_water.dat", std::string(layered).replace(record, one_water.size(), one_water));
  std::vector<std::string> pages;
  for (const char* name : kExamples) {
    ASSERT_TRUE(run_example(name)) << name << read_file("cli.err");
    pages.push_back(fs::path(name) / (std::string(name) + ".html"));
  }
  ASSERT_EQ(std::system((std::string(KORVEL_CLI_PATH) +
                         " one_water.dat -o one_water >cli.out 2>cli.err").c_str()),
            0);
  pages.push_back("one_water/one_water.html");
  for (const std::string& path : pages) {
    SCOPED_TRACE(path);
    const std::string page = read_file(path);
    const std::size_t at = page.find("class=\"ground-strip\"");
    ASSERT_NE(at, std::string::npos);
    const std::string svg = page.substr(at, page.find("</svg>", at) - at);
    const double width = number_attribute(page, page.rfind('<', at), "width");
    const std::vector<Box> boxes = label_boxes(svg);
    ASSERT_FALSE(boxes.empty());
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_GE(a.x0, 0.0) << a.text;
      EXPECT_LE(a.x1, width) << a.text;
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        const bool apart = a.x1 <= b.x0 || b.x1 <= a.x0 || a.y1 <= b.y0 || b.y1 <= a.y0;
        EXPECT_TRUE(apart) << "\"" << a.text << "\" over \"" << b.text << "\"";
      }
    }
    if (path.starts_with("one_water")) {
      int water = 0;
      for (const Box& b : boxes) water += b.text.starts_with("water, ") && b.text.ends_with(" 6.00 m");
      EXPECT_EQ(water, 2);
    }
  }
}

// The number of points of the first polyline of the <svg> with `id`; -1
// without that plot.
int polyline_points(const std::string& page, const std::string& id) {
  const std::size_t svg = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + id + "\"");
  if (svg == std::string::npos) return -1;
  const std::size_t line = page.find("<polyline", svg);
  if (line == std::string::npos || line > page.find("</svg>", svg)) return 0;
  std::istringstream in(attribute(page, line, "points"));
  int n = 0;
  for (std::string pair; in >> pair;) ++n;
  return n;
}

// A run that did not give results explains itself: how it ended in words,
// with the limit, the station and depth and the iteration (the cantilever's
// iteration file gives 2.749 and 3.583 in at the head in iterations 1 and
// 2: beyond a limit of 3 in in iteration 2, the head being the station that
// moves most); the earth pressure it used (the example's three points) and
// its curves (six of seven drawn); its iteration history, one point per
// line of the iteration file. An input error shows the report's message
// with its input line.
TEST(ResultsPage, AFailedAnalysisExplainsItself) {
  const std::string cantilever =
      read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/cantilever/cantilever.dat");
  const struct {
    const char* name;
    std::string from, to;
    std::string sentence;
    int history_points;
  } cases[] = {
      {"deflection limit of 3 in", "60 6.0 12.0 ", "60 6.0 3.0 ",
       "The deflection exceeded the limit of 3 in at station 0, depth 0.00 ft (deflection 3.583 "
       "in), in iteration 2; 7 stations were beyond the limit.",
       2},
      {"two iterations", "360.0 100 0 0", "360.0 2 0 0",
       "The iteration did not close within the tolerance in 2 iterations; the largest change of "
       "the last iteration was 0.8347 in; the largest deflection, 3.583 in, at station 0, depth "
       "0.00 ft.",
       2},
      {"an increment length below zero", "60 6.0 12.0 ", "60 -6.0 12.0 ",
       "The run stopped on an input error: ERROR -- INCREMENT LENGTH MUST BE GREATER THAN ZERO, "
       "FOUND -6.000E+00.",
       -1},
      {"a word for a count", "1 0 1 1 0 1 1 7 1 0 0 0", "1 0 zero 1 0 1 1 7 1 0 0 0",
       "The run stopped on an input error: ERROR -- INPUT LINE 2: EXPECTED AN INTEGER (NUMBER OF "
       "WALL SECTIONS), FOUND &#39;zero&#39;.",
       -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkDir dir;
    const std::size_t at = cantilever.find(c.from);
    ASSERT_NE(at, std::string::npos);
    write_file("case.dat", std::string(cantilever).replace(at, c.from.size(), c.to));
    std::system((std::string(KORVEL_CLI_PATH) + " case.dat -o out >cli.out 2>cli.err").c_str());
    const std::string page = read_file("out/case.html");
    EXPECT_NE(page.find(c.sentence), std::string::npos) << page.substr(0, 4000);
    EXPECT_EQ(polyline_points(page, "history-change-1"), c.history_points);
    EXPECT_EQ(polyline_points(page, "history-head-1"), c.history_points);
    if (c.history_points < 0) continue;
    EXPECT_NE(page.find("<p>The largest change was least"), std::string::npos);
    EXPECT_EQ(polyline_points(page, "plot-pressure"), 3);
    for (int i : {1, 2, 3, 4, 5, 7}) {
      EXPECT_EQ(polyline_points(page, "curve-1-" + std::to_string(i)), 9) << i;
    }
    EXPECT_EQ(polyline_points(page, "plot-deflection"), -1);
  }
}

TEST(ResultsPage, NoHtmlLeavesThePageOutAndKeepsTheTables) {
  ScopedWorkDir dir;
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + KORVEL_SOURCE_DIR +
                              "/examples/tieback/tieback.dat -o out --no-html >cli.out 2>cli.err";
  ASSERT_EQ(std::system(command.c_str()), 0) << read_file("cli.err");
  EXPECT_FALSE(fs::exists("out/tieback.html"));
  // The report's values, then the tension: 40865 lb along the tendon,
  // 40865 cos 15 deg / 8 ft horizontally per foot of wall.
  const std::string table = read_file("out/tieback_tie_backs.csv");
  const std::string head =
      "stage,tie back,station,depth (ft),spacing (ft),area (in2),angle (deg),"
      "horizontal force per station (lb),force per station (lb),force per tie back (lb),"
      "prestress force (lb),tension per tie back (lb),horizontal tension per length of wall "
      "(lb/ft)\n"
      "1,1,12,6,8,1.5,15,-4934.1,-5108.1,-40865,40000,40865,";
  ASSERT_EQ(table.substr(0, head.size()), head);
  expect_report_value(std::stod(table.substr(head.size())), 40865 * std::cos(15 * M_PI / 180) / 8,
                      1e-12, "horizontal tension per foot of wall");
  EXPECT_NE(read_file("cli.out").find("korvel: problem 1 \"Anchored sheet pile wall: one "
                                      "prestressed tie back, top restraint\": closed in 3 "
                                      "iterations; max deflection"),
            std::string::npos)
      << read_file("cli.out");
}

}  // namespace
}  // namespace korvel::testing
