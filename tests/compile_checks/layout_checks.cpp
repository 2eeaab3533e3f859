// Compiled by CTest with one CASE_* macro at a time: the well-formed layout
// must compile, and each faulty one must stop the build with its message.
#include "engine/layout.h"

void write_line(korvel::OutputUnit& unit) {
#if defined(CASE_WELL_FORMED)
  korvel::put<R"L(6X, I5, 1P, E10.3, L2, A3)L">(unit, 1, 2.5, true, "in");
#elif defined(CASE_REAL_IN_INTEGER_FIELD)
  korvel::put<R"L(6X, I5)L">(unit, 2.5);
#elif defined(CASE_TEXT_IN_REAL_FIELD)
  korvel::put<R"L(2(F8.2, 1X))L">(unit, 1.0, "ft");
#elif defined(CASE_VALUES_WITHOUT_FIELDS)
  korvel::put<R"L(6X, "NONE")L">(unit, 1);
#elif defined(CASE_SCALE_LEAVES_NO_DIGIT)
  korvel::put<R"L(E12.0)L">(unit, 1.0);
#elif defined(CASE_MALFORMED)
  korvel::put<R"L(6X, F10)L">(unit, 1.0);
#endif
}
