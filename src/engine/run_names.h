// The run-control file NAMES.dat: ten lines naming the files of a run.
#pragma once

#include <array>
#include <istream>
#include <string>
#include <string_view>
#include <ostream>

#include "engine/state.h"

namespace korvel {

// The path lines a run cannot go without: the input data file, the output
// report, the plot data file and the iteration monitoring file (lines 5 to
// 8). Lines 9 and 10 name the generated files, used only by problems that
// generate p-y curves or earth pressure.
inline constexpr int kRequiredNamesLines = 8;

// Reads the run-control file from a stream into names (which the caller
// starts empty). Lines 1 to 4 are read without a check; a read error on
// lines 5 to 10 writes the two console lines and stops the reading, the run
// going on with the names read so far. Returns false, after a console line
// saying why, when the file ends before line 8 or a path is longer than
// kPathLength characters: a path is never cut, so no file is opened under a
// name the caller did not give.
bool read_run_names(std::istream& in, RunNames& names, std::ostream* console);

// The extensions of the files of a run, in the order NAMES.dat names them:
// report, plot data, iteration monitoring, generated p-y curves, generated
// earth pressure.
inline constexpr std::array<std::string_view, 5> kRunFileExtensions = {".out", ".plt", ".itr",
                                                                       ".pyg", ".epg"};

// The names of a run made without NAMES.dat. The input is `input` (the
// report header shows its folder and file name); the files are STEM.out,
// STEM.plt, STEM.itr, STEM.pyg and STEM.epg in `folder` (a path ending in
// '/', or empty for the current directory), STEM being the file name of
// `input` without its extension. Without files (`folder` null) the report
// and plot data keep their names for the header and the generated files
// have none, so that they stay in memory. False, after a console line, when
// a path would be longer than kPathLength characters.
bool names_for_run(std::string_view version, std::string_view input, const std::string* folder,
                   RunNames& names, std::ostream& console);

}  // namespace korvel
