// The job list of a batch: the input data files named by the arguments, each
// with the folder its files go to, and the share of the list one machine runs.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::cli {

struct Job {
  std::string input;               // the path as given: the child's argument, the summary's cell
  std::filesystem::path out_dir;   // the folder its files go to
  std::vector<std::string> check_args;  // the input's own check options, before the command line's
};

// Share K of N (1 <= K <= N).
struct Shard {
  int k = 1;
  int n = 1;
};

// A whole number of at least 1 written in decimal digits, nothing else;
// nothing for any other text.
std::optional<int> parse_positive(std::string_view text);

// "K/N" with 1 <= K <= N; nothing for any other text.
std::optional<Shard> parse_shard(std::string_view text);

// The inputs an argument names, appended to `inputs`: a folder, its
// entries named *.dat that are not folders, sorted by name; "@FILE", the
// paths FILE lists, one per line (blank lines left out, folders expanded);
// anything else, itself. False, after a line on `err`, when a list file
// cannot be read.
bool add_inputs(std::string_view argument, std::vector<std::string>& inputs, std::ostream& err);

// The jobs of `inputs` in their order, a file named twice kept at its first
// place. Each job's files go beside its input or, with `out_dir`, to
// out_dir/STEM; a job whose folder and stem an earlier job already has, or
// that would take another input's stem, goes to FOLDER/STEM-2 (or -3, ...).
std::vector<Job> job_list(const std::vector<std::string>& inputs,
                          const std::filesystem::path& out_dir);

// The jobs of a share: the K-th, (K+N)-th, (K+2N)-th, ... of the list.
std::vector<Job> share_of(const std::vector<Job>& jobs, Shard shard);

}  // namespace korvel::cli
