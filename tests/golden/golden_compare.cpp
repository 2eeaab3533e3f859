// Runs one example through the command-line tool and compares what it wrote
// with the expected files of the example, ignoring the date line of each
// report header. With --refresh it replaces the expected files instead.
//
//   golden_compare [--refresh] KORVEL INPUT.dat EXPECTED_DIR OUT_DIR
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<std::string> read_lines(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool is_date_line(const std::string& line) {
  return line.find("Date:  ") != std::string::npos && line.find("Time:  ") != std::string::npos;
}

// Compares two files line by line; prints the first difference.
bool same_file(const fs::path& expected, const fs::path& actual) {
  const std::vector<std::string> e = read_lines(expected), a = read_lines(actual);
  for (std::size_t i = 0; i < std::max(e.size(), a.size()); ++i) {
    const std::string* el = i < e.size() ? &e[i] : nullptr;
    const std::string* al = i < a.size() ? &a[i] : nullptr;
    if (el != nullptr && al != nullptr && (*el == *al || (is_date_line(*el) && is_date_line(*al)))) {
      continue;
    }
    std::cerr << actual.filename().string() << ": first difference at line " << i + 1 << "\n"
              << "  expected: " << (el != nullptr ? *el + "|" : "<end of file>") << "\n"
              << "  actual:   " << (al != nullptr ? *al + "|" : "<end of file>") << "\n";
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  const bool refresh = !args.empty() && args[0] == "--refresh";
  if (refresh) args.erase(args.begin());
  if (args.size() != 4) {
    std::cerr << "usage: golden_compare [--refresh] KORVEL INPUT.dat EXPECTED_DIR OUT_DIR\n";
    return 2;
  }
  const fs::path tool = args[0], input = args[1], expected = args[2], out = args[3];
  fs::remove_all(out);
  fs::create_directories(out);
  const std::string command =
      "\"" + tool.string() + "\" \"" + input.string() + "\" -o \"" + out.string() + "\" >/dev/null";
  const int status = std::system(command.c_str());
  (void)status;  // an example may end on an input error on purpose; the files say so
  const std::string stem = input.stem().string();
  bool ok = true;
  for (const char* ext : {".out", ".plt", ".itr"}) {
    const fs::path actual = out / (stem + ext);
    const fs::path wanted = expected / (stem + ext);
    if (refresh) {
      fs::create_directories(expected);
      fs::copy_file(actual, wanted, fs::copy_options::overwrite_existing);
      continue;
    }
    if (!fs::exists(wanted) || !fs::exists(actual)) {
      std::cerr << "missing " << (fs::exists(wanted) ? actual : wanted).string() << "\n";
      ok = false;
      continue;
    }
    ok = same_file(wanted, actual) && ok;
  }
  if (refresh) std::cout << "refreshed " << expected.string() << "\n";
  return ok ? 0 : 1;
}
