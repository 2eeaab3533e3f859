// The named (TOML) input format: a classic input converted to it and back
// runs to the same outputs as the original; the reader's message for each
// broken file of tests/named/broken names its key and line; the committed
// JSON Schema is the one the record grammar makes; the grammar's
// capacities are the engine's.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "classic_records.h"
#include "engine/state.h"
#include "named_convert.h"
#include "named_schema.h"
#include "record_grammar.h"
#include "support/example_input.h"
#include "support/scoped_dir.h"

namespace korvel {
namespace {

namespace fs = std::filesystem;
using testing::Edit;
using testing::edited;
using testing::example;
using testing::read_file;
using testing::ScopedWorkDir;
using testing::write_file;

const fs::path kSource = KORVEL_SOURCE_DIR;

bool is_date_line(const std::string& line) {
  return line.find("Date:  ") != std::string::npos && line.find("Time:  ") != std::string::npos;
}

// The first line where two outputs differ, the report's date line aside;
// empty when they agree.
std::string first_difference(const std::string& a, const std::string& b) {
  std::istringstream sa(a), sb(b);
  std::string la, lb;
  for (int n = 1;; ++n) {
    const bool more_a = static_cast<bool>(std::getline(sa, la));
    const bool more_b = static_cast<bool>(std::getline(sb, lb));
    if (!more_a && !more_b) return {};
    if (more_a != more_b || (la != lb && !(is_date_line(la) && is_date_line(lb)))) {
      return "line " + std::to_string(n) + ": '" + la + "' vs '" + lb + "'";
    }
  }
}

// Runs `input` (a file name in the current folder) through the tool into
// folder `out`; returns the exit status.
int run_tool(const std::string& input, const std::string& out) {
  const std::string command = std::string(KORVEL_CLI_PATH) + " " + input + " -o " + out +
                              " --no-html >" + out + ".log 2>&1";
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every file of folder `a` but the classic input equals its namesake in `b`.
void expect_same_outputs(const fs::path& a, const fs::path& b, const std::string& what) {
  int compared = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(a)) {
    if (e.path().extension() == ".dat") continue;
    const fs::path other = b / e.path().filename();
    ASSERT_TRUE(fs::exists(other)) << what << ": " << other;
    EXPECT_EQ(first_difference(read_file(e.path()), read_file(other)), "")
        << what << ": " << e.path().filename();
    ++compared;
  }
  EXPECT_GE(compared, 3) << what;  // the report, the plot data and the iteration file at least
}

struct RoundTrip {
  const char* name;
  std::string classic;
  bool runs = true;  // the analysis runs (a fuzz seed may stop on an input error, alike both ways)
};

std::vector<RoundTrip> round_trips() {
  std::vector<RoundTrip> cases;
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "examples")) {
    const fs::path dat = e.path() / (e.path().filename().string() + ".dat");
    if (fs::exists(dat)) cases.push_back({"", read_file(dat)});
  }
  // The fuzz seeds: whole inputs of every option, save the fragments and
  // the batches of calls that only the fuzz targets read.
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "fuzz/seeds")) {
    const std::string name = e.path().filename().string();
    if (name.starts_with("calls_") || name == "test_generated_pressure_d9b8722d64.dat") continue;
    cases.push_back({"", read_file(e.path()), false});
  }
  const std::string doc = read_file(kSource / "docs/input.md");
  const std::size_t open = doc.find("```text\n", doc.find("<!-- worked-example:start -->"));
  const std::size_t close = doc.find("```", open + 8);
  cases.push_back({"worked example", doc.substr(open + 8, close - open - 8)});
  const std::string cantilever = example("cantilever");
  const std::string soft_clay = example("soft_clay_cantilever");
  // The free-format forms a classic record may take, and the records the
  // examples do not hold.
  cases.push_back({"slash ends control record 2",
                   edited(cantilever, {{3, "60 6.0 12.0 0.0001 180.0 12.0 360.0 100 /"}})});
  cases.push_back({"wall height left unread between commas",
                   edited(cantilever, {{3, "60,6.0,12.0,0.0001,180.0,12.0,,100,0,0"}})});
  cases.push_back({"repeated values and a leading null",
                   edited(cantilever, {{7, "12.0 0.0 18.0 12.0 2*0.0 2*0.375"}, {9, ",0 0.0 0 0"}})});
  cases.push_back({"tapered section",
                   edited(cantilever, {{8, "0 0 0 184.2 0 0 0 0 29.0E6 0 0 1"},
                                       {8, "12.0 0.0 18.0 12.0 0.0 0.0 0.5 0.5\n"
                                           "0 0 0 250.0 0 0 0 0 29.0E6 0 0", true}})});
  cases.push_back({"specified deflection and slope at the head",
                   edited(cantilever, {{2, "1 1 1 1 0 1 1 7 1 0 0 0"},
                                       {3, "0 3 0.0 0.0", true}})});
  cases.push_back({"load and restraint records",
                   edited(cantilever, {{12, "2\n1 0 10 100.0 0.0 -50.0\n2 20 30 50.0 0.0 0.0"},
                                       {13, "1\n0 0 1 500.0 1.0E6"}})});
  cases.push_back({"p-y modification factors and a surcharge line",
                   edited(soft_clay, {{2, "1 0 1 1 2 2 2 0 1 0 0 0"},
                                      {13, "1\n0.0 0.8 1.0\n480.0 0.6 1.2", true},
                                      {16, "1\n2 50.0 24.0 0.0 0.0 1.0"}})});
  // A nonlinear section with rebars, a strand and both reserved lists, its
  // EI from a moment-curvature table of two levels.
  cases.push_back({"nonlinear section with its moment-curvature table",
                   edited(cantilever, {{5, "0 0 6 1"},
                                       {7, "12.0 0 10.5 11.5 184.2 14.5 15.5 16.5 29.0E6\n"
                                           "1 101 102 103 104 105 106 107 108 109 110\n"
                                           "111 112 113 114 115 116 1 2 3 4"},
                                       {8, "PZ27\n0 0 0 0 2 201 202 203 204 205 1\n"
                                           "0 0 0 6 2 3 301 302 303 304\n11 2 3 4 5\n21 2 3 4 5\n"
                                           "0 0 0 0 1 401 402 403 404 405 -7 -7\n16 7 8 9 10\n"
                                           "1 0 0 -8 -8\n-1.25\n0 0 0 0 0 0 0 501 502 503 504\n"
                                           "0 0 1 1 -9 -9\n-2.5"},
                                       {9, ""},
                                       {10, ""},
                                       {11, "0 2\n0.0 0\n0 3\n0.0 0.0\n5.34E5 1.0E-4\n"
                                            "8.0E5 1.0E-3\n100.0 0\n0 2\n0.0 0.0\n9.0E5 1.0E-2"}})});
  // Values a change of unit must carry exactly, both ways: decimals a binary
  // factor of 12 would not give back (7.3, 0.1), seventeen digits, exponent
  // forms, a negative and a large value, and millimetres of surcharge lines.
  cases.push_back({"awkward values in ft and in",
                   edited(soft_clay, {{3, "60 6.0 12.0 0.0001 120.29999999999998 12.0 3.6D2 100 0 0"},
                                      {14, "1.2029999999999998E2 12.0 12.0 7.3 600.1 1.0 0 0.0 0.0"},
                                      {15, "0.0 -1e-3 0.0 0.0 0.0 1.0E+30"},
                                      {16, "1\n2 50.0 24.000000000000004 0.1 7.3 1.0"},
                                      {18, "1 480.1"}})});
  cases.push_back({"awkward surcharge distances in mm",
                   edited(example("layered_cantilever"), {{17, "3 20.0 2000.5 1.7E3 0.3 1.0"}})});
  cases.push_back({"awkward pressure table depths",
                   edited(cantilever, {{16, "179.99999999999997 50.0000"}, {17, "3.6e2 0.0"}})});
  cases.push_back({"a curve at every second station",
                   edited(soft_clay, {{3, "60 6.0 12.0 0.0001 120.0 12.0 360.0 100 2 0"}})});
  cases.push_back({"a long-term problem after the first",
                   edited(soft_clay, {{21, "9"}, {21, soft_clay, true}})});
  return cases;
}

