#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/RatioReporter.h"

namespace gh::bench {

// The options every benchmark program takes; the rest of the command line goes to Google
// Benchmark, which by default repeats each benchmark 9 times (3 with --smoke) in random
// interleaved order, so that a disturbance of the machine hits ours and the baselines alike.
struct BenchOptions {
    bool smoke = false;
    std::filesystem::path table;  // --table FILE: the table lines are appended to it
    // --series FILE: points of the plotted figures are appended to it, "SERIES X VALUE" a line
    std::filesystem::path series;
    std::map<std::string, std::filesystem::path> folders;
    std::set<std::string> only;  // --only A,B: the groups of benchmarks to run (all when empty)
    std::vector<std::string> benchmarkArguments;
};

// `folders` are the names of the required folder options ("w1" for --w1 DIR), `optional` those
// that may be left out. Exits with a usage message when a required one is missing.
BenchOptions ParseOptions(int argc, char** argv, const std::vector<std::string>& folders,
                          const std::vector<std::string>& optional = {});
// Stops the benchmark when what it measured did not do its work.
void Check(bool condition, const std::string& what);
// `n` with its thousands grouped, as the figures' names give them ("20,000").
std::string Count(std::size_t n);
// Whether the group is to run.
bool Wanted(const BenchOptions& options, const std::string& group);

// A benchmark of ours against its baseline: each repetition runs both, one right after the other
// (which first alternates), each function doing its own setup and returning the seconds of the
// part that counts.
// `repetitions` other than 0 sets that pair's own number, for one too slow to repeat 9 times.
void RegisterPair(const std::string& name, std::function<double()> ours,
                  std::function<double()> baseline, int repetitions = 0);

// Plots the median of our time in a registered pair (milliseconds) as a point of `series` at `x`.
void PlotPair(const std::string& pair, const std::string& series, std::size_t x);

// Appends points to the --series file, if one was given.
void AppendSeries(const BenchOptions& options, const std::vector<SeriesPoint>& points);

// Runs the registered benchmarks and prints the comparisons' table lines, followed by `extra`
// lines computed afterwards (`extra` may add to `met`). Returns the exit status: 1 when a judged
// target was missed.
int RunComparisons(const BenchOptions& options, const std::vector<Comparison>& comparisons,
                   const std::function<std::vector<std::string>(bool& met)>& extra = {});

template <class F>
double SecondsOf(F&& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace gh::bench
