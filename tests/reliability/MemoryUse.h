#pragma once

#include <cstddef>
#include <functional>

namespace gh::testing {

// False where AddressSanitizer runs, whose quarantine and shadow memory swamp the figures below.
bool MemoryFiguresMeanSomething();

// How far the process's peak resident memory rose above its resident memory at the start while
// `work` ran, in bytes. The kernel's peak is reset first where it can be, so that an earlier,
// higher peak does not hide the rise; where it cannot, the rise above the earlier peak is given,
// which can only understate it.
std::size_t PeakGrowth(const std::function<void()>& work);

constexpr std::size_t kMiB = 1024 * 1024;

}  // namespace gh::testing