TEST(NamedRoundTrip, ClassicToNamedAndBackRunsToTheSameOutputs) {
  for (const RoundTrip& c : round_trips()) {
    const std::string what = c.name[0] != '\0' ? c.name : c.classic.substr(0, c.classic.find('\n'));
    SCOPED_TRACE(what);
    ScopedWorkDir dir;
    const std::string named = named::classic_to_named(c.classic);
    const std::string back = named::named_to_classic(named, "wall.toml");
    // The named form of the records written back is the same named file.
    EXPECT_EQ(named::classic_to_named(back), named);
    write_file("wall.dat", c.classic);
    write_file("wall.toml", named);
    const int status = run_tool("wall.dat", "classic");
    if (c.runs) {
      EXPECT_EQ(status, 0) << what;
    }
    EXPECT_NE(status, 2) << what;
    EXPECT_EQ(run_tool("wall.toml", "named"), status) << what;
    expect_same_outputs("classic", "named", what);
    EXPECT_EQ(read_file("named/wall.dat"), back) << what;
  }
}

// A classic file the engine would not read converts to nothing: the
// converter names the line and the value as the engine's reading does.
TEST(NamedRoundTrip, ClassicFileTheEngineRejectsIsNotConverted) {
  struct Case {
    const char* name;
    std::string classic;
    const char* message;
  };
  const std::string cantilever = example("cantilever");
  const Case cases[] = {
      {"a real for a count", edited(cantilever, {{2, "1 0.5 1 1 0 1 1 7 1 0 0 0"}}),
       "line 2: expected an integer (specified), found '0.5'"},
      {"lines after the last continuation", cantilever + "Another title\n",
       "line 88: the continuation record ended the run; 1 lines after it are not read"},
      {"a file that ends inside a record", cantilever.substr(0, cantilever.find("\n0 0 6 0")),
       "line 5: expected a number (a reserved value of the cross section), found the end of the file"},
  };
  for (const Case& c : cases) {
    try {
      named::classic_to_named(c.classic);
      ADD_FAILURE() << c.name << ": converted";
    } catch (const named::ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.name;
    }
  }
}

