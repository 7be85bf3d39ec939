/*
 * Synthesises the demo's two sounds as 16-bit mono samples at kSoundRate. Each function fills a
 * buffer of doubles without minding its level, and Normalised then scales it to a chosen peak and
 * rounds it.
 */
#include "demo/DemoSounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace gh::demo {

namespace {

// The loudest sample ends at peak times 32767, so 0.6 gives 19660; peak must not exceed 1 or the
// cast overflows. Starting largest at 1e-9 avoids dividing by zero on silence.
std::vector<std::int16_t> Normalised(const std::vector<double>& signal, double peak) {
    double largest = 1e-9;
    for (const double value : signal) {
        largest = std::max(largest, std::abs(value));
    }
    std::vector<std::int16_t> samples;
    samples.reserve(signal.size());
    for (const double value : signal) {
        samples.push_back(static_cast<std::int16_t>(std::lround(value / largest * peak * 32767)));
    }
    return samples;
}

}  // namespace

std::vector<std::int16_t> SwingoutSound() {
    constexpr double kSeconds = 0.45;
    // 0.45 s at 22050 Hz is 9922.5, cut to 9922 samples.
    const auto count = static_cast<std::size_t>(kSeconds * kSoundRate);
    std::vector<double> signal(count);
    std::uint32_t noise = 0x2545F491u;  // fixed seed: the same file on every run
    double low = 0;
    double band = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A xorshift step; the state must never be zero, or it would stay zero.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        const double input = static_cast<double>(noise) / 2147483648.0 - 1.0;
        const double phase = static_cast<double>(i) / static_cast<double>(count);
        const double swell = std::sin(std::numbers::pi * phase);
        // Runs from 350 Hz up to 3150 Hz halfway through and back, as swell goes 0, 1, 0.
        const double cutoff = 350.0 * std::pow(9.0, swell);
        const double f = 2.0 * std::sin(std::numbers::pi * cutoff / kSoundRate);
        // A state-variable filter: low and band carry over between samples, so the order of these
        // updates matters.
        low += f * band;
        const double high = input - low - 0.7 * band;
        band += f * high;
        signal[i] = band * swell * swell;
    }
    return Normalised(signal, 0.6);
}

std::vector<std::int16_t> DoneSound() {
    constexpr double kSeconds = 0.6;
    constexpr double kSecondNoteAt = 0.09;
    const auto count = static_cast<std::size_t>(kSeconds * kSoundRate);
    std::vector<double> signal(count);
    const auto note = [](double t, double frequency) {
        // Keeps the second note silent until its start at 0.09 s.
        if (t < 0) {
            return 0.0;
        }
        // A 4 ms rise from zero avoids a click at the start.
        const double attack = std::min(1.0, t / 0.004);
        return attack * std::exp(-6.0 * t) *
               (std::sin(2 * std::numbers::pi * frequency * t) +
                0.3 * std::sin(2 * std::numbers::pi * 2 * frequency * t));
    };
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kSoundRate;
        signal[i] = note(t, 1046.5) + note(t - kSecondNoteAt, 1568.0);
    }
    return Normalised(signal, 0.5);
}

}  // namespace gh::demo
