#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace gh::bench {

// One line of the figures table: a benchmark registered with RegisterPair(), which times ours and
// the baseline one right after the other in each repetition. Its figures are the medians of our
// times, of the baseline's, and of the ratios of the two within each repetition: a pair measured
// seconds apart sees the same machine, where the machine itself is what varies most.
struct Comparison {
    std::string measure;  // what the line says, baseline included
    std::string pair;     // the benchmark's name
    double target = 0;    // the most ours / baseline may be; 0 for a line that only informs
};

// One point of a plotted series: `value` (milliseconds, or MiB) at `x` (cars).
struct SeriesPoint {
    std::string series;
    std::size_t x = 0;
    double value = 0;
};

// Shows each benchmark's median (and spread) on the console, and at the end the table lines of
// the comparisons.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    // `judge` false leaves the verdicts out (a smoke run on a tiny folder proves nothing).
    RatioReporter(std::vector<Comparison> comparisons, bool judge);

    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;

    // The comparisons as table lines (see TableHeader), after the run.
    const std::vector<std::string>& Lines() const { return lines_; }
    bool AllTargetsMet() const { return allMet_; }
    // The median of our seconds in a benchmark that ran; 0 for one that did not.
    double MedianOfOurs(const std::string& pair) const;

  private:
    std::vector<Comparison> comparisons_;
    bool judge_;
    struct Figures {
        std::vector<double> ours;  // seconds
        std::vector<double> baseline;
        std::vector<double> ratio;
    };
    std::map<std::string, Figures> figures_;  // by benchmark name, without its options
    std::vector<std::string> lines_;
    bool allMet_ = true;
};

// The table the lines belong to (Markdown).
std::string TableHeader();
std::string TableLine(const std::string& measure, const std::string& ours,
                      const std::string& baseline, double ratio, const std::string& target,
                      const std::string& met);

double Median(std::vector<double> values);
std::string Milliseconds(double seconds);
std::string Mebibytes(double bytes);

}  // namespace gh::bench
