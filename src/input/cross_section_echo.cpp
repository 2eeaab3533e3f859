// The cross-section echo. Most lines are labelled values: the label, the
// value in a 13-character field and its unit. They are listed per section
// kind in the tables below (label, where the value comes from, unit), so the
// writers only choose which lists apply.
#include "input/cross_section_echo.h"

#include <algorithm>
#include <array>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/layout.h"
#include "engine/numeric_output.h"
#include "engine/unit_labels.h"
#include "input/section_kinds.h"

namespace korvel {

namespace {

// The unit written after a labelled value.
enum class Unit {
  dimension,  // section dimension: in or mm
  stress,     // section stress (moduli, strengths): lb/in^2 or kN/m^2
  area,       // in^2 or m^2 (as labelled)
  force,      // prestressing force: lb or kN
  none,       // no unit: the line ends after the value
};

// Where a labelled value is taken from in the cross section.
enum class From { tp, nld, rbd, trd, sdd, hdd, pipe_thickness };

struct ValueLine {
  std::string_view label;
  From from;
  int index;  // 1-based index into the list named by `from`
  Unit unit;
};

using Lines = std::span<const ValueLine>;

// Labels, each with its leading blank and its blanks up to the colon.
constexpr std::string_view kEquivalentDiameter = " EQUIVALENT DIAMETER : ";
constexpr std::string_view kExternalDiameter = " EXTERNAL DIAMETER   : ";
constexpr std::string_view kInternalDiameter = " INTERNAL DIAMETER   : ";
constexpr std::string_view kExternalWidth = " EXTERNAL WIDTH      : ";
constexpr std::string_view kExternalDepth = " EXTERNAL DEPTH      : ";
constexpr std::string_view kFlangeThickness = " FLANGE THICKNESS    : ";
constexpr std::string_view kWebThickness = " WEB THICKNESS       : ";
constexpr std::string_view kVoidDiameter = " VOID DIAMETER       : ";
constexpr std::string_view kCover = " COVER               : ";

constexpr ValueLine kYoungModulus = {" YOUNG MODULUS       : ", From::tp, 17, Unit::stress};
constexpr ValueLine kEqYoungModulus = {" EQ. YOUNG MODULUS   : ", From::tp, 17, Unit::stress};
constexpr ValueLine kConcreteFc = {" CONCRETE FC         : ", From::nld, 12, Unit::stress};
constexpr ValueLine kTp1Equivalent = {kEquivalentDiameter, From::tp, 1, Unit::dimension};

// ----------------------------------------------------- elastic sections

constexpr ValueLine kGeneralLines[] = {kTp1Equivalent};
constexpr ValueLine kCircularPipeLines[] = {
    {kExternalDiameter, From::tp, 1, Unit::dimension},
    {kInternalDiameter, From::tp, 2, Unit::dimension},
};
constexpr ValueLine kRectangularPipeLines[] = {
    kTp1Equivalent,
    {kExternalWidth, From::tp, 3, Unit::dimension},
    {kExternalDepth, From::tp, 4, Unit::dimension},
    {" INTERNAL WIDTH      : ", From::tp, 5, Unit::dimension},
    {" INTERNAL DEPTH      : ", From::tp, 6, Unit::dimension},
};
// I and H sections; an AISC section shows them without the first line.
constexpr ValueLine kIhLines[] = {
    kTp1Equivalent,
    {kExternalWidth, From::tp, 3, Unit::dimension},
    {kExternalDepth, From::tp, 4, Unit::dimension},
    {kFlangeThickness, From::tp, 7, Unit::dimension},
    {kWebThickness, From::tp, 8, Unit::dimension},
};
constexpr ValueLine kAiscPipeLines[] = {
    {kInternalDiameter, From::tp, 2, Unit::dimension},
    {" THICKNESS           : ", From::pipe_thickness, 0, Unit::dimension},
};
constexpr ValueLine kSheetPilingLines[] = {
    {" WIDTH               : ", From::tp, 3, Unit::dimension},
    {" DEPTH               : ", From::tp, 4, Unit::dimension},
    {kWebThickness, From::tp, 8, Unit::dimension},
};

// A section type: the text of its type line and its labelled values.
struct Kind {
  std::string_view type_text;
  Lines lines;
};

// Elastic type codes 0 to 4; a tapered section of any other code is shown
// as code 4 (H section).
constexpr Kind kElasticKinds[] = {
    {" GENERAL SECTION  ", kGeneralLines},
    {" CIRCULAR PIPE    ", kCircularPipeLines},
    {" RECTANGULAR PIPE ", kRectangularPipeLines},
    {" I SECTION        ", kIhLines},
    {" H SECTION        ", kIhLines},
};
constexpr int kAiscSection = 5;
constexpr int kSheetPiling = 6;

// Type texts of an AISC section by its family code.
struct AiscFamily {
  int code;
  std::string_view type_text;
};
constexpr AiscFamily kAiscFamilies[] = {
    {0, " AISC SECTION (W) "},    {1, " AISC SECTION (M) "},   {2, " AISC SECTION (S) "},
    {3, " AISC SECTION (HP)"},    {11, " AISC SECTION (HSS) "}, {12, " AISC SECTION (PIPE)"},
};
constexpr std::string_view kAiscOtherFamily = " AISC SECTION       ";
constexpr int kLastShapeFamily = 11;  // families above it have pipe dimensions

// --------------------------------------------------- nonlinear sections

constexpr ValueLine kRectangularPileLines[] = {
    kTp1Equivalent,
    {kExternalWidth, From::nld, 1, Unit::dimension},
    {kExternalDepth, From::nld, 2, Unit::dimension},
};
constexpr ValueLine kRoundShaftLines[] = {{kExternalDiameter, From::nld, 3, Unit::dimension}};
constexpr ValueLine kCasedShaftLines[] = {
    {" CONCRETE DIAMETER   : ", From::nld, 3, Unit::dimension}};
constexpr ValueLine kRoundPrestressedLines[] = {
    {kExternalDiameter, From::nld, 3, Unit::dimension},
    {kVoidDiameter, From::nld, 4, Unit::dimension},
};
constexpr ValueLine kSquarePrestressedLines[] = {
    kTp1Equivalent,
    {kExternalWidth, From::nld, 1, Unit::dimension},
    {" CORNER CHAMFER      : ", From::nld, 5, Unit::dimension},
    {kVoidDiameter, From::nld, 4, Unit::dimension},
};
constexpr ValueLine kOctagonalPrestressedLines[] = {
    kTp1Equivalent,
    {kExternalWidth, From::nld, 1, Unit::dimension},
    {kVoidDiameter, From::nld, 4, Unit::dimension},
};

// Nonlinear type codes 1 to 10.
constexpr Kind kNonlinearKinds[] = {
    {" RECTANGULAR CONCRETE PILE  ", kRectangularPileLines},
    {" ROUND CONCRETE SHAFT       ", kRoundShaftLines},
    {" ROUND CONC. SHAFT, CASING (AND STEEL SECTION)", kCasedShaftLines},
    {" ROUND PRESTRESSED PILE     ", kRoundPrestressedLines},
    {" SQUARE PRESTRESSED PILE    ", kSquarePrestressedLines},
    {" OCTOGONAL PRESTRESSED PILE ", kOctagonalPrestressedLines},
    {" STEEL PIPE PILE            ", {}},
    {" STEEL I SECTION PILE       ", {}},
    {" STEEL AISC SECTION PILE    ", {}},
    {" USER DEFINED EI            ", {}},
};
constexpr std::string_view kSteelHPile = " STEEL H SECTION PILE       ";  // type 8, STO(2) not 0
constexpr int kCasedShaft = 3;
constexpr int kSteelPipePile = 7;
constexpr int kSteelIhPile = 8;
constexpr int kSteelAiscPile = 9;

// Steel section kinds, as STO(1) codes an embedded steel section.
constexpr int kSteelPipe = 1;
constexpr int kSteelIh = 2;
constexpr int kSteelAisc = 3;

constexpr ValueLine kCasingLines[] = {
    {" DIAMETER CASING     : ", From::nld, 8, Unit::dimension},
    {" THICKNESS CASING    : ", From::nld, 9, Unit::dimension},
    {" ES CASING           : ", From::nld, 13, Unit::stress},
    {" FY CASING           : ", From::nld, 14, Unit::stress},
};
constexpr ValueLine kSteelPipeLines[] = {
    {" DIAMETER STEEL      : ", From::nld, 10, Unit::dimension},
    {" THICKNESS STEEL     : ", From::nld, 11, Unit::dimension},
};
// Steel I or H section (a type 8 or 9 pile adds the equivalent diameter).
constexpr ValueLine kSteelIhLines[] = {
    {kExternalWidth, From::nld, 1, Unit::dimension},
    {kExternalDepth, From::nld, 2, Unit::dimension},
    {kFlangeThickness, From::nld, 7, Unit::dimension},
    {kWebThickness, From::nld, 6, Unit::dimension},
};
constexpr ValueLine kSteelStrengthLines[] = {
    {" ES STEEL            : ", From::nld, 15, Unit::stress},
    {" FY STEEL            : ", From::nld, 16, Unit::stress},
};
constexpr ValueLine kTransverseLines[] = {
    {" DIAMETER TR. REINF. : ", From::trd, 2, Unit::dimension},
    {" AREA TRANSV. REINF. : ", From::trd, 1, Unit::area},
    {" SPACING TR. REINF.  : ", From::trd, 3, Unit::dimension},
    {" FY TRANSV. REINF.   : ", From::trd, 4, Unit::stress},
};
constexpr std::string_view kTransverseTypes[] = {" SPIRAL      ", " HOOP        "};
constexpr ValueLine kHardeningLines[] = {
    {" ESH                 : ", From::hdd, 2, Unit::none},
    {" ESU                 : ", From::hdd, 3, Unit::none},
    {" FU/FY               : ", From::hdd, 4, Unit::none},
};

// Rebars and strands are shown alike: count, size, strengths, layout word,
// then the coordinates (circular and rectangular or square layouts) or the
// manual table of values 2 to 5 of each bar.
struct BarBlock {
  std::string_view count_label;
  List1<int, 5> CrossSection::*options;  // the count is option 5
  int layout_option;                     // index of the layout code
  List1<std::array<double, 5>, kMaxBars> CrossSection::*bars;
  std::array<ValueLine, 2> size_lines;   // shown for layout codes below 2
  Lines strength_lines;
  std::string_view layout_label;
  std::array<std::string_view, 3> layout_words;  // by layout code 0..2
  ValueLine cover;
  std::string_view coords_label;
  std::string_view manual_heading;
  bool strands;                          // selects the row label layout
};
constexpr int kManualLayout = 2;

constexpr ValueLine kRebarStrengthLines[] = {
    {" ES REINFORCEMENT    : ", From::rbd, 4, Unit::stress},
    {" FY REINFORCEMENT    : ", From::rbd, 5, Unit::stress},
};
constexpr ValueLine kStrandStrengthLines[] = {
    {" FU STRAND           : ", From::sdd, 4, Unit::stress},
    {" INITIAL PRESS. FORCE: ", From::sdd, 5, Unit::force},
};
constexpr BarBlock kRebars = {
    " NUMBER REBARS       : ",
    &CrossSection::rbo,
    2,
    &CrossSection::rebars,
    {{{" DIAMETER REINF.     : ", From::rbd, 2, Unit::dimension},
      {" AREA REINFORCEMENT  : ", From::rbd, 1, Unit::area}}},
    kRebarStrengthLines,
    " REINF. LAYOUT       : ",
    {" CIRCULAR    ", " RECTANGULAR ", " MANUAL      "},
    {kCover, From::rbd, 3, Unit::dimension},
    " REINF. COORDS       : ",
    "  REBAR   ",
    false,
};
constexpr BarBlock kStrands = {
    " NUMBER STRANDS      : ",
    &CrossSection::sdo,
    3,
    &CrossSection::strands,
    {{{" DIAMETER STRAND     : ", From::sdd, 1, Unit::dimension},
      {" AREA STRAND         : ", From::sdd, 2, Unit::area}}},
    kStrandStrengthLines,
    " STRAND LAYOUT       : ",
    {" CIRCULAR    ", " SQUARE      ", " MANUAL      "},
    {kCover, From::sdd, 3, Unit::dimension},
    " STRAND COORDS       : ",
    "  STRAND  ",
    true,
};

// ------------------------------------------------------------ writers

double value_of(const CrossSection& cs, From from, int index) {
  switch (from) {
    case From::tp: return cs.tp[index];
    case From::nld: return cs.nld[index];
    case From::rbd: return cs.rbd[index];
    case From::trd: return cs.trd[index];
    case From::sdd: return cs.sdd[index];
    case From::hdd: return cs.hdd[index];
    case From::pipe_thickness: return cs.pipe_thickness;
  }
  return 0;
}

// The lines of one cross section's block.
struct SectionEcho {
  OutputUnit& out;
  const UnitLabels& u;
  const CrossSection& cs;

