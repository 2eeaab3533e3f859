// The named (TOML) input files at the command line: `korvel convert FILE`
// between the two forms, `korvel schema`, and the classic file a named
// input runs as.
#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string_view>

namespace korvel::cli {

// Whether a path names a named input file (*.toml).
bool is_named_input(const std::filesystem::path& input);

// `korvel convert FILE...`: each .dat to .toml beside it, each .toml to
// .dat. Returns the exit status.
int convert_files(std::span<const std::string_view> files, std::ostream& out, std::ostream& err);

// Writes the classic records of the named input to `dat`. False, with the
// message on `err`, when the named file has a fault or `dat` exists with
// other contents (a classic file the user wrote).
bool write_classic_of(const std::filesystem::path& named, const std::filesystem::path& dat,
                      std::ostream& err);

}  // namespace korvel::cli
