#pragma once

#include <cstdint>
#include <vector>

namespace gh::demo {

inline constexpr std::uint32_t kSoundRate = 22050;

// A short whoosh: noise through a band that sweeps up and back down.
std::vector<std::int16_t> SwingoutSound();
// A short two-note chime.
std::vector<std::int16_t> DoneSound();

}  // namespace gh::demo
