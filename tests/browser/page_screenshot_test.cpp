// Every bundled example's results page rendered by a real browser (headless
// Chromium) to a screenshot: the browser ends without an error, and the
// screenshot is not blank where the depth plots must be. Skipped, with a
// message, on a machine without the browser.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "png_image.h"
#include "support/scoped_dir.h"

namespace korvel::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kExamples[] = {"cantilever",           "tieback",
                                     "stages",               "layered_cantilever",
                                     "braced_clay",          "soft_clay_cantilever",
                                     "tieback_sand_rock",    "stiff_clay_stages"};

// The browsers tried, first found on PATH wins.
constexpr const char* kBrowsers[] = {"chromium-headless-shell", "chromium"};

// The screenshot size, and the column where the first depth plot (the
// deflection) ends: the page's left margin, the strip of the wall and the
// ground with the gap after it, and the plot's width.
constexpr int kWindowWidth = 1400, kWindowHeight = 1800;
constexpr int kFirstPlotRight = 24 + 440 + 8 + 330;
// The colour of stage 1 on the page, and how far an anti-aliased pixel of
// its lines may stray from it in each channel.
constexpr int kStageOne[3] = {0x00, 0x72, 0xB2};
constexpr int kColourSlack = 40;
// A deflection curve runs down the whole wall: well over a hundred rows of
// pixels; the legend swatch of the stage covers three.
constexpr int kRowsOfACurve = 150;

std::string find_browser() {
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/bin";
  for (const char* name : kBrowsers) {
    std::size_t start = 0;
    while (start <= dirs.size()) {
      const std::size_t end = std::min(dirs.find(':', start), dirs.size());
      const fs::path candidate = fs::path(dirs.substr(start, end - start)) / name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
      start = end + 1;
    }
  }
  return {};
}

int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Renders `page` to `shot` with a fresh profile folder; returns the
// browser's exit status, its output left in browser.log.
int screenshot(const std::string& browser, const fs::path& page, const fs::path& shot,
               int width = kWindowWidth, int height = kWindowHeight) {
  const fs::path profile = fs::absolute("profile-" + shot.stem().string() + "-" +
                                        shot.parent_path().filename().string());
  fs::create_directories(profile);
  const std::string command =
      browser +
      " --headless --no-sandbox --disable-gpu --disable-quic --no-first-run"
      " --disable-background-networking --disable-component-update --disable-sync"
      " --user-data-dir=" + profile.string() + " --screenshot=" + fs::absolute(shot).string() +
      " --window-size=" + std::to_string(width) + "," + std::to_string(height) +
      " file://" + fs::absolute(page).string() + " >browser.log 2>&1";
  return run(command);
}

bool is_stage_one(const PngImage& image, int x, int y) {
  const std::uint8_t* px = &image.rgb[(std::size_t(y) * image.width + x) * 3];
  for (int c = 0; c < 3; ++c) {
    if (std::abs(int(px[c]) - kStageOne[c]) > kColourSlack) return false;
  }
  return true;
}

// The rows in which stage 1's colour appears left of `right`.
int rows_with_stage_one(const PngImage& image, int right) {
  int rows = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < std::min(right, image.width); ++x) {
      if (is_stage_one(image, x, y)) {
        ++rows;
        break;
      }
    }
  }
  return rows;
}

TEST(BrowserPage, EveryExamplePageRendersWithItsPlots) {
  const std::string browser = find_browser();
  if (browser.empty()) GTEST_SKIP() << "no headless Chromium on PATH (chromium-headless-shell)";
  ScopedWorkDir dir;
  for (const char* name : kExamples) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run(std::string(KORVEL_CLI_PATH) + " " + KORVEL_SOURCE_DIR + "/examples/" + name +
                  "/" + name + ".dat -o " + name + " >cli.out 2>cli.err"),
              0);
    const fs::path shot = fs::path(name) / "page.png";
    ASSERT_EQ(screenshot(browser, fs::path(name) / (std::string(name) + ".html"), shot), 0)
        << read_file("browser.log");
    const PngImage image = read_png(shot.string());
    ASSERT_EQ(image.error, "");
    EXPECT_EQ(image.width, kWindowWidth);
    EXPECT_EQ(image.height, kWindowHeight);
    EXPECT_GE(rows_with_stage_one(image, kFirstPlotRight), kRowsOfACurve);
  }
}

