/*
 * Reads and writes whole files for the command line's named (.toml) and classic (.dat) inputs.
 * convert_files turns each listed file into the other form beside it. write_classic_of writes a
 * named file's classic form before a run and hands back the checks the file asks for.
 * prepare_sweep writes one classic file per sweep variant in its own folder and queues a job for
 * each, and add_sweep_columns later appends each variant's swept values to its summary row. A
 * ConvertError from the conversions is caught and reported on err.
 */
#include "named_files.h"

#include <fstream>
#include <sstream>
#include <string>

#include "classic_records.h"
#include "cli.h"
#include "named_convert.h"
#include "number_text.h"

namespace korvel::cli {

namespace fs = std::filesystem;

namespace {

// Binary mode keeps line endings as they are; false only when the file cannot be opened.
bool read_file(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return true;
}

// Replaces any earlier content; success is the stream state after flush, so an open or write
// failure gives false.
bool write_file(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out.flush());
}

}  // namespace

// Only the .toml extension marks a named file; anything else is treated as classic.
bool is_named_input(const fs::path& input) { return input.extension() == ".toml"; }

int convert_files(std::span<const std::string_view> files, std::ostream& out, std::ostream& err) {
  if (files.empty()) {
    err << "usage: korvel convert FILE.dat|FILE.toml...\n";
    return kExitUsage;
  }
  // A missing file or a conversion error sets the status but lets the remaining files be tried; a
  // write failure stops at once with kExitSystem.
  int status = kExitDone;
  for (const std::string_view file : files) {
    const fs::path from(file);
    std::string text;
    if (!read_file(from, text)) {
      err << "korvel: input file " << from.string() << " not found\n";
      status = kExitUsage;
      continue;
    }
    const bool named = is_named_input(from);
    // For example a/wall.toml gives a/wall.dat and wall.dat gives wall.toml; an existing target is
    // overwritten.
    const fs::path to = fs::path(from).replace_extension(named ? ".dat" : ".toml");
    try {
      const std::string result = named ? named::named_to_classic(text, from.filename().string())
                                       : named::classic_to_named(text);
      if (!write_file(to, result)) {
        err << "korvel: cannot write " << to.string() << "\n";
        return kExitSystem;
      }
      out << "korvel: wrote " << to.string() << "\n";
    } catch (const named::ConvertError& e) {
      // Only classic errors get the file name prefixed, since named_to_classic already receives it
      // as its source.
      err << "korvel: " << (named ? "" : from.filename().string() + ":") << e.what() << "\n";
      status = kExitInputError;
    }
  }
  return status;
}

namespace {

std::string shortest(double v) {
  char buffer[pages::kShortestRoom];
  return std::string(buffer, pages::write_shortest(buffer, v));
}

// The check options of a named file's checks, as the command line writes them.
std::vector<std::string> check_options(const named::NamedChecks& checks) {
  std::vector<std::string> args;
  if (checks.passive_factor) args.insert(args.end(), {"--passive-factor", shortest(*checks.passive_factor)});
  // Sections are numbered from 1 and a capacity of 0 writes no option, so {0, 2500} gives just
  // "--moment-capacity 2:2500".
  for (std::size_t k = 0; k < checks.moment_capacities.size(); ++k) {
    if (checks.moment_capacities[k] == 0) continue;
    args.insert(args.end(), {"--moment-capacity", std::to_string(k + 1) + ":" + shortest(checks.moment_capacities[k])});
  }
  return args;
}

// The checks of a named file as the run takes them.
CheckChoices choices_of(const named::NamedChecks& checks) {
  CheckChoices c;
  c.passive_factor_given = checks.passive_factor.has_value();
  // Without a factor in the file, the CheckChoices default stays.
  c.passive_factor = checks.passive_factor.value_or(c.passive_factor);
  c.moment_capacities = checks.moment_capacities;
  return c;
}

}  // namespace

bool write_classic_of(const fs::path& named, const fs::path& dat, std::ostream& err,
                      CheckChoices& checks) {
  std::string text;
  if (!read_file(named, text)) {
    err << "korvel: input file " << named.string() << " not found\n";
    return false;
  }
  std::string classic;
  try {
    named::NamedChecks asked;
    classic = named::named_to_classic(text, named.filename().string(), &asked);
    checks = choices_of(asked);
  } catch (const named::ConvertError& e) {
    err << "korvel: " << e.what() << "\n";
    return false;
  }
  std::string before;
  std::error_code ec;
  // An existing .dat is reused only when it is exactly the classic form; any other content is left
  // untouched and the run refused.
  if (fs::exists(dat, ec)) {
    if (!read_file(dat, before) || before != classic) {
      err << "korvel: " << dat.string() << " exists and is not the classic form of "
          << named.filename().string() << "; give -o to run the named file elsewhere\n";
      return false;
    }
    return true;  // already the classic form of this named file: left as it is
  }
  if (!write_file(dat, classic)) {
    err << "korvel: cannot write " << dat.string() << "\n";
    return false;
  }
  return true;
}

bool prepare_sweep(const fs::path& input, const std::vector<std::string>& sets,
                   const fs::path& out_dir, named::Sweep& sweep, std::vector<Job>& jobs,
                   std::ostream& err) {
  std::string text;
  if (!read_file(input, text)) return true;  // the single run says it is missing
  // Returning true with no jobs leaves the input to a single run: without sets and without the
  // word sweep in the text, it is not a sweep.
  if (sets.empty() && text.find("sweep") == std::string::npos) return true;
  try {
    sweep = named::sweep_of(text, input.filename().string(), sets);
  } catch (const named::ConvertError& e) {
    err << "korvel: " << e.what() << "\n";
    return false;
  }
  const std::string stem = input.stem().string();
  // For example runs/wall.toml without an output folder gives runs/wall/<variant folder>/wall.dat.
  const fs::path base = !out_dir.empty() ? out_dir : input.parent_path() / stem;
  for (const named::Variant& v : sweep.variants) {
    const fs::path folder = base / v.folder;
    std::error_code ec;
    // The error is ignored here; a folder that could not be made surfaces as the write failure
    // below.
    fs::create_directories(folder, ec);
    const fs::path dat = folder / (stem + ".dat");
    if (!write_file(dat, v.classic)) {
      err << "korvel: cannot write " << dat.string() << "\n";
      return false;
    }
    // Job j belongs to sweep.variants[j]; add_sweep_columns relies on this order.
    jobs.push_back({dat.string(), folder, check_options(v.checks)});
  }
  return true;
}

bool add_sweep_columns(const fs::path& summary, const named::Sweep& sweep,
                       const std::vector<Job>& jobs) {
  std::string text;
  if (!read_file(summary, text)) return false;
  std::istringstream in(text);
  std::string line, result;
  // The first line gets the key names; each later row gets one cell per key, holding the value of
  // the job whose input path followed by a comma starts the row, or empty when none does.
  for (bool header = true; std::getline(in, line); header = false) {
    std::string cells;
    for (std::size_t k = 0; k < sweep.keys.size(); ++k) {
      cells += "," + (header ? sweep.keys[k] : std::string());
      for (std::size_t j = 0; !header && j < jobs.size(); ++j) {
        if (line.starts_with(jobs[j].input + ",")) cells += sweep.variants[j].values[k];
      }
    }
    result += line + cells + "\n";
  }
  return write_file(summary, result);
}

}  // namespace korvel::cli
