// The cross-section echo against its report layouts. Every expected line is
// assembled by hand from the layout pieces (5X = five blanks, labels and
// literals as written, numbers as Write real gives them by its size rule:
// 12 -> "12.0000", 101 -> "101.000", 1E+07 and above -> exponent form).
// Every numeric field of a section is filled with a distinct value (TP(k) =
// k, BP(k) = 20 + k, NLD(k) = 100 + k, RBD 200 + k, TRD 300 + k, SDD 400 + k,
// HDD 500 + k, bar b value v = 10b + v, strand b value v = 600 + 10b + v), so
// a value taken from the wrong place shows.
#include "input/cross_section_echo.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/unit_labels.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::lines_of;
using testing::new_state;

// Five blanks, the 5X that opens every report line; the helpers below start each expected line
// with it.
const std::string B5 = "     ";

// Right-aligns text in a field w wide, as the echo writes a number in its field. Example: pad(13,
// "17.0000") gives 6 blanks then the 7 characters. Text longer than w is returned whole, not cut.
std::string pad(std::size_t w, const std::string& text) {
  return std::string(w > text.size() ? w - text.size() : 0, ' ') + text;
}
std::string blanks(std::size_t n) { return std::string(n, ' '); }

// Units as the layouts write them (English).
const std::string kIn = " IN";
// Each unit keeps its leading blank, so V appends it straight after the 13-wide value field.
const std::string kStress = " LBS/IN**2";
const std::string kArea = " IN**2";
const std::string kLbs = " LBS";

// A labelled value line: [5X, label, $], real(13), unit.
std::string V(const std::string& label, const std::string& value, const std::string& unit = kIn) {
  // Example: V(" WEB THICKNESS       : ", "8.00000") gives 5 blanks, the label, 6 blanks,
  // "8.00000", then " IN".
  return B5 + label + pad(13, value) + unit;
}
// A labelled integer: [5X, label, $], int(13), end.
std::string I(const std::string& label, int n) { return B5 + label + pad(13, std::to_string(n)); }
// The text passed in carries its own trailing blanks, because the report pads each type name to
// its own width.
std::string T(const std::string& text) { return B5 + " CROSS SECTION TYPE  :" + text; }
// A tapered dimension line: label, top, blank, S2, 7 blanks, bottom, " ", S2.
std::string TL(const std::string& label, const std::string& top, const std::string& bottom) {
  // The top and bottom values each sit in a 13-wide field with " IN" after them, and 7 blanks
  // separate the two columns.
  return B5 + label + pad(13, top) + " IN" + blanks(7) + pad(13, bottom) + " IN";
}

const std::string kElastic = B5 + " TYPE                : " + " ELASTIC";
const std::string kNonlinear = B5 + " TYPE                : " + " NONLINEAR";
// The AISC name field is 32 characters wide: "W12X50" is 6 characters, so 26 blanks follow it.
const std::string kAiscName = B5 + " AISC SECTION NAME   : " + "W12X50" + blanks(26);
const std::string kEqDiam = " EQUIVALENT DIAMETER : ";
const std::string kExtDiam = " EXTERNAL DIAMETER   : ";
const std::string kIntDiam = " INTERNAL DIAMETER   : ";
const std::string kExtW = " EXTERNAL WIDTH      : ";
const std::string kExtD = " EXTERNAL DEPTH      : ";
const std::string kFlange = " FLANGE THICKNESS    : ";
const std::string kWeb = " WEB THICKNESS       : ";
const std::string kVoid = " VOID DIAMETER       : ";
// 17.0000 is TP(17) = 17 from filled(); every elastic case ends with this line unless the section
// is tapered.
const std::string kYoung = V(" YOUNG MODULUS       : ", "17.0000", kStress);
const std::string kEqYoung = V(" EQ. YOUNG MODULUS   : ", "17.0000", kStress);
// 112.000 is NLD(12) = 100 + 12, and the steel lines below are NLD(15) = 115 and NLD(16) = 116.
const std::string kFc = V(" CONCRETE FC         : ", "112.000", kStress);
const std::string kEsSteel = V(" ES STEEL            : ", "115.000", kStress);
const std::string kFySteel = V(" FY STEEL            : ", "116.000", kStress);
const std::string kTaperedHeading =
    B5 + " TAPERED SECTION       " + "         TOP                  BOTTOM";
