#include "summary_csv.h"

#include <array>
#include <cstddef>

#include "embedment_text.h"
#include "section_text.h"
#include "stage_results.h"
#include "utf8_text.h"

namespace korvel::cli {

namespace {

// The columns, in order, with the unit of each unit system where a column has
// one (English first, as the report's two unit systems are numbered).
struct Column {
  const char* name;
  const char* pages::UnitNames::*unit;  // null: a column without a unit
};

constexpr std::array<Column, 18> kColumns = {{
    {"input", nullptr},
    {"problem or stage", nullptr},
    {"number", nullptr},
    {"title", nullptr},
    {"outcome", nullptr},
    {"iterations", nullptr},
    {"unit system", nullptr},
    {"max deflection", &pages::UnitNames::length},
    {"depth of max deflection", &pages::UnitNames::depth},
    {"max moment", &pages::UnitNames::moment},
    {"depth of max moment", &pages::UnitNames::depth},
    {"max shear", &pages::UnitNames::force},
    {"depth of max shear", &pages::UnitNames::depth},
    {"tie back depths", &pages::UnitNames::depth},
    {"tie back forces", &pages::UnitNames::force},
    {"warnings", nullptr},
    {"max mobilised fraction of p_ult", nullptr},
    {"depth of max mobilised fraction", &pages::UnitNames::depth},
}};

// A text cell: quoted, its quotes doubled, when it holds a comma, a quote,
// a line end or blanks at its ends; as it is otherwise. A byte that starts
// no well-formed UTF-8 sequence (a file name may hold any) becomes U+FFFD,
// so that the table stays UTF-8.
void append_text_cell(std::string_view raw, std::string& out) {
  const std::string text = pages::valid_utf8(raw);
  const bool quote = text.find_first_of(",\"\r\n") != std::string_view::npos ||
                     (!text.empty() && (text.front() == ' ' || text.back() == ' '));
  if (!quote) {
    out += text;
    return;
  }
  out += '"';
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

// The design cells after the unit system: empty for a problem without
// results; the tie back depths and forces each a list separated by blanks.
void append_design_cells(const pages::DesignNumbers& d, std::string& out) {
  if (!d.has_results) {
    out += ",,,,,,,,,";
    return;
  }
  out += d.unit_system == 1 ? ",English" : ",SI";
  for (const pages::Extreme& e : {d.deflection, d.moment, d.shear}) {
    out += "," + pages::sci(e.value) + "," + pages::fixed2(e.depth);
  }
  std::string depths, forces;
  for (const pages::TieBackForce& t : d.tie_backs) {
    depths += (depths.empty() ? "" : " ") + pages::fixed2(t.depth);
    forces += (forces.empty() ? "" : " ") + pages::sci(t.force);
  }
  out += "," + depths + "," + forces;
}

// The largest mobilised fraction and its depth, after the warnings; empty
// cells without them.
void append_mobilisation_cells(const pages::DesignNumbers& d, std::string& out) {
  if (!d.has_results || !d.mobilisation.known) {
    out += ",,";
    return;
  }
  out += "," + pages::fixed2(d.mobilisation.fraction) + "," + pages::fixed2(d.mobilisation.depth);
}

}  // namespace

std::string_view end_words(ProblemEnd end) {
  switch (end) {
    case ProblemEnd::closed: return "closed";
    case ProblemEnd::deflection_limit_exceeded: return "deflection limit exceeded";
    case ProblemEnd::not_closed: return "not closed";
    case ProblemEnd::single_solve: return "one solve, not iterated";
    case ProblemEnd::input_error: return "input error";
    case ProblemEnd::stopped: return "stopped";
  }
  return "not closed";
}

std::string printable_title(std::string title) {
  for (char& c : title) c = (c >= ' ' && c <= '~') ? c : '?';
  return title;
}

std::string summary_header() {
  std::string header;
  for (const Column& c : kColumns) {
    if (!header.empty()) header += ',';
    header += c.name;
    if (c.unit != nullptr) {
      header += std::string(" (") + pages::unit_names(1).*c.unit + " or " +
                pages::unit_names(2).*c.unit + ")";
    }
  }
  for (const char* name : pages::kEmbedmentColumns) header += std::string(",") + name;
  for (const char* name : pages::kSectionColumns) header += std::string(",") + name;
  return header + "\n";
}

void append_summary_rows(std::string_view input, const std::vector<ProblemOutcome>& problems,
                         const std::vector<pages::DesignNumbers>& numbers, std::string& out) {
  for (std::size_t k = 0; k < problems.size(); ++k) {
    const ProblemOutcome& p = problems[k];
    append_text_cell(input, out);
    out += p.stage ? ",stage," : ",problem,";
    out += std::to_string(p.problem) + ",";
    append_text_cell(printable_title(p.title), out);
    out += ",";
    append_text_cell(end_words(p.end), out);
    out += ",";
    if (p.end == ProblemEnd::closed) out += std::to_string(p.iterations);
    append_design_cells(k < numbers.size() ? numbers[k] : pages::DesignNumbers{}, out);
    out += "," + std::to_string(p.warnings.size());
    append_mobilisation_cells(k < numbers.size() ? numbers[k] : pages::DesignNumbers{}, out);
    out += pages::embedment_cells(p.embedment) + pages::section_cells(p.section) + "\n";
  }
}

void append_input_row(std::string_view input, std::string_view outcome, std::string& out) {
  append_text_cell(input, out);
  out += ",,,,";
  append_text_cell(outcome, out);
  out += std::string(kColumns.size() - 5 + std::size(pages::kEmbedmentColumns) +
                         std::size(pages::kSectionColumns),
                     ',') +
         "\n";
}

}  // namespace korvel::cli