TEST(NamedRoundTrip, CommittedExampleFilesAreTheirClassicFiles) {
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "examples")) {
    const fs::path toml = e.path() / (e.path().filename().string() + ".toml");
    if (!fs::exists(e.path() / (e.path().filename().string() + ".dat"))) continue;
    ASSERT_TRUE(fs::exists(toml)) << toml;
    ScopedWorkDir dir;
    write_file("wall.dat", read_file(fs::path(toml).replace_extension(".dat")));
    write_file("wall.toml", read_file(toml));
    ASSERT_EQ(run_tool("wall.dat", "classic"), run_tool("wall.toml", "named")) << toml;
    expect_same_outputs("classic", "named", toml.string());
  }
}

// The README's wall leaves out what the engine takes as zero; its plot data
// are those of the example it is written from, to the last digit.
TEST(NamedRoundTrip, ReadmeWallRunsAsItsExample) {
  const std::string readme = read_file(kSource / "README.md");
  const std::size_t open = readme.find("```toml\n", readme.find("<!-- readme-wall:start -->"));
  const std::size_t close = readme.find("```", open + 8);
  ASSERT_NE(close, std::string::npos);
  ScopedWorkDir dir;
  write_file("wall.toml", readme.substr(open + 8, close - open - 8));
  write_file("wall.dat", example("soft_clay_cantilever"));
  ASSERT_EQ(run_tool("wall.toml", "named"), 0);
  ASSERT_EQ(run_tool("wall.dat", "classic"), 0);
  EXPECT_EQ(read_file("named/wall.plt"), read_file("classic/wall.plt"));
  EXPECT_EQ(read_file("named/wall.pyg"), read_file("classic/wall.pyg"));
}