// The top unit has no leading blank of its own: a single blank joins it to the value. The bottom
// value 37.0000 is BP(17) = 20 + 17.
const std::string kTaperedYoung = B5 + " YOUNG MODULUS       : " + pad(13, "17.0000") + " " +
                                  "LBS/IN**2" + pad(13, "37.0000") + kStress;

using Lines = std::vector<std::string>;

// Elastic I or H dimension lines (from TP), without the equivalent diameter.
const Lines kIhTp = {V(kExtW, "3.00000"), V(kExtD, "4.00000"), V(kFlange, "7.00000"),
                     V(kWeb, "8.00000")};
// Steel I or H dimension lines (from NLD), without the equivalent diameter.
const Lines kIhNld = {V(kExtW, "101.000"), V(kExtD, "102.000"), V(kFlange, "107.000"),
                      V(kWeb, "106.000")};
// 110.000 and 111.000 are NLD(10) and NLD(11). Steel pipe piles, embedded AISC pipes and AISC pipe
// piles all share these two lines.
const Lines kSteelPipe = {V(" DIAMETER STEEL      : ", "110.000"),
                          V(" THICKNESS STEEL     : ", "111.000")};

// Concatenates the groups in the order given, so an expected block can be built from the shared
// line groups above.
Lines join(std::initializer_list<Lines> parts) {
  Lines all;
  for (const Lines& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Every array is filled from index 1 and index 0 is never set, because the sections are numbered
// from 1 as the header's TP(k) notation shows. Each case starts from a fresh copy of this section
// and changes only the option fields it tests.
CrossSection filled() {
  CrossSection cs;
  // The name is 40 characters long and block_of expects only its first 32,
  // "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345".
  cs.name.assign("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789WXYZ");  // 40: 32 shown
  cs.aisc_name.assign("W12X50");
  for (int k = 1; k <= 18; ++k) cs.tp[k] = k;
  for (int k = 1; k <= 18; ++k) cs.bp[k] = 20 + k;
  for (int k = 1; k <= 16; ++k) cs.nld[k] = 100 + k;
  for (int k = 1; k <= 5; ++k) cs.rbd[k] = 200 + k;
  for (int k = 1; k <= 4; ++k) cs.trd[k] = 300 + k;
  for (int k = 1; k <= 5; ++k) cs.sdd[k] = 400 + k;
  for (int k = 1; k <= 4; ++k) cs.hdd[k] = 500 + k;
  // Only the AISC pipe case shows this value, as "0.50000".
  cs.pipe_thickness = 0.5;
  for (int b = 1; b <= 3; ++b) {
    for (int v = 1; v <= 5; ++v) {
      // The inner index is v - 1, so value v of bar b sits at slot v - 1. Example: bar 2 value 3
      // is 23.
      cs.rebars[b][static_cast<std::size_t>(v - 1)] = 10 * b + v;
      // Example: strand 1 value 2 is 612, which is the first value in the manual strand row.
      cs.strands[b][static_cast<std::size_t>(v - 1)] = 600 + 10 * b + v;
    }
  }
  return cs;
}

// One case of a table: a name for the failure trace, a change applied to filled(), and the lines
// expected.
struct EchoCase {
  const char* name;
  std::function<void(CrossSection&)> set;
  Lines expected;  // the block after the cross section and name lines
};

// Echoes one cross section and returns its block.
Lines block_of(const CrossSection& cs, int unit_code = kEnglishUnits) {
  // Each call builds a fresh state, so no cross section or unit label is carried over from an
  // earlier case.
  auto state = new_state();
  set_unit_labels(state->labels, unit_code);
  state->control.n_cross_sections = 1;
  state->wall.cross_sections[1] = cs;
  OutputUnit report;
  echo_cross_sections(*state, report);
  const Lines all = lines_of(report.text());
  EXPECT_GE(all.size(), 6u);
  EXPECT_EQ(all[3], B5 + " CROSS SECTION       : " + "    1");
  EXPECT_EQ(all[4], B5 + " SECTION NAME        : " + "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345");
  Lines block;
  // The block ends at the first empty line, so it leaves out the properties table that follows. An
  // expected block can therefore never contain an empty line.
  for (std::size_t i = 5; i < all.size() && !all[i].empty(); ++i) block.push_back(all[i]);
  return block;
}

TEST(CrossSectionEcho, ElasticSectionsShowTheirTypeLines) {
  // The elastic_type values 0 to 7 select the type line. The aisc_family and diameter_kind fields
  // pick the AISC shape and the diameter label, and tapered switches on the two-column layout.
  const EchoCase cases[] = {
      {"general", [](CrossSection& c) { c.elastic_type = 0; },
       {kElastic, T(" GENERAL SECTION  "), V(kEqDiam, "1.00000"), kYoung}},
      {"circular pipe", [](CrossSection& c) { c.elastic_type = 1; },
       {kElastic, T(" CIRCULAR PIPE    "), V(kExtDiam, "1.00000"), V(kIntDiam, "2.00000"), kYoung}},
      {"rectangular pipe", [](CrossSection& c) { c.elastic_type = 2; },
       {kElastic, T(" RECTANGULAR PIPE "), V(kEqDiam, "1.00000"), V(kExtW, "3.00000"),
        V(kExtD, "4.00000"), V(" INTERNAL WIDTH      : ", "5.00000"),
        V(" INTERNAL DEPTH      : ", "6.00000"), kYoung}},
      {"I section", [](CrossSection& c) { c.elastic_type = 3; },
       join({{kElastic, T(" I SECTION        "), V(kEqDiam, "1.00000")}, kIhTp, {kYoung}})},
      {"H section", [](CrossSection& c) { c.elastic_type = 4; },
       join({{kElastic, T(" H SECTION        "), V(kEqDiam, "1.00000")}, kIhTp, {kYoung}})},
      {"AISC W, equivalent diameter",
       [](CrossSection& c) { c.elastic_type = 5; c.aisc_family = 0; },
       join({{kElastic, T(" AISC SECTION (W) "), kAiscName, V(kEqDiam, "1.00000")}, kIhTp,
             {kYoung}})},
      {"AISC HSS (family 11) has shape dimensions",
       [](CrossSection& c) { c.elastic_type = 5; c.aisc_family = 11; c.diameter_kind = 1; },
       join({{kElastic, T(" AISC SECTION (HSS) "), kAiscName, V(kExtDiam, "1.00000")}, kIhTp,
             {kYoung}})},
      {"AISC PIPE (family 12), external diameter",
       [](CrossSection& c) { c.elastic_type = 5; c.aisc_family = 12; c.diameter_kind = 1; },
       {kElastic, T(" AISC SECTION (PIPE)"), kAiscName, V(kExtDiam, "1.00000"),
        V(kIntDiam, "2.00000"), V(" THICKNESS           : ", "0.50000"), kYoung}},
      {"AISC, unknown family", [](CrossSection& c) { c.elastic_type = 5; c.aisc_family = 7; },
       join({{kElastic, T(" AISC SECTION       "), kAiscName, V(kEqDiam, "1.00000")}, kIhTp,
             {kYoung}})},
      {"sheet piling", [](CrossSection& c) { c.elastic_type = 6; },
       {kElastic, T(" SHEET PILING     "), B5 + " SECTION NAME        : " + "W12X50" + blanks(26),
        V(" WIDTH               : ", "3.00000"), V(" DEPTH               : ", "4.00000"),
        V(kWeb, "8.00000"), kYoung}},
      {"type 7: no type line", [](CrossSection& c) { c.elastic_type = 7; }, {kElastic, kYoung}},
      {"tapered circular pipe", [](CrossSection& c) { c.elastic_type = 1; c.tapered = 1; },
       {kElastic, T(" CIRCULAR PIPE    "), kTaperedHeading, TL(kExtDiam, "1.00000", "21.0000"),
        TL(kIntDiam, "2.00000", "22.0000"), kTaperedYoung}},
      {"tapered AISC shows as H section", [](CrossSection& c) { c.elastic_type = 5; c.tapered = 2; },
       {kElastic, T(" H SECTION        "), kTaperedHeading, TL(kEqDiam, "1.00000", "21.0000"),
        TL(kExtW, "3.00000", "23.0000"), TL(kExtD, "4.00000", "24.0000"),
        TL(kFlange, "7.00000", "27.0000"), TL(kWeb, "8.00000", "28.0000"), kTaperedYoung}},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh section for each case, so a change made by one case's set never reaches the next
    // case.
    CrossSection cs = filled();
    c.set(cs);
    EXPECT_EQ(block_of(cs), c.expected);
  }
}

// The coordinate heading leaves 7 and 13 blanks where the numbers go and writes only the unit of
// each coordinate column.
const std::string kRebarCoords = B5 + " REINF. COORDS       : " + blanks(7) + " IN" + blanks(13) + " IN";
// The rebar number is right-aligned in a 4-wide field. The y and z coordinates are 13 wide and
// separated by three blanks.
std::string rebar_row(int k, const std::string& y, const std::string& z) {
  return B5 + " - REBAR " + pad(4, std::to_string(k)) + blanks(7) + " : " + pad(13, y) + "   " +
         pad(13, z);
}
// The bar number sits in a 5-wide field after 5 blanks, and each value takes three blanks and a
// 13-wide field. Example: rebar 1 shows values 2 to 5 of bar 1, that is 12 to 15.
std::string manual_row(int k, const Lines& values) {
  std::string row = blanks(5) + pad(5, std::to_string(k));
  for (const std::string& v : values) row += "   " + pad(13, v);
  return row;
}
// The unit is glued to each column name, for example "COORDYIN", because the layout writes the
// label and unit with no blank between them.
std::string manual_heading(const std::string& word) {
  return B5 + word + blanks(5) + "DIAM IN" + blanks(6) + "AREA IN**2" + blanks(6) + "COORDYIN" +
         blanks(6) + "COORDZIN";
}
// The diameter line shows TRD(2) = 302 but comes before the area line, which shows TRD(1) = 301.
// The order on the report is not the index order.
const Lines kTransverse = {
    V(" DIAMETER TR. REINF. : ", "302.000"), V(" AREA TRANSV. REINF. : ", "301.000", kArea),
    V(" SPACING TR. REINF.  : ", "303.000"), V(" FY TRANSV. REINF.   : ", "304.000", kStress)};
// RBD(4) = 204 and RBD(5) = 205. Every case that shows rebars repeats these two lines after the
// rebar count.
const Lines kRebarStrength = {V(" ES REINFORCEMENT    : ", "204.000", kStress),
                              V(" FY REINFORCEMENT    : ", "205.000", kStress)};
const std::string kCasedType = T(" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)");
// 103.000 is NLD(3). The round shaft uses the same value under the external diameter label
// instead.
const std::string kConcreteDiam = V(" CONCRETE DIAMETER   : ", "103.000");

TEST(CrossSectionEcho, ConcreteSectionsShowReinforcementAndConfinement) {
  // As the cases read, RBO(2) chooses the rebar layout (0 circular, 2 manual, 5 a blank layout
  // word) and RBO(5) gives the number of rebars. TRO(1), TRO(4), TRO(5) and TRO(6) give the hoop
  // type, the number of transverse bars and the legs in y and z. STO(1) chooses the casing and
  // embedded steel; STO(2) and STO(3) give its shape and AISC family.
  const EchoCase cases[] = {
      {"rectangular pile, circular rebars, confined, strain hardening (strands not shown)",
       [](CrossSection& c) {
         // Type 1 is the rectangular pile. Its dimensions come from NLD(1) and NLD(2), and its
         // equivalent diameter comes from TP(1).
         c.nonlinear = 1; c.nonlinear_type = 1;
         c.rbo[2] = 0; c.rbo[5] = 2; c.confined = 1;
         // SDO(5) = 2 would give two strands, but the rectangular pile shows none. SHO(1) = 1 adds
         // the strain hardening lines, whose values are HDD(2) to HDD(4), that is 502 to 504.
         c.tro[4] = 6; c.tro[5] = 2; c.tro[6] = 3; c.sho[1] = 1; c.sdo[5] = 2;
       },
       join({{kNonlinear, T(" RECTANGULAR CONCRETE PILE  "), V(kEqDiam, "1.00000"),
              V(kExtW, "101.000"), V(kExtD, "102.000"), kFc, I(" NUMBER REBARS       : ", 2),
              V(" DIAMETER REINF.     : ", "202.000"),
              V(" AREA REINFORCEMENT  : ", "201.000", kArea)},
             kRebarStrength,
             {B5 + " REINF. LAYOUT       : " + B5 + " CIRCULAR    ",
              V(" COVER               : ", "203.000"), kRebarCoords,
              rebar_row(1, "13.0000", "14.0000"), rebar_row(2, "23.0000", "24.0000"), kEqYoung,
              B5 + " CONFINED SECTION      ", I(" NUMBER TR. REBARS   : ", 6),
              I(" NUMBER LEGS Y       : ", 2), I(" NUMBER LEGS Z       : ", 3)},
             kTransverse,
             {B5 + " USE STRAIN HARDENING MODEL ", B5 + " ESH                 : " + pad(13, "502.000"),
              B5 + " ESU                 : " + pad(13, "503.000"),
              B5 + " FU/FY               : " + pad(13, "504.000")}})},
      {"round shaft, manual rebars, not confined: EQ. YOUNG MODULUS twice",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 2; c.rbo[2] = 2; c.rbo[5] = 2; },
       join({{kNonlinear, T(" ROUND CONCRETE SHAFT       "), V(kExtDiam, "103.000"), kFc,
              I(" NUMBER REBARS       : ", 2)},
             kRebarStrength,
             {B5 + " REINF. LAYOUT       : " + B5 + " MANUAL      ", manual_heading("  REBAR   "),
              manual_row(1, {"12.0000", "13.0000", "14.0000", "15.0000"}),
              manual_row(2, {"22.0000", "23.0000", "24.0000", "25.0000"}), kEqYoung, kEqYoung}})},
      {"round shaft, confined with hoops, no rebars",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 2; c.confined = 1; c.tro[1] = 1; },
       join({{kNonlinear, T(" ROUND CONCRETE SHAFT       "), V(kExtDiam, "103.000"), kFc, kEqYoung,
              B5 + " CONFINED SECTION      ", B5 + " TRANSV. REINF. TYPE : " + B5 + " HOOP        ",
              I(" NUMBER TR. REBARS   : ", 0)},
             kTransverse})},
      {"cased shaft with casing and embedded I section",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 3; c.sto[1] = 2; c.sto[2] = 0; },
       join({{kNonlinear, kCasedType, kConcreteDiam, kFc, V(" DIAMETER CASING     : ", "108.000"),
              V(" THICKNESS CASING    : ", "109.000"), V(" ES CASING           : ", "113.000", kStress),
              V(" FY CASING           : ", "114.000", kStress), B5 + " EMBEDDED STEEL SECT : I   "},
             kIhNld, {kEsSteel, kFySteel, kEqYoung}})},
      {"cased shaft, casing thickness 0, embedded AISC pipe, unknown rebar layout",
       [](CrossSection& c) {
         // NLD(9) = 0 is the casing thickness. A zero thickness prints NO CASING even though the
         // casing diameter NLD(8) is still 108.
         c.nonlinear = 1; c.nonlinear_type = 3; c.nld[9] = 0; c.sto[1] = 3; c.sto[3] = 12;
         // RBO(2) = 5 is no known layout, so the layout line ends right after its label.
         c.rbo[2] = 5; c.rbo[5] = 1;
       },
       join({{kNonlinear, kCasedType, kConcreteDiam, kFc, B5 + " DIAMETER CASING     : NO CASING",
              B5 + " EMBEDDED STEEL SECT : AISC", kAiscName},
             kSteelPipe,
             {kEsSteel, kFySteel, I(" NUMBER REBARS       : ", 1)},
             kRebarStrength,
             {B5 + " REINF. LAYOUT       : ", kEqYoung}})},
      {"cased shaft without embedded steel",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 3; c.nld[8] = 0; c.sto[1] = 0; },
       {kNonlinear, kCasedType, kConcreteDiam, kFc, B5 + " DIAMETER CASING     : NO CASING",
        B5 + " EMBEDDED STEEL SECT : NONE", kEqYoung}},
  };
  // Each case again starts from a fresh filled() section and carries its own name into any failure
  // message.
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    CrossSection cs = filled();
    c.set(cs);
    EXPECT_EQ(block_of(cs), c.expected);
  }
}

