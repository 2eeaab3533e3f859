#include "pressure/pressure_file.h"

#include <cmath>
#include <string>

#include "engine/layout.h"
#include "engine/run_stop.h"

namespace korvel {

void open_generated_pressure_file(const RunNames& names, OutputUnit& file, OutputUnit& report) {
  if (names.generated_pressure.empty()) return;
  const std::string path(names.generated_pressure.view());
  if (!file.open(path)) {
    stop_with_message(report, "     ERROR -- CANNOT CREATE THE GENERATED EARTH PRESSURE FILE " + path);
  }
}

void write_point_count(OutputUnit& file, int npc) { file.free_record_ints({npc}); }

void write_point_record(PressureGenerator& g, OutputUnit& file, const PressureColumns& c) {
  put<R"L(12(1X, E10.3))L">(file, c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8], c[9], c[10],
                            c[11], c[12]);
  // The file holds at most one record more than the point list (the point
  // at the free height twice in an apparent diagram), which its table holds.
  g.record_depth.at(++g.n_records) = c[1];
}

double file_rounding(double value) {
  constexpr int kSignificantDigits = 3;  // the mantissa 0.ddd of E10.3
  if (value == 0 || !std::isfinite(value)) return 0;
  const double first_digit = std::floor(std::log10(std::fabs(value)));
  return 0.5 * std::pow(10.0, first_digit + 1 - kSignificantDigits);
}

void reopen_for_reading(const RunNames& names, OutputUnit& file, InputUnit& in) {
  const bool named = file.is_file();
  if (!named) {
    file.close();
    in.set_text(file.text());
    return;
  }
  file.close();
  in.open(std::string(names.generated_pressure.view()));
}

}  // namespace korvel
