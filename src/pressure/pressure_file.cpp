#include "pressure/pressure_file.h"

#include <algorithm>
#include <cassert>
#include <string>
#include <string_view>

#include "engine/decimal_parsing.h"
#include "engine/layout.h"
#include "engine/run_stop.h"

namespace korvel {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The field E10.3 gives a finite value with a two-digit exponent, a blank
// or '-' then 0.dddE(+|-)dd, read to the value the general read gives its
// text: the integer ddd times ten to the exponent less three, one
// correctly rounded operation while that power is exact. False for any
// other field, whose text the general read then takes.
bool read_exponent_field(std::string_view f, double& value) {
  if (f.size() != kPressureFieldWidth || (f[0] != ' ' && f[0] != '-') || f[1] != '0' || f[2] != '.' ||
      f[6] != 'E' || (f[7] != '+' && f[7] != '-')) {
    return false;
  }
  for (int i : {3, 4, 5, 8, 9}) {
    if (!is_digit(f[static_cast<std::size_t>(i)])) return false;
  }
  const int mantissa = (f[3] - '0') * 100 + (f[4] - '0') * 10 + (f[5] - '0');
  const int exponent = (f[7] == '-' ? -1 : 1) * ((f[8] - '0') * 10 + (f[9] - '0')) - 3;
  double v = 0;
  if (mantissa != 0) {
    if (exponent < -kLargestExactPower || exponent > kLargestExactPower) return false;
    v = times_power_of_ten(mantissa, exponent);
  }
  value = f[0] == '-' ? -v : v;
  return true;
}

// Reads the values of a record line back as a free-format read of the file
// does: each field of the layout (one blank, then ten characters, the
// value right-aligned) a real. Notes the first text that is not one (the
// read of such a record would stop the run).
void read_back_record(PressureGenerator& g, std::string_view line, PressureColumns& c) {
  constexpr std::size_t kField = kPressureFieldWidth + 1;
  assert(line.size() == kPressureColumns * kField);
  for (int i = 1; i <= kPressureColumns; ++i) {
    const std::string_view field =
        line.substr(static_cast<std::size_t>(i - 1) * kField + 1, kField - 1);
    if (read_exponent_field(field, c[i])) continue;
    const std::string_view text = field.substr(std::min(field.find_first_not_of(' '), field.size()));
    if (parse_real(text, c[i]) || g.unreadable_record != 0) continue;
    g.unreadable_record = g.n_records;
    g.unreadable_length = static_cast<int>(std::min(text.size(), g.unreadable_text.size()));
    std::copy_n(text.begin(), g.unreadable_length, g.unreadable_text.begin());
  }
}

}  // namespace

void open_generated_pressure_file(const RunNames& names, OutputUnit& file, OutputUnit& report) {
  if (names.generated_pressure.empty()) return;
  const std::string path(names.generated_pressure.view());
  if (!file.open(path)) {
    stop_with_message(report, "     ERROR -- CANNOT CREATE THE GENERATED EARTH PRESSURE FILE " + path);
  }
}

void write_point_count(OutputUnit& file, int npc) { file.free_record_ints({npc}); }

void write_point_record(PressureGenerator& g, OutputUnit& file, PressureTable& kept,
                        const PressureColumns& c) {
  put<R"L(12(1X, E10.3), $)L">(file, c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                               c[11], c[12]);
  // An apparent diagram writes the point at the free height twice, one
  // record more than its points; the count at the head of the file never
  // names more records than points, so the one past the table is not read.
  if (++g.n_records <= kMaxPressurePoints) {
    PressureColumns& row = kept.columns[g.n_records];
    read_back_record(g, file.line(), row);
    row[1] = c[1];
  }
  file.end_line();
}

}  // namespace korvel