// As these cases read, SDO(3) chooses the strand layout (0 circular, 2 manual) and SDO(5) gives
// the number of strands. STO(2) = 1 selects H over I, and HDO(4) is the user EI index.
TEST(CrossSectionEcho, PrestressedSteelAndUserSectionsShowTheirBlocks) {
  const std::string strand_count = I(" NUMBER STRANDS      : ", 1);
  // SDD(4) = 404 and SDD(5) = 405. The force takes the " LBS" unit, not inches.
  const Lines strand_strength = {V(" FU STRAND           : ", "404.000", kStress),
                                 V(" INITIAL PRESS. FORCE: ", "405.000", kLbs)};
  // Where a case sets no strand count, SDO(5) stays 0 and no strand lines are written, as in the
  // octagonal pile.
  const EchoCase cases[] = {
      {"square prestressed pile, manual strands",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 5; c.sdo[3] = 2; c.sdo[5] = 1; },
       join({{kNonlinear, T(" SQUARE PRESTRESSED PILE    "), V(kEqDiam, "1.00000"),
              V(kExtW, "101.000"), V(" CORNER CHAMFER      : ", "105.000"), V(kVoid, "104.000"),
              kFc, strand_count},
             strand_strength,
             {B5 + " STRAND LAYOUT       : " + B5 + " MANUAL      ", manual_heading("  STRAND  "),
              manual_row(1, {"612.000", "613.000", "614.000", "615.000"}), kEqYoung}})},
      {"octagonal prestressed pile without strands",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 6; },
       {kNonlinear, T(" OCTOGONAL PRESTRESSED PILE "), V(kEqDiam, "1.00000"), V(kExtW, "101.000"),
        V(kVoid, "104.000"), kFc, kEqYoung}},
      {"steel pipe pile: no EQ. YOUNG MODULUS",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 7; },
       join({{kNonlinear, T(" STEEL PIPE PILE            ")}, kSteelPipe, {kEsSteel, kFySteel}})},
      {"steel H pile", [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 8; c.sto[2] = 1; },
       join({{kNonlinear, T(" STEEL H SECTION PILE       "), V(kEqDiam, "1.00000")}, kIhNld,
             {kEsSteel, kFySteel}})},
      {"steel I pile", [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 8; },
       join({{kNonlinear, T(" STEEL I SECTION PILE       "), V(kEqDiam, "1.00000")}, kIhNld,
             {kEsSteel, kFySteel}})},
      {"steel AISC shape pile with equivalent diameter",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 9; c.sto[3] = 3; },
       join({{kNonlinear, T(" STEEL AISC SECTION PILE    "), kAiscName, V(kEqDiam, "1.00000")},
             kIhNld, {kEsSteel, kFySteel}})},
      {"steel AISC pipe pile without equivalent diameter",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 9; c.sto[3] = 12; c.hdo[5] = 1; },
       join({{kNonlinear, T(" STEEL AISC SECTION PILE    "), kAiscName}, kSteelPipe,
             {kEsSteel, kFySteel}})},
      {"user-defined EI ends with its index",
       [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 10; c.hdo[4] = 4; },
       {kNonlinear, T(" USER DEFINED EI            "), V(kEqDiam, "1.00000"),
        B5 + " NONLINEAR EI INDEX  : " + "    4"}},
      {"type 11: no block", [](CrossSection& c) { c.nonlinear = 1; c.nonlinear_type = 11; },
       {kNonlinear}},
      {"type 0: only the concrete strength (type 6 or less)",
       [](CrossSection& c) { c.nonlinear = 2; c.nonlinear_type = 0; }, {kNonlinear, kFc}},
  };
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    CrossSection cs = filled();
    c.set(cs);
    EXPECT_EQ(block_of(cs), c.expected);
  }
}

