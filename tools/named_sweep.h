// Parameter sweeps of a named file: the values of a [sweep] table and of
// `--set KEY=V1,V2,...` arguments, and the variants of their cartesian
// product, each as its classic records.
#pragma once

#include <string>
#include <vector>

#include "named_convert.h"

namespace korvel::named {

struct Variant {
  std::string folder;               // named after its values: "bottom=30_friction_angle=28"
  std::vector<std::string> values;  // one text per swept key
  std::string classic;              // its classic records
  NamedChecks checks;               // the checks it asks for
};

struct Sweep {
  std::vector<std::string> keys;  // the swept keys, as given
  std::vector<Variant> variants;  // the first key varies slowest
};

// The sweep of a named file with the `--set` arguments given (KEY=V1,V2,...;
// a key path is dotted, with [n] for item n of an array of tables, as
// soil.layer[2].at_top.friction_angle). No keys: no variants. Throws
// ConvertError naming the key (and its line in the file) of what it cannot
// take, or the fault of a variant.
Sweep sweep_of(const std::string& named, const std::string& source,
               const std::vector<std::string>& sets);

}  // namespace korvel::named
