#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "support/BenchRun.h"

namespace gh::bench {

// A peak-memory measure taken on W1, W3 and (when given) W4, each run in a process of its own,
// against the bytes of the folder's packages and roster; judged on W3 and W4: at most 3 × those
// bytes + `allowance`.
struct PeakMemoryMeasure {
    std::string series;  // the plotted series its points go to
    double allowance;    // bytes
    // The measure's text in the table for one folder ("W1", and its number of packages).
    std::function<std::string(const std::string& name, std::size_t packages)> describe;
    // Runs the program on the folder and returns its peak, in bytes.
    std::function<std::uint64_t(const std::filesystem::path& folder)> peakOf;
};

// This process's peak resident memory so far (VmHWM), in bytes.
std::uint64_t PeakResidentBytes();

// Runs this program again as `SELF OPTION FOLDER`, which prints `count` numbers, and returns
// them; throws when it fails or prints fewer. For a peak of a child that prints its own VmHWM: the
// kernel's count would hand this process's higher peak on to it.
std::vector<unsigned long long> NumbersFromSelf(const std::string& option,
                                                const std::filesystem::path& folder,
                                                std::size_t count);

// The table lines of the measure, with its points plotted; `met` turns false when W3 or W4 misses.
std::vector<std::string> MeasurePeakMemory(const BenchOptions& options,
                                           const PeakMemoryMeasure& measure, bool& met);

}  // namespace gh::bench
