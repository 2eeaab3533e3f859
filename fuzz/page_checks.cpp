/*
 * Checks the HTML page and the CSV tables the tools write. html_fault first refuses invalid UTF-8
 * and control characters anywhere in the page. Then a PageWalk cursor alternates between a run of
 * text, checked by text_fault, and one tag, keeping a stack of open element names that end tags
 * must pop in order. The first fault stops the walk and carries its byte offset. csv_fault is a
 * single pass with a quote state that counts each row's cells against the first row.
 */
#include "page_checks.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "utf8_text.h"

namespace korvel::fuzz {

namespace {

// The elements of HTML that have no end tag.
constexpr std::array<std::string_view, 6> kVoid = {"meta", "br", "hr", "img", "input", "link"};

// Letters, digits, '-', ':' and '_' make tag and attribute names; any other byte ends a name, so a
// name can come out empty.
bool is_name_char(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == ':' || c == '_';
}

// The length of a character reference at the start of `text` ("&amp;",
// "&#39;", "&#x2212;"), or 0 when it starts with none.
std::size_t reference_length(std::string_view text) {
  // Position 0 is taken to be the '&' itself; text_fault only passes text that starts with one.
  std::size_t k = 1;
  const bool numeric = text.size() > k && text[k] == '#';
  if (numeric) ++k;
  const bool hex = numeric && text.size() > k && (text[k] == 'x' || text[k] == 'X');
  if (hex) ++k;
  const std::size_t first = k;
  // Named references take letters only, decimal ones digits, hex ones hex digits.
  while (k < text.size() && (numeric ? (hex ? std::isxdigit(static_cast<unsigned char>(text[k]))
                                            : std::isdigit(static_cast<unsigned char>(text[k])))
                                     : std::isalpha(static_cast<unsigned char>(text[k])))) {
    ++k;
  }
  // At least one such character and a ';' right after them are needed: "&#x2212;" stops at k 7 on
  // ';' and gives 8, while "&;", "&#;" and "&amp" without ';' give 0.
  return k > first && k < text.size() && text[k] == ';' ? k + 1 : 0;
}

// Text between tags, or an attribute value: no '<', no '>', every '&' a
// reference.
std::string text_fault(std::string_view text, std::size_t at) {
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '<' || text[k] == '>') {
      // `at` is where `text` starts in the page, so the message gives the byte's offset in the
      // whole page.
      return "a bare '" + std::string(1, text[k]) + "' at byte " + std::to_string(at + k);
    }
    if (text[k] == '&' && reference_length(text.substr(k)) == 0) {
      return "a bare '&' at byte " + std::to_string(at + k);
    }
  }
  return {};
}

std::string encoding_fault(std::string_view page) {
  if (!pages::is_valid_utf8(page)) return "not valid UTF-8";
  for (std::size_t k = 0; k < page.size(); ++k) {
    const unsigned char c = static_cast<unsigned char>(page[k]);
    // Tab, line feed and carriage return are the only bytes below 0x20 allowed, and DEL is refused
    // too; bytes from 0x80 up already passed the UTF-8 check.
    if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F) {
      return "control character " + std::to_string(c) + " at byte " + std::to_string(k);
    }
  }
  return {};
}

// Walks a page's tags and text, keeping the open elements.
class PageWalk {
 public:
  explicit PageWalk(std::string_view page) : page_(page) {}

  std::string fault() {
    // Each round checks the text up to the next '<', then reads one tag from that '<'; a fault set
    // anywhere ends the loop with at_ where reading stopped.
    while (error_.empty() && at_ < page_.size()) {
      const std::size_t lt = page_.find('<', at_);
      const std::size_t end = lt == std::string_view::npos ? page_.size() : lt;
      error_ = text_fault(page_.substr(at_, end - at_), at_);
      at_ = end;
      if (error_.empty() && at_ < page_.size()) tag();
    }
    // Only the innermost element still open is named.
    if (error_.empty() && !open_.empty()) error_ = "<" + open_.back() + "> never closed";
    return error_;
  }

 private:
  void fail(const std::string& what) { error_ = what + " at byte " + std::to_string(at_); }

  // Skips to past `until`; false when it never comes.
  bool skip_past(std::string_view until) {
    const std::size_t k = page_.find(until, at_);
    if (k == std::string_view::npos) return false;
    at_ = k + until.size();
    return true;
  }

  // Lowercases the name so that <DIV> and </div> match; returns an empty name, with at_ unmoved,
  // when no name character is there.
  std::string name() {
    const std::size_t first = at_;
    while (at_ < page_.size() && is_name_char(page_[at_])) ++at_;
    std::string n(page_.substr(first, at_ - first));
    std::transform(n.begin(), n.end(), n.begin(),
                   [](char c) { return static_cast<char>(std::tolower(c)); });
    return n;
  }

  void skip_blanks() {
    while (at_ < page_.size() && std::isspace(static_cast<unsigned char>(page_[at_]))) ++at_;
  }

