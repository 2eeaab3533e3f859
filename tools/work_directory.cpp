/*
 * Makes a uniquely named directory under the temp directory, or /tmp, and deletes its tree on
 * destruction.
 */
#include "work_directory.h"

#include <stdlib.h>

#include <string>
#include <system_error>

namespace korvel::cli {

namespace fs = std::filesystem;

WorkDirectory::WorkDirectory() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "korvel-XXXXXX").string();
  // mkdtemp fills the X's in place.
  if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

WorkDirectory::~WorkDirectory() {
  std::error_code ec;
  if (!path_.empty()) fs::remove_all(path_, ec);
}

}  // namespace korvel::cli
