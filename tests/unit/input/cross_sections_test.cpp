// Reading the cross sections, EI sets and moment-curvature table groups:
// which record each value comes from, where the next record starts, and the
// rejected counts with their messages.
#include "input/cross_sections.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/run_stop.h"
#include "engine/unit_labels.h"
#include "support/expect_near_rel.h"
#include "support/run_harness.h"

namespace korvel {
namespace {

using testing::last_nonblank_lines;
using testing::new_state;

// The records of a nonlinear section, in reading order. Values are tagged
// by the record they sit in, so a record read out of place shows.
struct Nonlinear {
  // Written as the first value of the record after the TP subset. The default 1 reads back as
  // nonlinear_type 1, and the rejection test sets 10 with ei_index 2 for its user-defined cases.
  int type = 1;
  // Written as the fifth value of the rebar record, which is followed by that many rebar records.
  // A count of -1 writes no rebar record, so the reader must read none.
  int rebars = 0;
  // Placed like rebars, but as the fifth value of the strand record, which is followed by that
  // many strand records.
  int strands = 0;
  int first_list = 0;   // LSO(1)
  int second_list = 0;  // SHO(3)
  int second_on = 0;    // SHO(4)
  int ei_index = 0;     // HDO(4)
};

// Each kept value carries its position, such as NLD values 101 to 116 and STO 1 to 4, so nld[10]
// reading 110 proves that the record boundary fell where it should.
std::string nonlinear_records(const Nonlinear& n) {
  std::string s = "9 9 0 1\n";
  s += "  \"PILE 'A'\"  \n";                                      // name
  // Each value past the second is its TP index plus 0.5, such as 14.5 for TP(14), so a value read
  // into the wrong slot shows its own index.
  s += "1.5 -1 10.5 11.5 12.5 14.5 15.5 16.5 17.5\n";                // TP subset
  s += std::to_string(n.type) + " 101 102 103 104 105 106 107 108 109 110\n";
  s += "111 112 113 114 115 116 1 2 3 4\n";                          // NLD(11..16), STO
  s += "HP14X73\n";                                                  // AISC name
  // The count lands in RBO(5), the next five values in RBD(1..5) and the trailing 1 in the
  // confined flag, as the first test checks.
  s += "0 0 0 0 " + std::to_string(n.rebars) + " 201 202 203 204 205 1\n";
  s += "0 0 0 6 2 3 301 302 303 304\n";                              // TRO, TRD
  // Appending "1" to to_string(b) makes the first value b*10+1, so rebar 3 starts with 31.
  for (int b = 1; b <= n.rebars; ++b) s += std::to_string(b) + "1 2 3 4 5\n";
  s += "0 0 0 0 " + std::to_string(n.strands) + " 401 402 403 404 405 -7 -7\n";
  // Strand b starts with b*10+6, so strand 2 starts with 26.
  for (int b = 1; b <= n.strands; ++b) s += std::to_string(b) + "6 7 8 9 10\n";
  // The loop writes nothing for a length of zero or below, which matches a reader that then reads
  // no list record.
  s += std::to_string(n.first_list) + " 0 0 -8 -8\n";
  for (int k = 1; k <= n.first_list; ++k) s += "-1.25\n";
  // ei_index is the fourth value, HDO(4), and 501 to 504 fill HDD(1..4).
  s += "0 0 0 " + std::to_string(n.ei_index) + " 0 0 0 501 502 503 504\n";
  s += "0 0 " + std::to_string(n.second_list) + " " + std::to_string(n.second_on) + " -9 -9\n";
  // The reader keeps the same rule: if SHO(3) or SHO(4) is zero or below, no list record is
  // written and none may be read.
  if (n.second_list > 0 && n.second_on > 0) {
    for (int k = 1; k <= n.second_list; ++k) s += "-2.5\n";
  }
  return s;
}

// An elastic section; tapered adds the bottom records (BP(12) = 2.0E12).
std::string elastic_records(bool tapered) {
  // The third header value is the elastic type, which the first test reads back as 3.
  std::string s = "0 0 3 0\n'W SHAPE'\n";
  s += "1 2 3 4 5 6 7 8\n";
  // The twelfth value, 1.0E12, feeds It and the seventeenth, 29000, is Et. The final flag chooses
  // whether the bottom records follow.
  s += "9 10 11 1.0E12 13 14 15 16 29000 18 -3 " + std::string(tapered ? "1" : "0") + "\n";
  if (tapered) s += "21 22 23 24 25 26 27 28\n29 30 31 2.0E12 33 34 35 36 30000 38 -4\n";
  // These values are read into aisc_family, pipe_thickness and diameter_kind, in that order.
  s += "12 0 0.375 1 0\n";
  s += "PIPE10STD\n";
  return s;
}

// A table group: levels, each with its points (moment, curvature).
std::string group(const std::vector<std::vector<std::pair<double, double>>>& levels) {
  // The reader keeps only the first level's thrust and points: with levels at thrusts 100 and 200,
  // the table holds 100 and level 1's three points. std::to_string writes six decimals, so a point
  // appears as 1000.000000.
  std::string s = "0 " + std::to_string(levels.size()) + "\n";
  for (std::size_t j = 0; j < levels.size(); ++j) {
    s += std::to_string(100 * (j + 1)) + " -6\n0 " + std::to_string(levels[j].size()) + "\n";
    for (const auto& [m, phi] : levels[j]) s += std::to_string(m) + " " + std::to_string(phi) + "\n";
  }
  return s;
}

// Each test gets a fresh AnalysisState together with the input and report streams that the reader
// works on.
struct Reading {
  std::unique_ptr<AnalysisState> state = new_state();
  Units io;
};

// Call this before read_cross_sections, which takes its counts and unit system from
// state->control. The labels are set to match that unit system.
void start(Reading& r, int unit_system, int sections, int sets, std::string input) {
  r.state->control.unit_system = unit_system;
  r.state->control.n_cross_sections = sections;
  r.state->control.n_ei_sets = sets;
  set_unit_labels(r.state->labels, unit_system);
  r.io.input.set_text(std::move(input));
}

TEST(ReadCrossSections, ConsumesEveryRecordInOrder) {
  Nonlinear n;
  n.rebars = 3;
  n.strands = 2;
  n.first_list = 2;
  n.second_list = 2;
  n.second_on = 1;
  // The reader expects this order: every cross section, then the EI sets, then one table group per
  // cross section. NEXT RECORD checks that reading stopped right after the last group.
  const std::string input =
      elastic_records(true) + nonlinear_records(n) + elastic_records(false) +
      "0\n5.5\n0 2\n10 0.001\n20 0.002\n" +                                  // one EI set
      group({}) + group({{{0, 0}, {1000, 0.001}, {1500, 0.003}}, {{0, 0}, {9, 9}}}) +
      group({}) + "NEXT RECORD\n";
  Reading r;
  // Unit system 2 sends It and Ib through the mm^4 to m^4 division checked below.
  start(r, 2, 3, 1, input);
  read_cross_sections(*r.state, r.io);
  std::string_view next;
  ASSERT_TRUE(r.io.input.take_line(next));
  EXPECT_EQ(next, "NEXT RECORD");

  const Wall& w = r.state->wall;
  const CrossSection& tapered = w.cross_sections[1];
  EXPECT_EQ(tapered.name.view(), "W SHAPE");
  EXPECT_EQ(tapered.elastic_type, 3);
  EXPECT_EQ(tapered.tapered, 1);
  EXPECT_EQ(tapered.tp[8], 8.0);
  EXPECT_EQ(tapered.bp[1], 21.0);
  EXPECT_EQ(tapered.reserved_bottom, -4.0);
  // SI: mm^4 / 999999995904 (10^12 in single precision) -> m^4.
  expect_near_rel(tapered.it, 1.000000004096, 1e-15, "It");
  // 2.0E12 / 999999995904 = 2.000000008192, which is twice It's value.
  expect_near_rel(tapered.ib, 2.000000008192, 1e-15, "Ib");
  EXPECT_EQ(tapered.et, 29000.0);
  EXPECT_EQ(tapered.eb, 30000.0);
  EXPECT_EQ(tapered.aisc_family, 12);
  EXPECT_EQ(tapered.pipe_thickness, 0.375);
  EXPECT_EQ(tapered.diameter_kind, 1);
  EXPECT_EQ(tapered.aisc_name.view(), "PIPE10STD");

  const CrossSection& pile = w.cross_sections[2];
  EXPECT_EQ(pile.name.view(), "PILE 'A'");
  EXPECT_EQ(pile.nonlinear, 1);
  EXPECT_EQ(pile.nonlinear_type, 1);
  EXPECT_EQ(pile.tp[1], 1.5);
  EXPECT_EQ(pile.reserved_top, -1.0);
  EXPECT_EQ(pile.tp[13], 0.0);  // not read for a nonlinear section
  EXPECT_EQ(pile.tp[14], 14.5);
  EXPECT_EQ(pile.bp[17], 17.5);  // copied
  EXPECT_EQ(pile.nld[10], 110.0);
  EXPECT_EQ(pile.nld[16], 116.0);
  EXPECT_EQ(pile.sto[4], 4);
  EXPECT_EQ(pile.aisc_name.view(), "HP14X73");
  EXPECT_EQ(pile.rbo[5], 3);
  EXPECT_EQ(pile.rbd[5], 205.0);
  EXPECT_EQ(pile.confined, 1);
  EXPECT_EQ(pile.tro[6], 3);
  EXPECT_EQ(pile.trd[4], 304.0);
  EXPECT_EQ(pile.rebars[3][0], 31.0);
  EXPECT_EQ(pile.rebars[3][4], 5.0);
  EXPECT_EQ(pile.sdd[5], 405.0);
  EXPECT_EQ(pile.strands[2][0], 26.0);
  EXPECT_EQ(pile.hdd[4], 504.0);
  EXPECT_EQ(pile.sho[3], 2);
  EXPECT_EQ(pile.it, 0.0);  // no derived stiffness

  const CrossSection& plain = w.cross_sections[3];
  EXPECT_EQ(plain.tapered, 0);
  // An untapered section copies all 18 TP values into BP, so Ib equals It and Eb takes Et's 29000.
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(plain.bp[k], plain.tp[k]) << "BP(" << k << ")";
  EXPECT_EQ(plain.ib, plain.it);
  EXPECT_EQ(plain.eb, 29000.0);

  EXPECT_EQ(w.ei_sets[1].thrust, 5.5);
  EXPECT_EQ(w.ei_sets[1].n, 2);
  EXPECT_EQ(w.ei_sets[1].moment[2], 20.0);
  EXPECT_EQ(w.ei_sets[1].curvature[2], 0.002);

  // The reader accepts the empty group given to this elastic section, while a nonlinear section
  // with an empty group is rejected in a later test.
  EXPECT_EQ(w.tables[1].levels, 0);
  const MomentCurvatureTable& t = w.tables[2];
  EXPECT_EQ(t.levels, 2);
  EXPECT_EQ(t.thrust, 100.0);  // level 1 kept
  EXPECT_EQ(t.n, 3);
  EXPECT_EQ(t.moment[3], 1500.0);
  EXPECT_EQ(t.curvature[3], 0.003);
}

// Every case ends with NEXT RECORD, so a list record that is wrongly read or skipped shifts the
// line that comes next.
TEST(ReadCrossSections, ReservedListsFollowTheirLengths) {
  struct Case {
    const char* name;
    int first_list, second_list, second_on;
  };
  // A negative first list length reads no record; the second list is read
  // only when SHO(3) and SHO(4) are both above zero.
  const Case cases[] = {{"no lists", 0, 0, 0},     {"first list", 3, 0, 0},
                        {"negative first", -4, 0, 0}, {"second list", 0, 2, 1},
                        {"second not on", 0, 2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Nonlinear n;
    n.first_list = c.first_list;
    n.second_list = c.second_list;
    n.second_on = c.second_on;
    Reading r;
    // This uses unit system 1, one section and no EI sets, followed by a two-point table group for
    // the nonlinear section.
    start(r, 1, 1, 0, nonlinear_records(n) + group({{{0, 0}, {1, 1}}}) + "NEXT RECORD\n");
    read_cross_sections(*r.state, r.io);
    std::string_view next;
    ASSERT_TRUE(r.io.input.take_line(next));
    EXPECT_EQ(next, "NEXT RECORD");
  }
}

TEST(ReadCrossSections, RejectsWhatTheTablesCannotHold) {
  Nonlinear type1;
  Nonlinear user;
  user.type = 10;
  user.ei_index = 2;
  const std::string two_points = group({{{0, 0}, {1, 1}}});
  const std::string set_of_two = "0\n1\n0 2\n0 0\n1 1\n";
  struct Case {
    const char* name;
    int sections, sets;
    std::string input;
    std::string message;
  };
  // Aggregate initializers fill Nonlinear in field order, so {1, 101} means type 1 with 101 rebars
  // and {1, 0, 101} means 101 strands. In the level-2 case, level 1 holds no points, so the
  // 200-point limit is checked on a level whose points are not kept.
  const Case cases[] = {
      {"too many cross sections", 101, 0, "",
       "     ERROR -- NUMBER OF CROSS SECTIONS IS 101, MORE THAN THE 100 THE ENGINE CAN HOLD"},
      {"too many rebars", 1, 0, nonlinear_records({1, 101}),
       "     ERROR -- CROSS SECTION 1: NUMBER OF REBARS IS 101, MORE THAN THE 100 THE ENGINE CAN HOLD"},
      {"too many strands", 1, 0, nonlinear_records({1, 0, 101}),
       "     ERROR -- CROSS SECTION 1: NUMBER OF STRANDS IS 101, MORE THAN THE 100 THE ENGINE CAN HOLD"},
      {"too many EI sets", 1, 21, elastic_records(false),
       "     ERROR -- NUMBER OF NONLINEAR EI SETS IS 21, MORE THAN THE 20 THE ENGINE CAN HOLD"},
      {"too many points in an EI set", 1, 1, elastic_records(false) + "0\n1\n0 101\n",
       "     ERROR -- NONLINEAR EI SET 1: NUMBER OF POINTS IS 101, MORE THAN THE 100 THE ENGINE CAN HOLD"},
      {"too many levels", 1, 0, elastic_records(false) + "0 101\n",
       "     ERROR -- CROSS SECTION 1: NUMBER OF AXIAL-LOAD LEVELS IS 101, MORE THAN THE 100 THE "
       "ENGINE CAN HOLD"},
      {"too many points in level 2", 1, 0, elastic_records(false) + "0 2\n1 0\n0 0\n2 0\n0 201\n",
       "     ERROR -- CROSS SECTION 1, AXIAL-LOAD LEVEL 2: NUMBER OF POINTS IS 201, MORE THAN THE 200 "
       "THE ENGINE CAN HOLD"},
      {"nonlinear section with a one-point table", 1, 0,
       nonlinear_records(type1) + group({{{0, 0}}}),
       "     ERROR -- CROSS SECTION 1: MOMENT-CURVATURE TABLE HAS 1 POINTS, AT LEAST 2 NEEDED"},
      {"nonlinear section without a table", 1, 0, nonlinear_records(type1) + group({}),
       "     ERROR -- CROSS SECTION 1: MOMENT-CURVATURE TABLE HAS 0 POINTS, AT LEAST 2 NEEDED"},
      {"zero curvature at point 2", 1, 0, nonlinear_records(type1) + group({{{0, 0}, {5, 0}}}),
       "     ERROR -- CROSS SECTION 1: CURVATURE OF POINT 2 OF ITS MOMENT-CURVATURE TABLE MUST BE "
       "GREATER THAN ZERO"},
      {"curvatures that do not increase", 1, 0,
       nonlinear_records(type1) + group({{{0, 0}, {5, 1}, {6, 1}}}),
       "     ERROR -- CROSS SECTION 1: CURVATURES OF ITS MOMENT-CURVATURE TABLE MUST INCREASE, "
       "POINT 3 DOES NOT"},
      {"EI index names no set", 1, 1, nonlinear_records(user) + set_of_two + two_points,
       "     ERROR -- CROSS SECTION 1: NONLINEAR EI INDEX 2 DOES NOT NAME A NONLINEAR EI SET (THE "
       "PROBLEM HAS 1)"},
      {"EI set of one point used by a user-defined section", 1, 2,
       nonlinear_records(user) + "0\n1\n0 2\n0 0\n1 1\n1\n0 1\n0 0\n",
       "     ERROR -- CROSS SECTION 1, NONLINEAR EI SET 2: MOMENT-CURVATURE TABLE HAS 1 POINTS, AT "
       "LEAST 2 NEEDED"},
      {"end of file in a name", 1, 0, "0 0 3 0\n",
       "     ERROR -- INPUT LINE 2: EXPECTED TEXT (SECTION NAME), FOUND END OF FILE"},
  };
  // Each case gets a fresh Reading in unit system 1, must throw RunStop, and must leave its
  // message as the report's last nonblank line.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reading r;
    start(r, 1, c.sections, c.sets, c.input);
    EXPECT_THROW(read_cross_sections(*r.state, r.io), RunStop);
    const std::string& text = r.io.report.text();
    EXPECT_EQ(last_nonblank_lines(text, 1), std::vector<std::string>{c.message});
  }
}

TEST(ReadCrossSections, NegativeListCountsReadNothing) {
  // A negative rebar count reads no rebar record: the strand record follows
  // the transverse record directly. A negative level count reads no level.
  Nonlinear negative;
  negative.rebars = -1;
  Reading r;
  start(r, 1, 2, 0,
        nonlinear_records(negative) + elastic_records(false) + group({{{0, 0}, {1, 1}}}) +
            "0 -1\n");
  EXPECT_NO_THROW(read_cross_sections(*r.state, r.io));
  // 401 is the first value of the strand record, so that record was read right after the
  // transverse record.
  EXPECT_EQ(r.state->wall.cross_sections[1].sdd[1], 401);
  EXPECT_EQ(r.state->wall.tables[1].n, 2);
  // "0 -1" gives the elastic section a negative level count and no level records, and at_end then
  // shows that no input was left unread.
  EXPECT_EQ(r.state->wall.tables[2].levels, 0);
  EXPECT_TRUE(r.io.input.at_end());
}

// A problem with fewer cross sections than the one before sees none of the
// earlier sections or tables: every entry it may read is default again.
TEST(ReadCrossSections, NextProblemStartsFromDefaultSections) {
  // Both problems run on one Reading, and the second start overwrites the counts and input of the
  // first.
  Reading r;
  start(r, 1, 2, 0,
        nonlinear_records(Nonlinear{}) + elastic_records(false) + group({{{0, 0}, {1, 1}}}) +
            "0 -1\n");
  ASSERT_NO_THROW(read_cross_sections(*r.state, r.io));
  ASSERT_EQ(r.state->wall.cross_sections[1].sdd[1], 401);
  ASSERT_EQ(r.state->wall.cross_sections[2].elastic_type, 3);
  start(r, 1, 1, 0, elastic_records(false) + "0 -1\n");
  ASSERT_NO_THROW(read_cross_sections(*r.state, r.io));
  const Wall& wall = r.state->wall;
  EXPECT_EQ(wall.cross_sections[1].elastic_type, 3);
  // Section 1 was nonlinear in the first problem, and its strand data is cleared rather than
  // carried into the second.
  EXPECT_EQ(wall.cross_sections[1].sdd[1], 0);
  EXPECT_EQ(wall.tables[1].n, 0);
  EXPECT_EQ(wall.cross_sections[2].elastic_type, 0);
  EXPECT_TRUE(wall.cross_sections[2].name.empty());
}

}  // namespace
}  // namespace korvel
