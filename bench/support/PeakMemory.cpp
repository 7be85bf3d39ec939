/*
 * Sets the peak memory of a measured program against the bytes of the files it loads, one folder
 * at a time. MeasurePeakMemory() takes each folder's peaks from the measure's own peakOf(), judges
 * their median and hands back table lines, while the plotted points go to the series file. The
 * other two functions serve a peakOf() that needs a fresh process: NumbersFromSelf() starts this
 * executable again and reads numbers from its output, and PeakResidentBytes() gives a process its
 * own peak to print.
 */
#include "support/PeakMemory.h"

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "support/CoreLoad.h"
#include "support/PlainIo.h"

namespace gh::bench {

std::vector<std::string> MeasurePeakMemory(const BenchOptions& options,
                                           const PeakMemoryMeasure& measure, bool& met) {
    constexpr double kMiB = 1 << 20;
    std::vector<std::string> lines;
    std::vector<SeriesPoint> points;
    for (const auto& [name, option] :
         {std::pair{"W1", "w1"}, std::pair{"W3", "w3"}, std::pair{"W4", "w4"}}) {
        if (options.folders.count(option) == 0) {
            continue;
        }
        const std::filesystem::path folder = options.folders.at(option);
        const std::vector<std::filesystem::path> files = PackagesAndRoster(folder);
        // The roster is one of the files, so it is taken off; an empty list would wrap the
        // unsigned count.
        const std::size_t packages = files.size() - 1;
        const auto bytes = static_cast<double>(TotalSize(files));
        std::vector<double> peaks;
        for (int run = 0; run < (options.smoke ? 1 : 3); ++run) {
            peaks.push_back(static_cast<double>(measure.peakOf(folder)));
        }
        const double peak = Median(peaks);
        const bool judged = std::string(name) != "W1";
        // With 10 MiB of files and an allowance of 20 MiB, the peak may reach 3 × 10 + 20 = 50
        // MiB.
        const double limit = 3 * bytes + measure.allowance;
        const bool isMet = peak <= limit;
        if (judged) {
            // Combined with the old value, so a miss on an earlier folder, or one the caller
            // already had, stays a miss.
            met = met && isMet;
        }
        points.push_back({measure.series, packages, peak / kMiB});
        lines.push_back(TableLine(
            measure.describe(name, packages), Mebibytes(peak), Mebibytes(bytes), peak / bytes,
            judged ? "≤ 3 × bytes + " + std::to_string(static_cast<int>(measure.allowance / kMiB)) +
                         " MiB (" + Mebibytes(limit) + ")"
                   : "(information)",
            !judged         ? ""
            : options.smoke ? "(smoke)"
            : isMet         ? "yes"
                            : "**no**"));
    }
    AppendSeries(options, points);
    return lines;
}

std::uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // The line must begin with the key. std::stoull skips the blanks after it and stops at the
        // unit, so "VmHWM:   5120 kB" gives 5120 × 1024 = 5242880.
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stoull(line.substr(6)) * 1024;  // given in kB
        }
    }
    throw std::runtime_error("no VmHWM in /proc/self/status");
}

std::vector<unsigned long long> NumbersFromSelf(const std::string& option,
                                                const std::filesystem::path& folder,
                                                std::size_t count) {
    const std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string command = "'" + self + "' " + option + " '" + folder.string() + "'";
    std::FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        throw std::runtime_error("cannot start " + command);
    }
    std::vector<unsigned long long> numbers;
    unsigned long long number = 0;
    while (numbers.size() < count && std::fscanf(child, "%llu", &number) == 1) {
        numbers.push_back(number);
    }
    // Closing waits for the child and yields its exit status, so it comes before the check that
    // may throw, which also keeps the pipe from leaking.
    const int status = ::pclose(child);
    if (numbers.size() != count || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command + " did not report");
    }
    return numbers;
}

}  // namespace gh::bench
