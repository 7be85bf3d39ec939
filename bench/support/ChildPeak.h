#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gh::bench {

// Runs a program in a process of its own, its standard output thrown away, and returns the peak
// of its resident memory (the kernel's maximum resident set size, in bytes). Throws when it cannot
// be started or does not exit with 0.
std::uint64_t PeakMemoryOfProgram(const std::vector<std::string>& arguments);

}  // namespace gh::bench