// Only this test uses kSiUnits. It checks that the dimension, area, stress and force labels all
// change, not only the length label.
TEST(CrossSectionEcho, SiUnitsFillEveryUnitField) {
  // Round prestressed pile with circular strands: dimension " MM", stress
  // "  KN/ M**2" (S3 " KN", "/", L2 " M", "**", "2"), area "  M**2", force "  KN".
  CrossSection cs = filled();
  cs.nonlinear = 1;
  cs.nonlinear_type = 4;
  // SDO(3) = 0 gives the circular strand layout, with COVER = SDD(3) = 403 and two coordinate
  // rows.
  cs.sdo[3] = 0;
  cs.sdo[5] = 2;
  const std::string mm = " MM", stress = "  KN/ M**2";
  // " - STRAND " is one character longer than " - REBAR ", so 6 blanks follow the number here,
  // where the rebar rows have 7. The values still line up in the same columns.
  auto strand_row = [&](int k, const std::string& y, const std::string& z) {
    return B5 + " - STRAND " + pad(4, std::to_string(k)) + blanks(6) + " : " + pad(13, y) + "   " +
           pad(13, z);
  };
  // The strand rows show values 3 and 4 of strands 1 and 2: 613, 614 and 623, 624.
  const Lines expected = {
      kNonlinear, T(" ROUND PRESTRESSED PILE     "), V(kExtDiam, "103.000", mm),
      V(kVoid, "104.000", mm), V(" CONCRETE FC         : ", "112.000", stress),
      I(" NUMBER STRANDS      : ", 2), V(" DIAMETER STRAND     : ", "401.000", mm),
      V(" AREA STRAND         : ", "402.000", "  M**2"),
      V(" FU STRAND           : ", "404.000", stress),
      V(" INITIAL PRESS. FORCE: ", "405.000", "  KN"),
      B5 + " STRAND LAYOUT       : " + B5 + " CIRCULAR    ", V(" COVER               : ", "403.000", mm),
      B5 + " STRAND COORDS       : " + blanks(7) + " MM" + blanks(13) + " MM",
      strand_row(1, "613.000", "614.000"), strand_row(2, "623.000", "624.000"),
      V(" EQ. YOUNG MODULUS   : ", "17.0000", stress)};
  EXPECT_EQ(block_of(cs, kSiUnits), expected);
}

