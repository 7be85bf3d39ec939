/*
 * Turns a benchmark program's command line into options, registers timed pairs with Google
 * Benchmark, runs them and turns the results into table lines and an exit code. `ParseOptions`
 * comes first, and every `RegisterPair` and `PlotPair` must come before `RunComparisons`, which
 * runs only what is registered by then. The pairs to plot wait in a process-wide list until their
 * medians are known. Exit code 2 stands for a bad command line, 1 for a missed target in a full
 * run.
 */
#include "support/BenchRun.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>

#include <benchmark/benchmark.h>

namespace gh::bench {

namespace {

// Matches at the start of an argument only, so `--benchmark_repetitions=5` counts as having
// `--benchmark_repetitions`.
bool HasOption(const std::vector<std::string>& arguments, const std::string& prefix) {
    for (const std::string& argument : arguments) {
        if (argument.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void Usage(const char* program, const std::vector<std::string>& folders,
                        const std::vector<std::string>& optional) {
    std::cerr << "usage: " << program;
    for (const std::string& folder : folders) {
        std::cerr << " --" << folder << " DIR";
    }
    for (const std::string& folder : optional) {
        std::cerr << " [--" << folder << " DIR]";
    }
    std::cerr << " [--only GROUP,...] [--smoke] [--table FILE] [--series FILE] [Google Benchmark "
                 "options]\n";
    std::exit(2);
}

// The points here carry a value of 0 until `RunComparisons` looks up the median of their pair.
std::vector<std::pair<std::string, SeriesPoint>>& PlottedPairs() {
    static std::vector<std::pair<std::string, SeriesPoint>> pairs;
    return pairs;
}

}  // namespace

BenchOptions ParseOptions(int argc, char** argv, const std::vector<std::string>& folders,
                          const std::vector<std::string>& optional) {
    std::vector<std::string> known = folders;
    known.insert(known.end(), optional.begin(), optional.end());
    BenchOptions options;
    options.benchmarkArguments.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool taken = false;
        for (const std::string& folder : known) {
            // A folder option that comes last, with no value after it, matches nothing here and
            // ends in `Usage`. Given twice, the later value wins.
            if (argument == "--" + folder && i + 1 < argc) {
                options.folders[folder] = argv[++i];
                taken = true;
            }
        }
        if (taken) {
            continue;
        }
        if (argument == "--smoke") {
            options.smoke = true;
        } else if (argument == "--table" && i + 1 < argc) {
            options.table = argv[++i];
        } else if (argument == "--series" && i + 1 < argc) {
            options.series = argv[++i];
        } else if (argument == "--only" && i + 1 < argc) {
            std::string groups = argv[++i];
            // For "a,b" the passes start at 0 and 2 and insert "a" and "b"; start then becomes 4,
            // past the size of 3, and the loop ends. `min` turns "no comma found" into the end of
            // the text.
            for (std::size_t start = 0; start <= groups.size();) {
                const std::size_t comma = std::min(groups.find(',', start), groups.size());
                options.only.insert(groups.substr(start, comma - start));
                start = comma + 1;
            }
        } else if (argument.rfind("--benchmark_", 0) == 0) {
            options.benchmarkArguments.push_back(argument);
        } else {
            Usage(argv[0], folders, optional);
        }
    }
    // Optional folders are not checked, so a caller must test for them before using `at`.
    for (const std::string& folder : folders) {
        if (!options.folders.count(folder)) {
            Usage(argv[0], folders, optional);
        }
    }
    auto& arguments = options.benchmarkArguments;
    // Defaults are added only where the command line has not chosen, so a caller's own value
    // stands.
    if (!HasOption(arguments, "--benchmark_repetitions")) {
        arguments.push_back(options.smoke ? "--benchmark_repetitions=3"
                                          : "--benchmark_repetitions=9");
    }
    if (!HasOption(arguments, "--benchmark_enable_random_interleaving")) {
        arguments.push_back("--benchmark_enable_random_interleaving=true");
    }
    return options;
}

bool Wanted(const BenchOptions& options, const std::string& group) {
    return options.only.empty() || options.only.count(group) != 0;
}

void RegisterPair(const std::string& name, std::function<double()> ours,
                  std::function<double()> baseline, int repetitions) {
    // Shared by all copies of the lambda, so the count goes on from one repetition to the next
    // instead of starting at 0.
    auto runs = std::make_shared<long>(0);
    const auto pair = [ours, baseline, runs](benchmark::State& state) {
        for (auto _ : state) {
            double oursSeconds = 0;
            double baselineSeconds = 0;
            // Runs 0, 2, 4 time ours first and runs 1, 3, 5 the baseline first, so neither side
            // always profits from caches the other has warmed.
            if ((*runs)++ % 2 == 0) {
                oursSeconds = ours();
                baselineSeconds = baseline();
            } else {
                baselineSeconds = baseline();
                oursSeconds = ours();
            }
            // Only our side is the benchmark's own time; the baseline travels as a counter. The
            // ratio is taken within one run, where both sides met much the same machine load.
            state.SetIterationTime(oursSeconds);
            state.counters["baseline_s"] = baselineSeconds;
            state.counters["ratio"] = oursSeconds / baselineSeconds;
        }
    };
    // One iteration per repetition, because each pass of the loop overwrites the counters and a
    // second would hide the first.
    benchmark::internal::Benchmark* registered = benchmark::RegisterBenchmark(name.c_str(), pair)
                                                     ->UseManualTime()
                                                     ->Iterations(1)
                                                     ->Unit(benchmark::kMillisecond);
    // Zero leaves the number to `--benchmark_repetitions`.
    if (repetitions > 0) {
        registered->Repetitions(repetitions);
    }
}

void PlotPair(const std::string& pair, const std::string& series, std::size_t x) {
    PlottedPairs().push_back({pair, {series, x, 0}});
}

void AppendSeries(const BenchOptions& options, const std::vector<SeriesPoint>& points) {
    if (options.series.empty()) {
        return;
    }
    std::ofstream file(options.series, std::ios::app);
    for (const SeriesPoint& point : points) {
        file << point.series << ' ' << point.x << ' ' << point.value << '\n';
    }
}

int RunComparisons(const BenchOptions& options, const std::vector<Comparison>& comparisons,
                   const std::function<std::vector<std::string>(bool& met)>& extra) {
    std::vector<std::string> arguments = options.benchmarkArguments;
    // These pointers lead into the strings of `arguments`, which must not change or go away while
    // `argv` is in use.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data());
    // `Initialize` takes out the flags it knows and lowers `argc`, so whatever is left besides the
    // program name is an error.
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) {
        return 2;
    }
    RatioReporter reporter(comparisons, !options.smoke);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<SeriesPoint> points;
    for (const auto& [pair, point] : PlottedPairs()) {
        // A pair without a positive median gets no point. Seconds become milliseconds here.
        if (const double seconds = reporter.MedianOfOurs(pair); seconds > 0) {
            points.push_back({point.series, point.x, seconds * 1000});
        }
    }
    AppendSeries(options, points);
    std::vector<std::string> lines = reporter.Lines();
    bool met = reporter.AllTargetsMet();
    // Runs after all the pairs, so it may release what they used. It receives the verdict so far
    // and can change it.
    if (extra) {
        for (std::string& line : extra(met)) {
            lines.push_back(std::move(line));
        }
    }
    std::cout << "\n" << TableHeader();
    for (const std::string& line : lines) {
        std::cout << line;
    }
    // Appended without the header, so several programs can add their lines to one table.
    if (!options.table.empty()) {
        std::ofstream table(options.table, std::ios::app);
        for (const std::string& line : lines) {
            table << line;
        }
    }
    // A smoke run succeeds whether or not the targets are met.
    return options.smoke || met ? 0 : 1;
}

// Puts a comma wherever a multiple of three digits remains: 1234567 gets one before index 1 (six
// left) and index 4 (three left), giving "1,234,567".
std::string Count(std::size_t n) {
    const std::string digits = std::to_string(n);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            grouped += ',';
        }
        grouped += digits[i];
    }
    return grouped;
}

void Check(bool condition, const std::string& what) {
    if (!condition) {
        throw std::runtime_error("benchmark check failed: " + what);
    }
}

}  // namespace gh::bench
