#include "output_files.h"

#include <system_error>

#include "results_page.h"

namespace korvel::cli {

namespace fs = std::filesystem;

std::vector<fs::path> output_files(const fs::path& out_dir, const std::string& stem) {
  std::vector<fs::path> files;
  for (std::string_view ext : kRunExtensions) files.push_back(out_dir / (stem + std::string(ext)));
  files.push_back(out_dir / (stem + ".html"));
  for (const char* suffix : pages::kCsvSuffixes) files.push_back(out_dir / (stem + suffix));
  return files;
}

void remove_earlier_outputs(const fs::path& out_dir, const std::string& stem,
                            const fs::path& input) {
  std::error_code ec;
  for (const fs::path& file : output_files(out_dir, stem)) {
    // A name with nothing behind it is left alone: removing it would fail
    // after all, and would hold the folder against every other run writing
    // into it meanwhile (a batch without -o writes beside its inputs, the
    // workers into one folder).
    const fs::file_status link = fs::symlink_status(file, ec);
    if (!fs::exists(link)) continue;
    if (fs::is_symlink(link) || !fs::exists(file, ec) || !fs::equivalent(file, input, ec)) {
      fs::remove(file, ec);
    }
  }
}

}  // namespace korvel::cli
