// The files a run of one input leaves in its output folder, by name: what
// the run copies out of its working directory, and what the run and the
// batch clear before an input runs, so that the files of an earlier run
// under the same name never pass for those of this one.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::cli {

// The extensions of the files the engine writes, in the order NAMES.dat
// names them: report, plot data, iteration monitoring, generated p-y curves,
// generated earth pressure.
inline constexpr std::array<std::string_view, 5> kRunExtensions = {".out", ".plt", ".itr", ".pyg",
                                                                   ".epg"};

// Every file a run of `stem` may leave in `out_dir`: the engine's files,
// the results page and the CSV tables.
std::vector<std::filesystem::path> output_files(const std::filesystem::path& out_dir,
                                                const std::string& stem);

// Removes the files an earlier run of `stem` left in `out_dir`, all but one
// that is `input` itself (a run refuses to overwrite its own input).
void remove_earlier_outputs(const std::filesystem::path& out_dir, const std::string& stem,
                            const std::filesystem::path& input);

}  // namespace korvel::cli
