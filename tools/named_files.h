// The named (TOML) input files at the command line: `korvel convert FILE`
// between the two forms, `korvel schema`, and the classic file a named
// input runs as.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch_jobs.h"
#include "engine_run.h"
#include "named_sweep.h"

namespace korvel::cli {

// Whether a path names a named input file (*.toml).
bool is_named_input(const std::filesystem::path& input);

// `korvel convert FILE...`: each .dat to .toml beside it, each .toml to
// .dat. Returns the exit status.
int convert_files(std::span<const std::string_view> files, std::ostream& out, std::ostream& err);

// Writes the classic records of the named input to `dat`. False, with the
// message on `err`, when the named file has a fault or `dat` exists with
// other contents (a classic file the user wrote).
// The checks the named file asks for go to `checks`.
bool write_classic_of(const std::filesystem::path& named, const std::filesystem::path& dat,
                      std::ostream& err, CheckChoices& checks);

// The sweep of a named input (its [sweep] table and the --set arguments):
// each variant's classic file written to OUT/VARIANT/STEM.dat, OUT being
// `out_dir` or the folder STEM beside the input, and its job. No jobs when
// the input sweeps nothing; false, with the message on `err`, on a fault.
bool prepare_sweep(const std::filesystem::path& input, const std::vector<std::string>& sets,
                   const std::filesystem::path& out_dir, named::Sweep& sweep,
                   std::vector<Job>& jobs, std::ostream& err);

// Adds to the batch summary a column per swept key with each row's value.
bool add_sweep_columns(const std::filesystem::path& summary, const named::Sweep& sweep,
                       const std::vector<Job>& jobs);

}  // namespace korvel::cli