  // The unit after a value, its label fields written one by one so that
  // their blanks show; Unit::none ends the line.
  void unit(Unit kind) const {
    switch (kind) {
      case Unit::dimension:
        put<R"L(" ", A2)L">(out, u.section_length);
        break;
      case Unit::stress:
        put<R"L(" ", A3, A1, A2, A2, A1)L">(out, u.section_force, kSlash, u.short_length, kPower,
                                            kTwo);
        break;
      case Unit::area:
        put<R"L(" ", A2, A2, A1)L">(out, u.short_length, kPower, kTwo);
        break;
      case Unit::force:
        put<R"L(" ", A3)L">(out, u.section_force);
        break;
      case Unit::none:
        end_record(out);
        break;
    }
  }
  // A labelled value line: label, value in 13 characters, unit.
  void value(std::string_view label, double x, Unit kind) const {
    put<R"L(5X, A, $)L">(out, label);
    write_real(out, 13, 5, x);
    unit(kind);
  }
  void lines(Lines list) const {
    for (const ValueLine& l : list) value(l.label, value_of(cs, l.from, l.index), l.unit);
  }
  void line(const ValueLine& l) const { lines(Lines(&l, 1)); }
  // A labelled integer in 13 characters.
  void integer(std::string_view label, int n) const {
    put<R"L(5X, A, $)L">(out, label);
    write_integer(out, 13, n);
    end_record(out);
  }
  // A label followed by the word of a code; a code without a word leaves
  // the label line without its value.
  void word(std::string_view label, std::span<const std::string_view> words, int code) const {
    put<R"L(5X, A, $)L">(out, label);
    if (code >= 0 && code < static_cast<int>(words.size())) {
      put<R"L(5X, A)L">(out, words[static_cast<std::size_t>(code)]);
    } else {
      end_record(out);
    }
  }
  void type_line(std::string_view text) const {
    put<R"L(5X, " CROSS SECTION TYPE  :", A)L">(out, text);
  }
  void aisc_name() const {
    put<R"L(5X, " AISC SECTION NAME   : ", A32)L">(out, cs.aisc_name.padded());
  }
};

// An elastic section of elastic type code 5: family, catalogue name,
// diameter, then pipe or shape dimensions.
void echo_aisc(const SectionEcho& e) {
  std::string_view text = kAiscOtherFamily;
  for (const AiscFamily& f : kAiscFamilies) {
    if (f.code == e.cs.aisc_family) text = f.type_text;
  }
  e.type_line(text);
  e.aisc_name();
  e.value(e.cs.diameter_kind == 0 ? kEquivalentDiameter : kExternalDiameter, e.cs.tp[1],
          Unit::dimension);
  e.lines(e.cs.aisc_family > kLastShapeFamily ? Lines(kAiscPipeLines) : Lines(kIhLines).subspan(1));
}

void echo_elastic(const SectionEcho& e) {
  put<R"L(5X, " TYPE                : ", " ELASTIC")L">(e.out);
  const int code = e.cs.elastic_type;
  if (code >= 0 && code < static_cast<int>(std::size(kElasticKinds))) {
    e.type_line(kElasticKinds[code].type_text);
    e.lines(kElasticKinds[code].lines);
  } else if (code == kAiscSection) {
    echo_aisc(e);
  } else if (code == kSheetPiling) {
    e.type_line(" SHEET PILING     ");
    put<R"L(5X, " SECTION NAME        : ", A32)L">(e.out, e.cs.aisc_name.padded());
    e.lines(kSheetPilingLines);
  }
  e.line(kYoungModulus);
}

// A tapered elastic section: top and bottom value of each dimension, then
// of the modulus.
void echo_tapered(const SectionEcho& e) {
  put<R"L(5X, " TYPE                : ", " ELASTIC")L">(e.out);
  const int code = e.cs.elastic_type;
  const Kind& kind = kElasticKinds[code >= 0 && code <= 3 ? code : 4];
  e.type_line(kind.type_text);
  put<R"L(5X, " TAPERED SECTION       ", "         TOP                  BOTTOM")L">(e.out);
  for (const ValueLine& l : kind.lines) {  // all taken from TP, and BP here
    put<R"L(5X, A, $)L">(e.out, l.label);
    write_real(e.out, 13, 5, e.cs.tp[l.index]);
    write_blanks(e.out, 1);
    write_text2(e.out, e.u.section_length);
    write_blanks(e.out, 7);
    write_real(e.out, 13, 5, e.cs.bp[l.index]);
    e.unit(Unit::dimension);
  }
  put<R"L(5X, A, $)L">(e.out, kYoungModulus.label);
  write_real(e.out, 13, 5, e.cs.tp[17]);
  write_blanks(e.out, 1);
  write_text3(e.out, e.u.section_force);
  write_text1(e.out, kSlash);
  write_text2(e.out, e.u.short_length);
  write_text2(e.out, kPower);
  write_text1(e.out, kTwo);
  write_real(e.out, 13, 5, e.cs.bp[17]);
  e.unit(Unit::stress);
}

// The dimensions of a steel section (pipe, I or H, AISC), of a steel pile
// or embedded in a cased shaft; with_equivalent adds the equivalent
// diameter line of a steel pile.
void echo_steel(const SectionEcho& e, int kind, bool with_equivalent) {
  if (kind == kSteelPipe) {
    e.lines(kSteelPipeLines);
    return;
  }
  if (kind == kSteelAisc) e.aisc_name();
  if (kind != kSteelIh && kind != kSteelAisc) return;
  if (with_equivalent) e.line(kTp1Equivalent);
  const bool pipe = kind == kSteelAisc && e.cs.sto[3] > kLastShapeFamily;
  e.lines(pipe ? Lines(kSteelPipeLines) : Lines(kSteelIhLines));
}

// The kind of steel section embedded in a cased shaft, by STO(1) and, for an
// I or H section, STO(2). A code without a kind shows the label alone.
void echo_embedded_kind(OutputUnit& out, int kind, int ih) {
  if (kind == 0) {
    put<R"L(5X, " EMBEDDED STEEL SECT : NONE")L">(out);
  } else if (kind == kSteelPipe) {
    put<R"L(5X, " EMBEDDED STEEL SECT : PIPE")L">(out);
  } else if (kind == kSteelIh && ih == 0) {
    put<R"L(5X, " EMBEDDED STEEL SECT : I   ")L">(out);
  } else if (kind == kSteelIh && ih == 1) {
    put<R"L(5X, " EMBEDDED STEEL SECT : H   ")L">(out);
  } else if (kind == kSteelAisc) {
    put<R"L(5X, " EMBEDDED STEEL SECT : AISC")L">(out);
  } else {
    put<R"L(5X, " EMBEDDED STEEL SECT : ")L">(out);
  }
}

// The casing and the embedded steel section of a round shaft with casing.
void echo_casing(const SectionEcho& e) {
  const CrossSection& cs = e.cs;
  if (cs.nld[8] > 0 && cs.nld[9] > 0) {
    e.lines(kCasingLines);
  } else {
    put<R"L(5X, " DIAMETER CASING     : NO CASING")L">(e.out);
  }
  const int kind = cs.sto[1];
  echo_embedded_kind(e.out, kind, cs.sto[2]);
  echo_steel(e, kind, false);
}

// Rebars or strands: see BarBlock.
void echo_bars(const SectionEcho& e, const BarBlock& b) {
  const List1<int, 5>& options = e.cs.*b.options;
  const List1<std::array<double, 5>, kMaxBars>& bars = e.cs.*b.bars;
  const int count = options[5];
  const int layout = options[b.layout_option];
  const int shown = std::min(count, kMaxBars);
  e.integer(b.count_label, count);
  if (layout < kManualLayout) e.lines(b.size_lines);
  e.lines(b.strength_lines);
  e.word(b.layout_label, b.layout_words, layout);
  OutputUnit& out = e.out;
  const std::string_view s2 = e.u.section_length;
  if (layout == 0 || layout == 1) {
    e.line(b.cover);
    put<R"L(5X, A, $)L">(out, b.coords_label);
    write_blanks(out, 7);
    put<R"L(" ", A2, $)L">(out, s2);
    write_blanks(out, 13);
    put<R"L(" ", A2, $)L">(out, s2);
    end_record(out);
    for (int k = 1; k <= shown; ++k) {
      if (b.strands) {
        put<R"L(5X, " - STRAND ", I4, 6X, " : ", $)L">(out, k);
      } else {
        put<R"L(5X, " - REBAR ", I4, 7X, " : ", $)L">(out, k);
      }
      write_real(out, 13, 5, bars[k][2]);
      write_blanks(out, 3);
      write_real(out, 13, 5, bars[k][3]);
      end_record(out);
    }
  } else if (layout == kManualLayout) {
    put<R"L(5X, A, $)L">(out, b.manual_heading);
    write_blanks(out, 5);
    put<R"L("DIAM ", A2, $)L">(out, s2);
    write_blanks(out, 6);
    put<R"L("AREA ", A2, A2, A1, $)L">(out, e.u.short_length, kPower, kTwo);
    write_blanks(out, 6);
    put<R"L("COORDY", A2, $)L">(out, s2);
    write_blanks(out, 6);
    put<R"L("COORDZ", A2, $)L">(out, s2);
    end_record(out);
    for (int k = 1; k <= shown; ++k) {
      write_blanks(out, 5);
      write_integer(out, 5, k);
      for (int v = 1; v <= 4; ++v) {  // values 2 to 5 of the bar
        write_blanks(out, 3);
        write_real(out, 13, 5, bars[k][static_cast<std::size_t>(v)]);
      }
      end_record(out);
    }
  }
}

// The confinement block of a confined rectangular pile or round shaft.
void echo_confinement(const SectionEcho& e, int type) {
  put<R"L(5X, " CONFINED SECTION      ", $)L">(e.out);
  end_record(e.out);
  if (type == 2) e.word(" TRANSV. REINF. TYPE : ", kTransverseTypes, e.cs.tro[1]);
  e.integer(" NUMBER TR. REBARS   : ", e.cs.tro[4]);
  if (type == 1) {
    e.integer(" NUMBER LEGS Y       : ", e.cs.tro[5]);
    e.integer(" NUMBER LEGS Z       : ", e.cs.tro[6]);
  }
  e.lines(kTransverseLines);
  if (e.cs.sho[1] > 0) {
    put<R"L(5X, " USE STRAIN HARDENING MODEL ")L">(e.out);
    e.lines(kHardeningLines);
  }
}

// A nonlinear section: its type block, then the blocks whose condition
// its type code and options meet. A type code outside 1 to 10 gets no type
// line; one below 1 still meets "type 6 or less" (the concrete strength).
void echo_nonlinear(const SectionEcho& e) {
  const CrossSection& cs = e.cs;
  const int type = cs.nonlinear_type;
  put<R"L(5X, " TYPE                : ", " NONLINEAR")L">(e.out);
  if (type >= 1 && type <= static_cast<int>(std::size(kNonlinearKinds))) {
    const Kind& kind = kNonlinearKinds[type - 1];
    e.type_line(type == kSteelIhPile && cs.sto[2] != 0 ? kSteelHPile : kind.type_text);
    e.lines(kind.lines);
  }
  const bool concrete = type >= 1 && type <= 3;                   // reinforced concrete
  const bool prestressable = type == 1 || type == 2 || (type >= 4 && type <= 6);
  if (type <= 6) e.line(kConcreteFc);
  if (type == kCasedShaft) echo_casing(e);
  if (type == kSteelPipePile) echo_steel(e, kSteelPipe, false);
  if (type == kSteelIhPile) echo_steel(e, kSteelIh, true);
  if (type == kSteelAiscPile) echo_steel(e, kSteelAisc, cs.hdo[5] == 0);
  if ((type >= kSteelPipePile && type <= kSteelAiscPile) || (type == kCasedShaft && cs.sto[1] > 0)) {
    e.lines(kSteelStrengthLines);
  }
  if (concrete && cs.rbo[5] > 0) echo_bars(e, kRebars);
  if (concrete) e.line(kEqYoungModulus);
  if ((type == 1 || type == 2) && cs.confined > 0) {
    echo_confinement(e, type);
    return;
  }
  if (prestressable) {
    if (cs.sdo[5] > 0) echo_bars(e, kStrands);
    e.line(kEqYoungModulus);
  }
  if (type == kUserDefinedEi) {
    e.line(kTp1Equivalent);
    put<R"L(5X, " NONLINEAR EI INDEX  : ", $)L">(e.out);
    put<R"L(I5)L">(e.out, cs.hdo[4]);
  }
}

// The heading line of both parts of the properties table.
void properties_heading(OutputUnit& out, const UnitLabels& u) {
  put<R"L(/, 5X, "  SECT", 11X, "DIAM,", A2, 5X, "  I,", A2, A2, A1)L">(
      out, u.section_length, u.section_length, kPower, kFour);
}

// The table of equivalent diameters and moments of inertia (in, in^4 or
// mm, mm^4, as read): elastic sections, then nonlinear ones.
void echo_properties(const AnalysisState& state, OutputUnit& out, int m) {
  put<R"L(/, /, 5X, "* CROSS SECTIONS PROPERTIES *")L">(out);
  int elastic = 0;
  int nonlinear = 0;
  for (int i = 1; i <= m; ++i) {
    (state.wall.cross_sections[i].nonlinear == 0 ? elastic : nonlinear) += 1;
  }
  if (elastic > 0) {
    put<R"L(/, 5X, "         ELASTIC SECTIONS         ")L">(out);
    properties_heading(out, state.labels);
    for (int i = 1; i <= m; ++i) {
      const CrossSection& cs = state.wall.cross_sections[i];
      if (cs.nonlinear != 0) continue;
      write_blanks(out, 5);
      write_integer(out, 5, i);
      write_blanks(out, 1);
      if (cs.tapered > 0) {
        write_blanks(out, 1);
        write_text3(out, "TOP");
        write_blanks(out, 1);
      } else {
        write_blanks(out, 5);
      }
      write_real(out, 14, 5, cs.tp[1]);
      write_real(out, 14, 5, cs.tp[12]);
      end_line(out);
      if (cs.tapered > 0) {
        write_blanks(out, 11);
        write_blanks(out, 1);
        write_text3(out, "BOT");
        write_blanks(out, 1);
        write_real(out, 14, 5, cs.bp[1]);
        write_real(out, 14, 5, cs.bp[12]);
        end_line(out);
      }
    }
  }
  if (nonlinear > 0) {
    put<R"L(/, 5X, "         NONLINEAR SECTIONS       ")L">(out);
    properties_heading(out, state.labels);
    for (int i = 1; i <= m; ++i) {
      const CrossSection& cs = state.wall.cross_sections[i];
      if (cs.nonlinear != 1) continue;
      write_blanks(out, 5);
      write_integer(out, 5, i);
      write_blanks(out, 1);
      write_blanks(out, 5);
      write_real(out, 14, 5, cs.tp[1]);
      write_real(out, 14, 5, cs.nonlinear_type == kUserDefinedEi && cs.hdo[3] == 0 ? cs.tp[11] : 0.0);
      end_line(out);
    }
  }
}

int clamped(int count, int capacity) { return std::clamp(count, 0, capacity); }

template <typename Table>
void echo_table(OutputUnit& out, const UnitLabels& u, int number, const Table& table) {
  put<R"L(/, 5X, "   SET          =  ", I5)L">(out, number);
  put<R"L(/, 5X, "   AXIAL THRUST =  ", F10.4, 2X, A4)L">(out, table.thrust, u.force);
  put<R"L(/, 5X, "   N  ", 9X, " CURVATURE ", 7X, " MOMENT ", 7X, "   EI   ")L">(out);
  put<R"L(5X, 8X, 9X, "RAD/", A2, 9X, A4, "-", A2, 9X, A4, "-", A2, "**2")L">(
      out, u.short_length, u.force, u.short_length, u.force, u.short_length);
  const int n = clamped(table.n, std::remove_cvref_t<decltype(table.moment)>::capacity);
  for (int k = 1; k <= n; ++k) {
    const double curvature = table.curvature[k];
    const double moment = table.moment[k];
    write_blanks(out, 5);
    write_integer(out, 5, k);
    write_blanks(out, 4);
    write_real(out, 14, 5, curvature);
    write_blanks(out, 4);
    write_real(out, 14, 5, moment);
    write_blanks(out, 4);
    if (curvature > 0) write_real(out, 14, 5, moment / curvature);
    end_line(out);
  }
}

}  // namespace

void echo_moment_curvature(OutputUnit& report, const UnitLabels& labels, int number,
                           const EiSet& set) {
  echo_table(report, labels, number, set);
}

void echo_moment_curvature(OutputUnit& report, const UnitLabels& labels, int number,
                           const MomentCurvatureTable& table) {
  echo_table(report, labels, number, table);
}

void echo_cross_sections(const AnalysisState& state, OutputUnit& report) {
  const int m = clamped(state.control.n_cross_sections, kMaxCrossSections);
  put<R"L(/, 5X, "* CROSS SECTIONS *")L">(report);
  for (int i = 1; i <= m; ++i) {
    const CrossSection& cs = state.wall.cross_sections[i];
    put<R"L(/, 5X, " CROSS SECTION       : ", I5, /, 5X, " SECTION NAME        : ", A32)L">(
        report, i, cs.name.padded());
    const SectionEcho e{report, state.labels, cs};
    if (cs.nonlinear != 0) {
      echo_nonlinear(e);
    } else if (cs.tapered > 0) {
      echo_tapered(e);
    } else {
      echo_elastic(e);
    }
  }
  echo_properties(state, report, m);
}

// Echoes set s when cross section s is a nonlinear section (flag 1) of
// the user-defined EI type, under a heading written when any nonlinear
// section is of that type; then a line holding one blank.
void echo_ei_sets(const AnalysisState& state, OutputUnit& report) {
  const int m = clamped(state.control.n_cross_sections, kMaxCrossSections);
  const int k = clamped(state.control.n_ei_sets, kMaxEiSets);
  const auto& sections = state.wall.cross_sections;
  bool any = false;
  for (int i = 1; i <= m; ++i) {
    any = any || is_user_ei_section(sections[i]);
  }
  if (any) {
    put<R"L(/, 5X, "* USER DEFINED NONLINEAR EI *")L">(report);
    for (int s = 1; s <= k; ++s) {
      if (sections[s].nonlinear == 1 && sections[s].nonlinear_type == kUserDefinedEi) {
        echo_table(report, state.labels, s, state.wall.ei_sets[s]);
      }
    }
  }
  end_line(report);
}

}  // namespace korvel