// With no cross sections, both headings are still written; nothing else is written between or
// after them.
TEST(CrossSectionEcho, HeadingIsWrittenWithoutCrossSections) {
  auto state = new_state();
  set_unit_labels(state->labels, kEnglishUnits);
  state->control.n_cross_sections = 0;
  OutputUnit report;
  echo_cross_sections(*state, report);
  // Each heading has a blank line before it. The echo writes an extra empty line between the two
  // headings.
  EXPECT_EQ(report.text(), "\n     * CROSS SECTIONS *\n\n\n     * CROSS SECTIONS PROPERTIES *\n");
}

// Sections 1 and 2 stay elastic, 3 to 5 are listed as nonlinear, and 6 has flag 2, so it appears
// in no row.
TEST(CrossSectionEcho, PropertiesTableListsDiameterAndMomentOfInertia) {
  auto state = new_state();
  set_unit_labels(state->labels, kEnglishUnits);
  state->control.n_cross_sections = 6;
  auto& cs = state->wall.cross_sections;
  for (int i = 1; i <= 6; ++i) cs[i] = filled();
  cs[2].tapered = 1;
  cs[3].nonlinear = 1;  // type 4: no moment of inertia shown
  cs[3].nonlinear_type = 4;
  cs[4].nonlinear = 1;  // user-defined EI: TP(11)
  cs[4].nonlinear_type = 10;
  cs[5].nonlinear = 1;  // user-defined EI with HDO(3) = 1: 0
  cs[5].nonlinear_type = 10;
  cs[5].hdo[3] = 1;
  // The section is counted as nonlinear, so it is not listed among the elastic sections either.
  cs[6].nonlinear = 2;  // counted as nonlinear, listed only with flag 1
  cs[6].nonlinear_type = 4;
  OutputUnit report;
  echo_cross_sections(*state, report);
  const Lines all = lines_of(report.text());
  // The table is found by its heading, because the per-section blocks before it vary in length.
  // The ASSERT stops the test if the heading is missing.
  std::size_t start = 0;
  while (start < all.size() && all[start] != B5 + "* CROSS SECTIONS PROPERTIES *") ++start;
  ASSERT_LT(start, all.size());
  const std::string heading = B5 + "  SECT" + blanks(11) + "DIAM,IN" + blanks(5) + "  I,IN**4";
  // The section number is 5 wide and followed by a blank. The 5 blanks after it hold the place
  // where tapered rows write " TOP " or " BOT ". Diameter and inertia are each 14 wide, and a
  // trailing blank ends the row.
  auto row = [](int i, const std::string& diam, const std::string& inertia) {
    return blanks(5) + pad(5, std::to_string(i)) + " " + blanks(5) + pad(14, diam) +
           pad(14, inertia) + " ";
  };
  // Row 1 shows TP(1) = 1 and TP(12) = 12. The tapered section 2 adds a bottom row with BP(1) = 21
  // and BP(12) = 32, and 11 blanks stand in its number columns.
  const Lines expected = {
      B5 + "* CROSS SECTIONS PROPERTIES *", "", B5 + "         ELASTIC SECTIONS         ", "",
      heading, row(1, "1.00000", "12.0000"),
      blanks(5) + "    2" + " " + " TOP " + pad(14, "1.00000") + pad(14, "12.0000") + " ",
      blanks(11) + " BOT " + pad(14, "21.0000") + pad(14, "32.0000") + " ", "",
      B5 + "         NONLINEAR SECTIONS       ", "", heading, row(3, "1.00000", "0.00000"),
      row(4, "1.00000", "11.0000"), row(5, "1.00000", "0.00000")};
  // The comparison runs from the heading to the end of the report, so the table must be the last
  // thing written.
  EXPECT_EQ(Lines(all.begin() + static_cast<long>(start), all.end()), expected);
}

