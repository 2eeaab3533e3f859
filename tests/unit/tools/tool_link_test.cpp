// How the command-line tool is linked: a build that links it statically
// gives an executable that names no program interpreter, so that a run
// maps and resolves no shared library at its start.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace {

// True when the 64-bit little-endian ELF image has a PT_INTERP program
// header (the dynamic loader it asks for).
bool names_an_interpreter(const std::vector<char>& elf) {
  constexpr std::uint32_t kProgramInterpreter = 3;  // PT_INTERP
  auto read = [&](std::size_t at, auto& value) {
    if (at + sizeof value <= elf.size()) std::memcpy(&value, elf.data() + at, sizeof value);
  };
  std::uint64_t table = 0;   // e_phoff
  std::uint16_t size = 0;    // e_phentsize
  std::uint16_t count = 0;   // e_phnum
  read(0x20, table);
  read(0x36, size);
  read(0x38, count);
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint32_t type = 0;
    read(static_cast<std::size_t>(table + std::uint64_t{i} * size), type);
    if (type == kProgramInterpreter) return true;
  }
  return false;
}

TEST(ToolLink, AStaticBuildNamesNoProgramInterpreter) {
  std::ifstream file(KORVEL_CLI_PATH, std::ios::binary);
  const std::vector<char> elf{std::istreambuf_iterator<char>(file), {}};
  ASSERT_GT(elf.size(), 64u) << KORVEL_CLI_PATH;
  ASSERT_EQ(std::string_view(elf.data(), 4), "\x7f" "ELF");
  ASSERT_EQ(elf[4], 2) << "a 64-bit executable";
  // Every build names an interpreter but the static one.
  EXPECT_EQ(names_an_interpreter(elf), std::string_view(KORVEL_TOOL_LINK) != "static")
      << "linked: " << KORVEL_TOOL_LINK;
}

}  // namespace