TEST(NamedReader, BrokenFilesNameTheKeyAndTheLine) {
  struct Case {
    const char* file;
    const char* message;
  };
  const Case cases[] = {
      {"analysis_not_a_table", "analysis_not_a_table.toml:15: analysis must be a table, found an integer"},
      {"curve_deflections_not_increasing", "curve_deflections_not_increasing.toml:68: curve[1].point[2].y times the curve's y_multiplier (1) must be greater than that of the point before (-3), found -5"},
      {"curve_y_multiplier_zero", "curve_y_multiplier_zero.toml:51: curve[1].point[2].y times the curve's y_multiplier (0) must be greater than that of the point before (0), found 0"},
      {"friction_angle_of_90", "friction_angle_of_90.toml:84: soil.layer[1].at_top.friction_angle must be at least 0 and below 90, found 90"},
      {"increments_out_of_range", "increments_out_of_range.toml:16: analysis.increments must be at least 1 and at most 409, found 410"},
      {"integer_with_a_point", "integer_with_a_point.toml:17: analysis.increments must be an integer, found a number"},
      {"layers_not_in_order", "layers_not_in_order.toml:108: soil.layer[2].bottom must be deeper than 3, the bottom of the layer above, found 3"},
      {"missing_section_name", "missing_section_name.toml:30: missing required key 'wall.cross_section[1].name'"},
      {"mistyped_required_key", "mistyped_required_key.toml:16: unknown key 'incremets' in [analysis] (did you mean 'increments'?)"},
      {"negative_water_table", "negative_water_table.toml:60: soil.water_backfill must be at least 0, found -1"},
      {"problem_never_read", "problem_never_read.toml:174: [[problem]] 1 is never read: the continuation before it ends the run"},
      {"sand_without_friction", "sand_without_friction.toml:93: soil.layer[1].at_top.friction_angle of a sand must be above 0, found 0"},
      {"text_for_a_number", "text_for_a_number.toml:17: analysis.increment_length must be a number, found a text"},
      {"toml_syntax", "toml_syntax.toml:16: Error while parsing value: could not determine value type"},
      {"too_many_curve_points", "too_many_curve_points.toml:65: curve[1].point has 35 items, more than the 34 the engine holds"},
      {"unknown_earth_pressure_name", "unknown_earth_pressure_name.toml:4: earth_pressure = \"tabel\" is not one of \"none\", \"table\", \"generated\", \"apparent\", \"pressure curves\", \"apparent from k\""},
      {"unknown_key", "unknown_key.toml:23: unknown key 'max_iteration' in [analysis] (did you mean 'max_iterations'?)"},
      {"unknown_soil_model", "unknown_soil_model.toml:78: soil.layer[1].model = \"peat\" is not one of \"soft clay\", \"stiff clay with free water\", \"stiff clay without free water\", \"sand\", \"silt\", \"rock\", \"weak rock\""},
      {"unknown_table", "unknown_table.toml:174: key 'soil' at the top of the problem is not read: it belongs elsewhere, or the options of this problem leave it out"},
      {"zero_increment_length", "zero_increment_length.toml:17: analysis.increment_length must be above 0, found 0"},
      {"profile_above_the_tip", "profile_above_the_tip.toml:54: the soil profile ends at 25, above the wall tip at 30: the generated earth pressure needs soil down to the tip"},
      {"excavation_given_twice", "excavation_given_twice.toml:41: soil.free_height (12.5) and analysis.excavation_depth (10) are more than half an increment (0.25) apart: both are the depth of the excavation surface; make them equal"},
      {"clay_without_strength", "clay_without_strength.toml:58: soil.layer[1].at_top.strength must be above 0: the generated p-y curves of this layer are proportional to it, found 0"},
      {"option_5_without_coefficient", "option_5_without_coefficient.toml:62: soil.layer[1].at_top.earth_coefficient must be above 1e-07 for earth_pressure = \"apparent from k\" in every layer above the wall tip (rock has none), found 0"},
      {"curves_not_read", "curves_not_read.toml:45: curve is not read: the options of this problem read none of its items"},
      {"zero_tolerance", "zero_tolerance.toml:19: analysis.tolerance must be above 0 when the analysis iterates, found 0"},
      {"tie_back_below_the_wall", "tie_back_below_the_wall.toml:53: tie_back[1].depth (40) lies at station 80, outside the stations -3 to 73 of the wall"},
      {"curve_below_the_wall", "curve_below_the_wall.toml:46: curve[1].station (64) must be a station from -3 to 63 (the wall has 60 increments)"},
      {"zero_unit_weight", "zero_unit_weight.toml:82: soil.layer[1].at_top.unit_weight must be above 0, found 0"},
      {"zero_passive_factor", "zero_passive_factor.toml:99: checks.passive_factor must be above 0, found 0"},
      {"section_modulus_without_yield_stress", "section_modulus_without_yield_stress.toml:28: wall.cross_section[1].section_modulus needs yield_stress too: the moment capacity is their product"},
  };
  int files = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(kSource / "tests/named/broken")) {
    files += e.path().extension() == ".toml";
  }
  EXPECT_EQ(files, static_cast<int>(std::size(cases)));  // every broken file has its case
  for (const Case& c : cases) {
    const std::string name = std::string(c.file) + ".toml";
    const std::string text = read_file(kSource / "tests/named/broken" / name);
    try {
      named::named_to_classic(text, name);
      ADD_FAILURE() << c.file << ": accepted";
    } catch (const named::ConvertError& e) {
      EXPECT_EQ(std::string(e.what()), c.message) << c.file;
    }
  }
}

