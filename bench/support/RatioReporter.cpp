#include "support/RatioReporter.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

namespace gh::bench {

RatioReporter::RatioReporter(std::vector<Comparison> comparisons, bool judge)
    : comparisons_(std::move(comparisons)), judge_(judge) {}

void RatioReporter::ReportRuns(const std::vector<Run>& runs) {
    std::vector<Run> shown;
    for (const Run& run : runs) {
        if (run.error_occurred) {
            shown.push_back(run);
        } else if (run.run_type == Run::RT_Iteration) {
            seconds_[run.run_name.function_name].push_back(run.real_accumulated_time /
                                                           static_cast<double>(run.iterations));
        } else if (run.aggregate_name == "median" || run.aggregate_name == "cv") {
            shown.push_back(run);
        }
    }
    if (!shown.empty()) {
        ConsoleReporter::ReportRuns(shown);
    }
}

void RatioReporter::Finalize() {
    ConsoleReporter::Finalize();
    for (const Comparison& comparison : comparisons_) {
        const auto ours = seconds_.find(comparison.ours);
        const auto baseline = seconds_.find(comparison.baseline);
        if (ours == seconds_.end() || baseline == seconds_.end()) {
            continue;  // filtered out
        }
        const double oursMedian = Median(ours->second);
        const double baselineMedian = Median(baseline->second);
        const double ratio = oursMedian / baselineMedian;
        std::string target = "(information)";
        std::string met = "";
        if (comparison.target > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "≤ %.1f", comparison.target);
            target = text;
            const bool isMet = ratio <= comparison.target;
            allMet_ = allMet_ && isMet;
            met = judge_ ? (isMet ? "yes" : "**no**") : "(smoke)";
        }
        lines_.push_back(TableLine(comparison.measure, Milliseconds(oursMedian),
                                   Milliseconds(baselineMedian), ratio, target, met));
    }
}

std::string TableHeader() {
    return "| Measure | Ours (median) | Baseline (median) | Ours / baseline | Target | Met |\n"
           "|---|---:|---:|---:|---|---|\n";
}

std::string TableLine(const std::string& measure, const std::string& ours,
                      const std::string& baseline, double ratio, const std::string& target,
                      const std::string& met) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", ratio);
    return "| " + measure + " | " + ours + " | " + baseline + " | " + text + " | " + target +
           " | " + met + " |\n";
}

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Milliseconds(double seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f ms", seconds * 1000);
    return text;
}

}  // namespace gh::bench