// The moment-curvature rows: curvature 0.001 -> exponent form, moment 1000
// -> 2 decimals, EI 1E+06 -> exponent form; no EI at zero curvature.
const Lines kSetRows = {
    blanks(5) + "    1" + blanks(4) + pad(14, "0.00000") + blanks(4) + pad(14, "0.00000") + blanks(4) + " ",
    blanks(5) + "    2" + blanks(4) + pad(14, "1.00000E-03") + blanks(4) + pad(14, "1000.00") +
        blanks(4) + pad(14, "1.00000E+06") + " "};

// Each cross section is nonlinear and has a two-point set with the same number. A set is shown
// only when the section of that number is type 10, as the four cases show.
TEST(CrossSectionEcho, UserEiSetIsShownWhenItsNumberedCrossSectionIsUserDefined) {
  struct Case {
    const char* name;
    int type1, type2;
    Lines sets_shown;  // the SET lines expected
  };
  const Case cases[] = {
      {"section 1 user-defined", 10, 1, {B5 + "   SET          =  " + "    1"}},
      {"section 2 user-defined", 1, 10, {B5 + "   SET          =  " + "    2"}},
      {"both", 10, 10, {B5 + "   SET          =  " + "    1", B5 + "   SET          =  " + "    2"}},
      {"none", 1, 4, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto state = new_state();
    set_unit_labels(state->labels, kEnglishUnits);
    state->control.n_cross_sections = 2;
    state->control.n_ei_sets = 2;
    // Point 1 of each set is left as new_state gives it; the expected rows in kSetRows show it as
    // zero curvature and zero moment.
    for (int i : {1, 2}) {
      state->wall.cross_sections[i].nonlinear = 1;
      EiSet& set = state->wall.ei_sets[i];
      set.thrust = 100.0;
      set.n = 2;
      set.moment[2] = 1000.0;
      set.curvature[2] = 0.001;
    }
    state->wall.cross_sections[1].nonlinear_type = c.type1;
    state->wall.cross_sections[2].nonlinear_type = c.type2;
    OutputUnit report;
    echo_ei_sets(*state, report);
    const Lines all = lines_of(report.text());
    Lines sets;
    for (const std::string& line : all) {
      // Only the SET lines are collected, so the other lines of each set do not enter this
      // comparison.
      if (line.starts_with(B5 + "   SET")) sets.push_back(line);
    }
    EXPECT_EQ(sets, c.sets_shown);
    // The report always ends with a lone blank line. With no set shown, that line is the whole
    // report.
    EXPECT_EQ(all.back(), " ");
    if (c.sets_shown.empty()) {
      EXPECT_EQ(report.text(), " \n");
    }
  }
}

TEST(CrossSectionEcho, UserEiSetLayout) {
  auto state = new_state();
  set_unit_labels(state->labels, kEnglishUnits);
  state->control.n_cross_sections = 1;
  state->control.n_ei_sets = 1;
  state->wall.cross_sections[1].nonlinear = 1;
  state->wall.cross_sections[1].nonlinear_type = 10;
  EiSet& set = state->wall.ei_sets[1];
  // The thrust is written as "  100.0000" followed by "  " and the force unit " LBS".
  set.thrust = 100.0;
  set.n = 2;
  set.moment[2] = 1000.0;
  // The EI of point 2 is 1000 / 0.001 = 1E+06, so it is written in exponent form. Point 1 has zero
  // curvature and gets no EI.
  set.curvature[2] = 0.001;
  OutputUnit report;
  echo_ei_sets(*state, report);
  // The units row repeats the column layout with blanks in the N column, then RAD/IN, LBS-IN and
  // LBS-IN**2. The points follow, and the report ends with the lone blank line.
  const Lines expected = join(
      {{"", B5 + "* USER DEFINED NONLINEAR EI *", "", B5 + "   SET          =  " + "    1", "",
        B5 + "   AXIAL THRUST =  " + "  100.0000" + "  " + " LBS", "",
        B5 + "   N  " + blanks(9) + " CURVATURE " + blanks(7) + " MOMENT " + blanks(7) + "   EI   ",
        B5 + blanks(8) + blanks(9) + "RAD/IN" + blanks(9) + " LBS-IN" + blanks(9) + " LBS-IN**2"},
       kSetRows,
       {" "}});
  EXPECT_EQ(lines_of(report.text()), expected);
}

}  // namespace
}  // namespace korvel
