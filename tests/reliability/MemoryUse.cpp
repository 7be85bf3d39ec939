#include "reliability/MemoryUse.h"

#include <sys/resource.h>

#include <fstream>
#include <string>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Defined only when AddressSanitizer's runtime is in the program.
extern "C" void __asan_init() __attribute__((weak));

namespace gh::testing {
namespace {

// A "VmRSS:" or "VmHWM:" figure of /proc/self/status, in bytes; 0 when there is none.
std::size_t StatusFigure(const std::string& key) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) {
            return std::stoul(line.substr(key.size() + 1)) * 1024;
        }
    }
    return 0;
}

bool ResetPeak() {
    // Writing 5 sets the peak resident size back to the current one.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return clear.good() && StatusFigure("VmHWM") > 0;
}

std::size_t MaxRss() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<std::size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace

bool MemoryFiguresMeanSomething() {
    // Asked at run time: the sanitized code may be the libraries, not this file.
    return &__asan_init == nullptr;
}

std::size_t PeakGrowth(const std::function<void()>& work) {
#ifdef __GLIBC__
    malloc_trim(0);  // free memory the allocator kept would otherwise serve the work unseen
#endif
    if (ResetPeak()) {
        const std::size_t start = StatusFigure("VmRSS");
        work();
        const std::size_t peak = StatusFigure("VmHWM");
        return peak > start ? peak - start : 0;
    }
    const std::size_t start = MaxRss();
    work();
    const std::size_t peak = MaxRss();
    return peak > start ? peak - start : 0;
}

}  // namespace gh::testing