// The <svg> element with `id` in `page`, empty when there is none.
std::string svg_of(const std::string& page, const std::string& id) {
  const std::size_t at = page.find("<svg xmlns=\"http://www.w3.org/2000/svg\" id=\"" + id + "\"");
  if (at == std::string::npos) return {};
  const std::size_t end = page.find("</svg>", at);
  return page.substr(at, end + 6 - at);
}

// The page of an analysis beyond its deflection limit (the cantilever with
// a limit of 3 in) shows, drawn in the stage's colour, the earth pressure
// it used (down the wall's 30 ft), its p-y curves (from the backfill to the
// excavation side's resistance) and its iteration history (two
// iterations: the largest change falls from 2.749 to 0.835 in, the head
// deflection rises from 2.749 to 3.583 in). Each plot is rendered alone and
// the rows of pixels in the stage's colour are counted.
TEST(BrowserPage, AFailedAnalysisShowsWhatItUsedAndHowItWent) {
  const std::string browser = find_browser();
  if (browser.empty()) GTEST_SKIP() << "no headless Chromium on PATH (chromium-headless-shell)";
  ScopedWorkDir dir;
  const std::string cantilever =
      read_file(std::string(KORVEL_SOURCE_DIR) + "/examples/cantilever/cantilever.dat");
  const std::size_t limit = cantilever.find("60 6.0 12.0 ");
  ASSERT_NE(limit, std::string::npos);
  write_file("fail.dat", std::string(cantilever).replace(limit, 12, "60 6.0 3.0 "));
  run(std::string(KORVEL_CLI_PATH) + " fail.dat -o out >cli.out 2>cli.err");
  const std::string page = read_file("out/fail.html");
  const struct {
    const char* id;
    int least_rows;  // of the plot's height: 460 px for depth plots, 230 for the others
  } plots[] = {
      {"plot-pressure", 300}, {"curve-1-2", 60}, {"curve-1-7", 60},
      {"history-change-1", 60}, {"history-head-1", 25},
  };
  for (const auto& p : plots) {
    SCOPED_TRACE(p.id);
    const std::string svg = svg_of(page, p.id);
    ASSERT_FALSE(svg.empty());
    const std::string html = std::string(p.id) + ".html";
    write_file(html, "<!DOCTYPE html><html><body style=\"margin:0\">" + svg + "</body></html>");
    const fs::path shot = std::string(p.id) + ".png";
    ASSERT_EQ(screenshot(browser, html, shot, 400, 500), 0) << read_file("browser.log");
    const PngImage image = read_png(shot.string());
    ASSERT_EQ(image.error, "");
    EXPECT_GE(rows_with_stage_one(image, image.width), p.least_rows);
  }
}

// The reader itself on a page whose plots are taken out: the same check
// finds no curve, so a blank page cannot pass.
TEST(BrowserPage, APageWithoutPlotsFailsTheCheck) {
  const std::string browser = find_browser();
  if (browser.empty()) GTEST_SKIP() << "no headless Chromium on PATH (chromium-headless-shell)";
  ScopedWorkDir dir;
  write_file("blank.html",
             "<!DOCTYPE html><html><body><h1 style=\"color:#0072B2\">no plots</h1></body></html>");
  ASSERT_EQ(screenshot(browser, "blank.html", "blank.png"), 0) << read_file("browser.log");
  const PngImage image = read_png("blank.png");
  ASSERT_EQ(image.error, "");
  EXPECT_LT(rows_with_stage_one(image, kFirstPlotRight), kRowsOfACurve);
  EXPECT_GT(rows_with_stage_one(image, kFirstPlotRight), 0);  // the heading is seen
}

}  // namespace
}  // namespace korvel::testing
