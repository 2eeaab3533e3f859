// The accessors of the checks made beside each analysis: the embedment
// check and the bending check of the cross sections. Like every accessor,
// they answer a null result or a problem beyond the end with nothing.
#include <cmath>
#include <limits>

#include "api/result.h"
#include "korvel/korvel.h"

using korvel::EmbedmentCheck;
using korvel::EmbedmentMethod;
using korvel::SectionCheck;

namespace {

// Finds a problem's embedment check by index. Null for a null result or an index past the
// problems; each accessor below turns that null into its own empty answer.
const EmbedmentCheck* embedment_of(const korvel_result* r, size_t problem) {
  if (r == nullptr || problem >= r->outcome.problems.size()) return nullptr;
  return &r->outcome.problems[problem].embedment;
}

// The bending check of the cross sections, found by the same bounds rule as embedment_of.
const SectionCheck* section_of(const korvel_result* r, size_t problem) {
  if (r == nullptr || problem >= r->outcome.problems.size()) return nullptr;
  return &r->outcome.problems[problem].section;
}

}  // namespace

extern "C" {

// Maps the engine's method to the C constants. A null result or missing problem reads as NOT_MADE,
// and so does any value outside the listed enumerators, through the return after the switch.
int korvel_embedment_method(const korvel_result* r, size_t problem) {
  const EmbedmentCheck* c = embedment_of(r, problem);
  if (c == nullptr) return KORVEL_EMBEDMENT_NOT_MADE;
  switch (c->method) {
    case EmbedmentMethod::not_made: return KORVEL_EMBEDMENT_NOT_MADE;
    case EmbedmentMethod::does_not_apply: return KORVEL_EMBEDMENT_DOES_NOT_APPLY;
    case EmbedmentMethod::cantilever: return KORVEL_EMBEDMENT_CANTILEVER;
    case EmbedmentMethod::free_earth_support: return KORVEL_EMBEDMENT_FREE_EARTH_SUPPORT;
  }
  return KORVEL_EMBEDMENT_NOT_MADE;
}

const char* korvel_embedment_reason(const korvel_result* r, size_t problem) {
  const EmbedmentCheck* c = embedment_of(r, problem);
  return c != nullptr ? c->reason.c_str() : "";
}

// which picks one field; an unknown which, a null result or a missing problem gives 0.
double korvel_embedment_value(const korvel_result* r, size_t problem, int which) {
  const EmbedmentCheck* c = embedment_of(r, problem);
  if (c == nullptr) return 0;
  switch (which) {
    case KORVEL_EMBEDMENT_DEPTH: return c->embedment;
    case KORVEL_EMBEDMENT_FACTOR_OF_SAFETY: return c->factor_of_safety;
    case KORVEL_EMBEDMENT_PASSIVE_FACTOR: return c->passive_factor;
    case KORVEL_EMBEDMENT_REQUIRED:
      // When the search found no required embedment the answer is NaN rather than a number, so a
      // caller cannot take it for a real depth.
      return c->required_found ? c->required_embedment : std::numeric_limits<double>::quiet_NaN();
    case KORVEL_EMBEDMENT_SEARCH_LIMIT: return c->search_limit;
    case KORVEL_EMBEDMENT_SUPPORT_DEPTH: return c->support_depth;
    default: return 0;
  }
}

int korvel_section_check_made(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  // 1 only for a made check; 0 both for a check not made and for a missing problem.
  return c != nullptr && c->made ? 1 : 0;
}

double korvel_section_max_utilisation(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  return c != nullptr ? c->max_utilisation : 0;
}

double korvel_section_max_depth(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  return c != nullptr ? c->depth : 0;
}

int korvel_section_max_cross_section(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  return c != nullptr ? c->cross_section : 0;
}

size_t korvel_section_station_count(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  return c != nullptr ? c->utilisation.size() : 0;
}

// The pointer points into the result and stays valid until korvel_result_free; its length is
// korvel_section_station_count. Null when there are no values.
const double* korvel_section_utilisation(const korvel_result* r, size_t problem) {
  const SectionCheck* c = section_of(r, problem);
  return c != nullptr && !c->utilisation.empty() ? c->utilisation.data() : nullptr;
}

}  // extern "C"