// A named input with a fault stops like any input error: status 1, and no
// classic file is left that a later run could take for its own.
TEST(NamedReader, ToolStopsOnAFaultWithTheInputErrorStatus) {
  ScopedWorkDir dir;
  const std::string name = "unknown_key.toml";
  write_file(name, read_file(kSource / "tests/named/broken" / name));
  EXPECT_EQ(run_tool(name, "out"), 1);
  EXPECT_FALSE(fs::exists("out/unknown_key.dat"));
  EXPECT_NE(read_file("out.log").find("unknown_key.toml:23: unknown key 'max_iteration'"),
            std::string::npos);
}

// In a batch a named input is an input like a classic one: a folder gives
// its .toml files without a .dat, the summary rows name the named file, and
// a broken one gives the row of an input error.
TEST(NamedReader, BatchRunsNamedInputsWithTheirRows) {
  ScopedWorkDir dir;
  fs::create_directory("in");
  write_file("in/wall.toml", read_file(kSource / "examples/cantilever/cantilever.toml"));
  write_file("in/unknown_key.toml", read_file(kSource / "tests/named/broken/unknown_key.toml"));
  write_file("in/tieback.toml", "not read: its .dat is the input\n");
  write_file("in/tieback.dat", example("tieback"));
  const std::string command = std::string(KORVEL_CLI_PATH) + " in -o out -j 2 >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string summary = read_file("out/korvel-summary.csv");
  EXPECT_NE(summary.find("\nin/wall.toml,problem,1,\"Cantilever sheet pile wall"), std::string::npos)
      << summary;
  EXPECT_NE(summary.find("\nin/tieback.dat,problem,1,"), std::string::npos) << summary;
  EXPECT_NE(summary.find("\nin/unknown_key.toml,,,,input error,"), std::string::npos) << summary;
  EXPECT_EQ(summary.find("tieback.toml"), std::string::npos) << summary;
}

// The named file never overwrites a classic file it did not write.
TEST(NamedReader, ToolKeepsAClassicFileOfTheSameStem) {
  ScopedWorkDir dir;
  write_file("wall.toml", read_file(kSource / "examples/cantilever/cantilever.toml"));
  write_file("wall.dat", "hand-written\n");
  EXPECT_EQ(run_tool("wall.toml", "."), 1);
  EXPECT_EQ(read_file("wall.dat"), "hand-written\n");
}

// A depth in ft reaches the classic file as the exact decimal product of
// the digits the user wrote, never as a binary product.
TEST(NamedReader, FeetBecomeTheExactInchesOfTheLiteral) {
  const std::string toml = read_file(kSource / "examples/cantilever/cantilever.toml");
  const std::string given = "wall_height = 30.0  # ft";
  ASSERT_NE(toml.find(given), std::string::npos);
  const struct {
    const char* literal;
    const char* inches;
  } cases[] = {
      {"0.1", "1.2"},        // 0.1 * 12 in binary is 1.2000000000000002
      {"+7.3", "87.6"},
      {"7.3e0", "87.6"},
      {"0.5_5", "6.6"},      // digit separators left out
      {"1", "12.0"},         // an integer for a number
      {"0.60833333333333333", "7.29999999999999996"},
  };
  for (const auto& c : cases) {
    std::string text = toml;
    text.replace(text.find(given), given.size(), std::string("wall_height = ") + c.literal);
    const std::string classic = named::named_to_classic(text, "wall.toml");
    const std::size_t line = classic.find('\n', classic.find('\n') + 1) + 1;  // control record 2
    EXPECT_EQ(classic.substr(line, classic.find('\n', line) - line),
              std::string("60,6.0,12,1e-04,180.0,12,") + c.inches + ",100,,0")
        << c.literal;
  }
}

