#include "batch_jobs.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <set>
#include <system_error>
#include <utility>

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {

// The entries of a folder named *.dat (and *.toml without a *.dat),
// sorted by name, its subfolders left out: a FIFO, a symbolic link to
// nothing or an unreadable file among them is an input too, which the batch
// skips with a row saying why.
void add_folder(const fs::path& folder, std::vector<std::string>& inputs) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    if (e.path().extension() == ".dat" && !e.is_directory(ec)) found.push_back(e.path().string());
  }
  // A named input runs as the classic file of its stem: one beside it is
  // the same run, or one the named file must not overwrite.
  for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
    const fs::path& p = e.path();
    if (p.extension() == ".toml" && !e.is_directory(ec) &&
        !fs::exists(fs::path(p).replace_extension(".dat"), ec)) {
      found.push_back(p.string());
    }
  }
  std::sort(found.begin(), found.end());
  inputs.insert(inputs.end(), found.begin(), found.end());
}

void add_path(const std::string& path, std::vector<std::string>& inputs) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) {
    add_folder(path, inputs);
  } else {
    inputs.push_back(path);
  }
}

// The keys that tell two paths of one file apart from two files: the path
// with its symbolic links resolved. A folder's key is found once, however
// many inputs it holds; a name in it that is no symbolic link adds itself.
class FileKeys {
 public:
  const std::string& of(const fs::path& path) {
    const auto [it, added] = paths_.try_emplace(path.string());
    if (added) it->second = key_of(path);
    return it->second;
  }

 private:
  std::string key_of(const fs::path& path) {
    const fs::path normal = absolute(path).lexically_normal();
    const fs::path name = normal.filename();
    std::error_code ec;
    if (name.empty() || name == ".." || fs::is_symlink(fs::symlink_status(normal, ec))) {
      return resolved(normal).string();
    }
    return (folder_key(normal.parent_path()) / name).string();
  }

  fs::path absolute(const fs::path& path) {
    if (path.is_absolute()) return path;
    if (cwd_.empty()) {
      std::error_code ec;
      cwd_ = fs::current_path(ec);
    }
    return cwd_ / path;
  }

  static fs::path resolved(const fs::path& normal) {
    std::error_code ec;
    const fs::path canonical = fs::weakly_canonical(normal, ec);
    return ec ? normal : canonical;
  }

  const fs::path& folder_key(const fs::path& folder) {
    const auto [it, added] = folders_.try_emplace(folder.string());
    if (added) it->second = resolved(folder);
    return it->second;
  }

  fs::path cwd_;
  std::map<std::string, fs::path> folders_;
  std::map<std::string, std::string> paths_;
};

fs::path folder_of(const std::string& input) {
  const fs::path parent = fs::path(input).parent_path();
  return parent.empty() ? fs::path(".") : parent;
}

using Places = std::set<std::pair<std::string, std::string>>;  // (folder key, name)

// The stem, when no earlier job took it in the folder; else the first of
// STEM-2, STEM-3, ... that no job took and no input brings as its stem.
std::string free_name(const std::string& key, const std::string& stem, const Places& reserved,
                      const Places& taken) {
  if (!taken.contains({key, stem})) return stem;
  for (int k = 2;; ++k) {
    std::string name = stem + "-" + std::to_string(k);
    if (!taken.contains({key, name}) && !reserved.contains({key, name})) return name;
  }
}

}  // namespace

std::optional<int> parse_positive(std::string_view text) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<Shard> parse_shard(std::string_view text) {
  const std::size_t slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  const std::optional<int> k = parse_positive(text.substr(0, slash));
  const std::optional<int> n = parse_positive(text.substr(slash + 1));
  if (!k || !n || *k > *n) return std::nullopt;
  return Shard{*k, *n};
}

bool add_inputs(std::string_view argument, std::vector<std::string>& inputs, std::ostream& err) {
  if (!argument.starts_with("@")) {
    add_path(std::string(argument), inputs);
    return true;
  }
  const std::string list(argument.substr(1));
  std::ifstream file(list);
  if (!file) {
    err << "korvel: cannot read the list file " << list << "\n";
    return false;
  }
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") != std::string::npos) add_path(line, inputs);
  }
  return true;
}

std::vector<Job> job_list(const std::vector<std::string>& inputs, const fs::path& out_dir) {
  FileKeys keys;
  std::vector<std::string> unique;
  std::set<std::string> seen;
  for (const std::string& input : inputs) {
    if (seen.insert(keys.of(input)).second) unique.push_back(input);
  }
  // A job's place is a folder and a stem: out_dir and the stem, or the
  // input's folder and its stem. Every stem the inputs bring is reserved, so
  // that a renamed job never takes the place of another input.
  const auto base_of = [&](const std::string& input) {
    return out_dir.empty() ? folder_of(input) : out_dir;
  };
  Places reserved, taken;
  for (const std::string& input : unique) {
    reserved.insert({keys.of(base_of(input)), fs::path(input).stem().string()});
  }
  std::vector<Job> jobs;
  for (const std::string& input : unique) {
    const fs::path base = base_of(input);
    const std::string key = keys.of(base);
    const std::string stem = fs::path(input).stem().string();
    const std::string name = free_name(key, stem, reserved, taken);
    taken.insert({key, name});
    const bool renamed = name != stem;
    jobs.push_back({input, out_dir.empty() && !renamed ? base : base / name, {}});
  }
  return jobs;
}

std::vector<Job> share_of(const std::vector<Job>& jobs, Shard shard) {
  std::vector<Job> share;
  for (std::size_t i = static_cast<std::size_t>(shard.k - 1); i < jobs.size();
       i += static_cast<std::size_t>(shard.n)) {
    share.push_back(jobs[i]);
  }
  return share;
}

}  // namespace korvel::cli
