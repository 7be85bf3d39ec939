/*
 * Gathers timings per repetition while the benchmark library reports runs, then turns them into
 * Markdown table lines at the end. ReportRuns() files the figures of each iteration run under the
 * benchmark's function name and lets only errors and the "median" and "cv" aggregates through to
 * the console. Finalize() finds those figures again by each comparison's pair name, so the lines
 * and the overall verdict are complete only after it has run.
 */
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
            Figures& figures = figures_[run.run_name.function_name];
            // The accumulated time covers all iterations of the run: 2 s over 4 iterations is
            // stored as 0.5 s.
            figures.ours.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
            // A counter the run does not carry reads as 0, so the three vectors grow together, one
            // value per repetition.
            const auto counter = [&](const char* name) {
                const auto found = run.counters.find(name);
                return found != run.counters.end() ? found->second.value : 0.0;
            };
            figures.baseline.push_back(counter("baseline_s"));
            figures.ratio.push_back(counter("ratio"));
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
        const auto found = figures_.find(comparison.pair);
        if (found == figures_.end()) {
            continue;  // filtered out
        }
        // The median of the ratios, not the ratio of the medians: ours 1, 2, 9 against 2, 1, 3
        // gives ratios 0.5, 2, 3 and so 2, while the medians alone would give 2 / 2 = 1.
        const double ratio = Median(found->second.ratio);
        std::string target = "(information)";
        std::string met;
        if (comparison.target > 0) {
            char text[32];
            std::snprintf(text, sizeof text, "≤ %.1f", comparison.target);
            target = text;
            // The unrounded ratio is judged: 1.004 against a target of 1.0 is a miss, although the
            // table shows 1.00.
            const bool isMet = ratio <= comparison.target;
            // One miss keeps this false for good. It is updated without `judge_` too, which only
            // changes the text of the cell.
            allMet_ = allMet_ && isMet;
            met = judge_ ? (isMet ? "yes" : "**no**") : "(smoke)";
        }
        lines_.push_back(TableLine(comparison.measure, Milliseconds(Median(found->second.ours)),
                                   Milliseconds(Median(found->second.baseline)), ratio, target,
                                   met));
    }
}

double RatioReporter::MedianOfOurs(const std::string& pair) const {
    const auto found = figures_.find(pair);
    return found != figures_.end() ? Median(found->second.ours) : 0;
}

std::string TableHeader() {
    return "| Measure | Ours (median) | Baseline (median) | Ours / baseline (median of pairs) | "
           "Target | Met |\n"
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

// Taken by value because it is sorted here; the caller's vector keeps its run order.
double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    // {4, 1, 3} gives 3, and {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Milliseconds(double seconds) {
    char text[32];
    // Below a millisecond, the figure would otherwise round to nothing.
    std::snprintf(text, sizeof text, seconds < 0.001 ? "%.3f ms" : "%.1f ms", seconds * 1000);
    return text;
}

std::string Mebibytes(double bytes) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f MiB", bytes / (1 << 20));
    return text;
}

}  // namespace gh::bench