// The checks a named file asks for reach its run as the same options on the
// command line do; an option on the command line wins over the file.
TEST(NamedChecks, FileChecksRunAsTheCommandLineOptions) {
  // The summary row of a run, from its outcome column on (the input differs).
  auto row_of = [](const std::string& input, const std::string& options) {
    const std::string command = std::string(KORVEL_CLI_PATH) + " " + input + " -o out --no-html -s s.csv " +
                                options + " >cli.out 2>&1";
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 0) << read_file("cli.out");
    const std::string summary = read_file("s.csv");
    const std::size_t row = summary.find('\n') + 1;
    return summary.substr(summary.find("\",closed", row));
  };
  const std::string section = "type = \"sheet piling\"\n";
  // An example's named file with a cross section's strength and checks.
  auto with = [&](const std::string& strength, const std::string& checks,
                  const char* name = "soft_clay_cantilever") {
    std::string text = read_file(kSource / "examples" / name / (std::string(name) + ".toml"));
    text.insert(text.find(section) + section.size(), strength);
    return text + checks;
  };
  struct Case {
    const char* name;
    std::string toml;
    const char* options;      // beside the named file
    const char* dat_options;  // the same run of the classic file
    const char* example = "soft_clay_cantilever";
  };
  const Case cases[] = {
      // 2.0e6 mm^3 = 0.002 m^3 times 2.5e5 kN/m^2: 500 kN-m.
      {"modulus in mm^3 (si)", with("section_modulus = 2.0e6\nyield_stress = 2.5e5\n", "", "layered_cantilever"),
       "", "--moment-capacity 1:500", "layered_cantilever"},
      {"factor and capacity", with("moment_capacity = 5.0e5\n", "\n[checks]\npassive_factor = 2.0\n"), "",
       "--passive-factor 2 --moment-capacity 1:500000"},
      {"modulus and yield stress", with("section_modulus = 20.0\nyield_stress = 25000.0\n", ""), "",
       "--moment-capacity 1:500000"},
      {"the command line wins", with("moment_capacity = 5.0e5\n", "\n[checks]\npassive_factor = 2.0\n"),
       "--passive-factor 3 --moment-capacity 1:250000", "--passive-factor 3 --moment-capacity 1:250000"},
      {"the file fills what the command line leaves", with("moment_capacity = 5.0e5\n", ""),
       "--passive-factor 3", "--passive-factor 3 --moment-capacity 1:500000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedWorkDir dir;
    write_file("wall.toml", c.toml);
    write_file("wall.dat", example(c.example));
    const std::string named = row_of("wall.toml", c.options);
    EXPECT_EQ(named, row_of("wall.dat", c.dat_options));
    EXPECT_NE(named, row_of("wall.dat", "")) << "the checks change the row";
  }
}

