#include "support/PeakMemory.h"

#include "support/CoreLoad.h"
#include "support/PlainIo.h"

namespace gh::bench {

std::vector<std::string> MeasurePeakMemory(const BenchOptions& options,
                                           const PeakMemoryMeasure& measure, bool& met) {
    constexpr double kMiB = 1 << 20;
    std::vector<std::string> lines;
    std::vector<SeriesPoint> points;
    for (const auto& [name, option] : {std::pair{"W1", "w1"}, std::pair{"W3", "w3"}}) {
        const std::filesystem::path folder = options.folders.at(option);
        const std::vector<std::filesystem::path> files = PackagesAndRoster(folder);
        const std::size_t packages = files.size() - 1;
        const auto bytes = static_cast<double>(TotalSize(files));
        std::vector<double> peaks;
        for (int run = 0; run < (options.smoke ? 1 : 3); ++run) {
            peaks.push_back(static_cast<double>(measure.peakOf(folder)));
        }
        const double peak = Median(peaks);
        const bool judged = std::string(name) == "W3";
        const double limit = 3 * bytes + measure.allowance;
        const bool isMet = peak <= limit;
        if (judged) {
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

}  // namespace gh::bench
