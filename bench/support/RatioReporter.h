#pragma once

#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

namespace gh::bench {

// One line of the figures table: our benchmark against its baseline, both run in the same process
// and interleaved, compared by the median of their repetitions.
struct Comparison {
    std::string measure;  // what the line says, baseline included
    std::string ours;     // benchmark names
    std::string baseline;
    double target = 0;  // the most ours / baseline may be; 0 for a line that only informs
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

  private:
    std::vector<Comparison> comparisons_;
    bool judge_;
    std::map<std::string, std::vector<double>> seconds_;  // by benchmark name, without its options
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

}  // namespace gh::bench