// A sweep of 2 x 3 values runs six variants, each in the folder of its
// values, with the outputs of the classic file written by hand for the same
// values, and a summary column per swept key.
TEST(NamedSweep, SixVariantsRunAsTheirHandWrittenInputs) {
  ScopedWorkDir dir;
  write_file("wall.toml", read_file(kSource / "examples/soft_clay_cantilever/soft_clay_cantilever.toml") +
                              "\n[sweep]\n\"soil.layer[1].at_top.e50\" = [0.01, 0.02]\n");
  const std::string command = std::string(KORVEL_CLI_PATH) +
                              " wall.toml --set soil.layer[1].at_bottom.strength=2.0,2.5,3.5"
                              " --no-html -j 2 >cli.out 2>cli.err";
  const int status = std::system(command.c_str());
  ASSERT_EQ(WEXITSTATUS(status), 0) << read_file("cli.err");
  const std::string summary = read_file("wall/korvel-summary.csv");
  EXPECT_NE(summary.find(",soil.layer[1].at_top.e50,soil.layer[1].at_bottom.strength\n"),
            std::string::npos) << summary;
  int variants = 0;
  for (const char* e50 : {"0.01", "0.02"}) {
    for (const char* strength : {"2.0", "2.5", "3.5"}) {
      const std::string folder = std::string("wall/e50=") + e50 + "_strength=" + strength;
      SCOPED_TRACE(folder);
      // The classic file a user would write: the example with these values.
      const std::string hand = edited(example("soft_clay_cantilever"),
                                      {{19, std::string("0.0665509 2.4306 0.0 ") + e50 + " 0.0 0.0"},
                                       {20, std::string("0.0665509 ") + strength + " 0.0 0.02 0.0 0.0"}});
      fs::create_directories("hand" + std::to_string(variants));
      write_file("hand" + std::to_string(variants) + "/wall.dat", hand);
      ASSERT_EQ(run_tool("hand" + std::to_string(variants) + "/wall.dat",
                         "hand" + std::to_string(variants)), 0);
      expect_same_outputs(folder, "hand" + std::to_string(variants), folder);
      const std::string row = folder + "/wall.dat,problem,1,";
      const std::size_t at = summary.find(row);
      ASSERT_NE(at, std::string::npos) << summary;
      const std::string line = summary.substr(at, summary.find('\n', at) - at);
      EXPECT_TRUE(line.ends_with(std::string(",") + e50 + "," + strength)) << line;
      ++variants;
    }
  }
  EXPECT_EQ(variants, 6);
}

// A sweep key that names no key of the file is an error with its line.
TEST(NamedSweep, KeyOutsideTheFileIsAnError) {
  ScopedWorkDir dir;
  write_file("wall.toml", read_file(kSource / "examples/cantilever/cantilever.toml") +
                              "\n[sweep]\n\"soil.layer[1].bottom\" = [1.0, 2.0]\n");
  EXPECT_EQ(run_tool("wall.toml", "out"), 1);
  EXPECT_NE(read_file("out.log").find("wall.toml:156: sweep key 'soil.layer[1].bottom' does not "
                                      "name a key of a table of the file"),
            std::string::npos)
      << read_file("out.log");
}

TEST(NamedSchema, CommittedSchemaIsTheOneTheGrammarMakes) {
  EXPECT_EQ(read_file(kSource / "docs/korvel.schema.json"), named::json_schema());
}

// The counts the reader checks are the capacities of the engine's tables.
TEST(NamedGrammar, CapacitiesAreTheEngines) {
  struct Case {
    std::string_view counts;
    int capacity;
  };
  const Case cases[] = {
      {"specified", kMaxSpecifiedPoints}, {"wall.section", kMaxWallSections},
      {"wall.cross_section", kMaxCrossSections}, {"py_factors.point", kMaxPyFactors},
      {"curve", kMaxUserCurves}, {"wall.ei_set", kMaxEiSets}, {"tie_back", kMaxTieBacks},
      {"load", kMaxLoadRecords}, {"restraint", kMaxRestraints}, {"layer", kMaxSoilLayers},
      {"surcharge_line", kMaxSurcharges}, {"pressure", kMaxPressurePoints},
      {"level", kMaxTableLevels}, {"rebar", kMaxBars}, {"strand", kMaxBars},
  };
  const named::Grammar& g = named::grammar();
  const named::Record* records[] = {&g.control_1, &g.load_count, &g.restraint_count, &g.soil,
                                    &g.surcharge_count, &g.pressure_count, &g.levels_count,
                                    &g.rebar_options, &g.strand_options};
  for (const Case& c : cases) {
    int found = 0;
    for (const named::Record* r : records) {
      for (const named::Field& f : r->fields) {
        if (f.type == named::Type::count && f.counts == c.counts) {
          EXPECT_EQ(f.capacity, c.capacity) << c.counts;
          ++found;
        }
      }
    }
    EXPECT_EQ(found, 1) << c.counts;
  }
  EXPECT_EQ(g.curve.fields[1].capacity, kMaxCurvePoints);
  EXPECT_EQ(g.ei_points_count.fields[1].capacity, kMaxEiSetPoints);
  EXPECT_EQ(g.table_points_count.fields[1].capacity, kMaxTablePoints);
  EXPECT_EQ(g.control_2.fields[0].range.max, kMaxIncrements);
}

}  // namespace
}  // namespace korvel
