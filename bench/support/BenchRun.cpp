#include "support/BenchRun.h"

#include <cstdlib>
#include <fstream>
#include <iostream>

#include <benchmark/benchmark.h>

namespace gh::bench {

namespace {

bool HasOption(const std::vector<std::string>& arguments, const std::string& prefix) {
    for (const std::string& argument : arguments) {
        if (argument.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

[[noreturn]] void Usage(const char* program, const std::vector<std::string>& folders) {
    std::cerr << "usage: " << program;
    for (const std::string& folder : folders) {
        std::cerr << " --" << folder << " DIR";
    }
    std::cerr << " [--smoke] [--table FILE] [Google Benchmark options]\n";
    std::exit(2);
}

}  // namespace

BenchOptions ParseOptions(int argc, char** argv, const std::vector<std::string>& folders) {
    BenchOptions options;
    options.benchmarkArguments.push_back(argv[0]);
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        bool taken = false;
        for (const std::string& folder : folders) {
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
        } else if (argument.rfind("--benchmark_", 0) == 0) {
            options.benchmarkArguments.push_back(argument);
        } else {
            Usage(argv[0], folders);
        }
    }
    for (const std::string& folder : folders) {
        if (!options.folders.count(folder)) {
            Usage(argv[0], folders);
        }
    }
    auto& arguments = options.benchmarkArguments;
    if (!HasOption(arguments, "--benchmark_repetitions")) {
        arguments.push_back(options.smoke ? "--benchmark_repetitions=3"
                                          : "--benchmark_repetitions=7");
    }
    if (!HasOption(arguments, "--benchmark_enable_random_interleaving")) {
        arguments.push_back("--benchmark_enable_random_interleaving=true");
    }
    return options;
}

void RegisterTimed(const std::string& name, std::function<double()> once) {
    benchmark::RegisterBenchmark(name.c_str(),
                                 [once](benchmark::State& state) {
                                     for (auto _ : state) {
                                         state.SetIterationTime(once());
                                     }
                                 })
        ->UseManualTime()
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
}

int RunComparisons(const BenchOptions& options, const std::vector<Comparison>& comparisons,
                   const std::function<std::vector<std::string>(bool& met)>& extra) {
    std::vector<std::string> arguments = options.benchmarkArguments;
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    int argc = static_cast<int>(argv.size());
    benchmark::Initialize(&argc, argv.data());
    if (benchmark::ReportUnrecognizedArguments(argc, argv.data())) {
        return 2;
    }
    RatioReporter reporter(comparisons, !options.smoke);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    std::vector<std::string> lines = reporter.Lines();
    bool met = reporter.AllTargetsMet();
    if (extra) {
        for (std::string& line : extra(met)) {
            lines.push_back(std::move(line));
        }
    }
    std::cout << "\n" << TableHeader();
    for (const std::string& line : lines) {
        std::cout << line;
    }
    if (!options.table.empty()) {
        std::ofstream table(options.table, std::ios::app);
        for (const std::string& line : lines) {
            table << line;
        }
    }
    return options.smoke || met ? 0 : 1;
}

}  // namespace gh::bench
