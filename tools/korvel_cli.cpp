/*
 * Calls fault_in_heap, then runs cli::main on the arguments after the program name and returns its
 * status.
 */
#include <iostream>
#include <string_view>
#include <vector>

#include "cli.h"
#include "process_memory.h"

int main(int argc, char** argv) {
  korvel::cli::fault_in_heap();
  std::vector<std::string_view> args(argv + 1, argv + argc);
  return korvel::cli::main(args, std::cout, std::cerr);
}
