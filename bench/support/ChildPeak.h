#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace gh::bench {

// Runs a program in a process of its own, its standard output thrown away, and returns the peak
// of its resident memory (the kernel's maximum resident set size, in bytes). Throws when it cannot
// be started or does not exit with 0, or when this process's own peak is as high (the kernel
// hands it on to the child): call it from a process that has done little else.
std::uint64_t PeakMemoryOfProgram(const std::vector<std::string>& arguments);

// Runs a program the same way and returns the seconds until it exited; throws as above when it
// fails.
double SecondsOfProgram(const std::vector<std::string>& arguments);

}  // namespace gh::bench