  void tag() {
    const std::string_view rest = page_.substr(at_);
    // Comments and doctypes are skipped whole; what they hold is not checked.
    if (rest.starts_with("<!--")) {
      if (!skip_past("-->")) fail("an unclosed comment");
      return;
    }
    if (rest.starts_with("<!DOCTYPE") || rest.starts_with("<!doctype")) {
      if (!skip_past(">")) fail("an unclosed doctype");
      return;
    }
    // Past '<'. An end tag must be a name, optional blanks and '>', and must match the element on
    // top of the stack.
    ++at_;
    if (at_ < page_.size() && page_[at_] == '/') {
      ++at_;
      const std::string n = name();
      skip_blanks();
      if (at_ >= page_.size() || page_[at_] != '>') return fail("a malformed end tag");
      if (open_.empty() || open_.back() != n) return fail("</" + n + "> out of order");
      open_.pop_back();
      ++at_;
      return;
    }
    const std::string n = name();
    if (n.empty()) return fail("a tag without a name");
    if (!attributes()) return;
    if (page_.substr(at_).starts_with("/>")) {
      at_ += 2;
      return;
    }
    // attributes() returned true and "/>" was handled above, so at_ is on '>'.
    ++at_;  // '>'
    // Void elements are never pushed, so a later </br> fails as out of order.
    if (std::find(kVoid.begin(), kVoid.end(), n) != kVoid.end()) return;
    open_.push_back(n);
    // raw_text leaves at_ on "</style>", which the next round reads as an end tag that pops style.
    if (n == "style") raw_text("</style>");
  }

  // The attributes up to '>' or "/>": name="value" or a bare name.
  bool attributes() {
    // A name with no '=' after it is a bare attribute, and the loop goes on from the byte after
    // it.
    for (;;) {
      skip_blanks();
      // fail returns nothing; the comma expression sets the error and yields false.
      if (at_ >= page_.size()) return fail("an unclosed tag"), false;
      if (page_[at_] == '>' || page_.substr(at_).starts_with("/>")) return true;
      if (name().empty()) return fail("a malformed attribute"), false;
      skip_blanks();
      if (at_ >= page_.size() || page_[at_] != '=') continue;
      ++at_;
      skip_blanks();
      if (at_ >= page_.size() || page_[at_] != '"') return fail("an unquoted value"), false;
      const std::size_t close = page_.find('"', at_ + 1);
      if (close == std::string_view::npos) return fail("an unclosed value"), false;
      // The value is checked as text between tags, with its offset one past the opening quote;
      // text_fault's message goes straight into error_.
      error_ = text_fault(page_.substr(at_ + 1, close - at_ - 1), at_ + 1);
      if (!error_.empty()) return false;
      at_ = close + 1;
    }
  }

  // The text of an element that holds no markup, up to its end tag.
  void raw_text(std::string_view end) {
    const std::size_t k = page_.find(end, at_);
    if (k == std::string_view::npos) return fail("an unclosed raw text element");
    // Only the text before the end marker is searched, so any '<' in the style text fails.
    if (page_.substr(at_, k - at_).find('<') != std::string_view::npos) {
      return fail("a '<' in raw text");
    }
    at_ = k;
  }

  std::string_view page_;
  std::size_t at_ = 0;
  std::vector<std::string> open_;
  std::string error_;
};

}  // namespace

std::string html_fault(std::string_view page) {
  // Encoding faults are reported first; the walk runs only on a page that passed them.
  if (std::string e = encoding_fault(page); !e.empty()) return e;
  return PageWalk(page).fault();
}

std::string csv_fault(std::string_view table) {
  if (!pages::is_valid_utf8(table)) return "not valid UTF-8";
  // A final '\n' makes every row, the last included, pass the width check in the loop; an empty
  // table passes with no rows.
  if (!table.empty() && table.back() != '\n') return "the last line has no line end";
  // cells starts at 1 since a row without a comma is one cell, an empty line included; width 0
  // means no row has ended yet.
  std::size_t width = 0, cells = 1, row = 1;
  bool quoted = false, cell_start = true;
  for (std::size_t k = 0; k < table.size(); ++k) {
    const char c = table[k];
    if (quoted) {
      if (c != '"') continue;
      // Inside quotes only '"' matters: a doubled quote is a literal and both bytes are skipped, a
      // single one closes the cell, which must then end at ',', '\n' or the table's end; a '\n'
      // inside quotes ends no row.
      if (k + 1 < table.size() && table[k + 1] == '"') {
        ++k;
      } else {
        quoted = false;
        if (k + 1 < table.size() && table[k + 1] != ',' && table[k + 1] != '\n') {
          return "text after a closing quote on row " + std::to_string(row);
        }
      }
      continue;
    }
    if (c == '"') {
      // A quote opens a quoted cell only as the cell's first byte.
      if (!cell_start) return "a quote inside an unquoted cell on row " + std::to_string(row);
      quoted = true;
    } else if (c == ',') {
      ++cells;
      cell_start = true;
      continue;
    } else if (c == '\n') {
      // The first row fixes the width: "a,b\n1,2,3\n" sets width 2 on row 1, then row 2 counts 3
      // cells and gives "row 2 has 3 cells, not 2".
      if (width == 0) width = cells;
      if (cells != width) {
        return "row " + std::to_string(row) + " has " + std::to_string(cells) + " cells, not " +
               std::to_string(width);
      }
      cells = 1;
      ++row;
      cell_start = true;
      continue;
    }
    cell_start = false;
  }
  // The last '\n' of the table lay inside an open quoted cell.
  if (quoted) return "a quoted cell never closes";
  return {};
}

}  // namespace korvel::fuzz
