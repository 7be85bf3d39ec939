#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gh {

// One 192 x 128 car picture, 24-bit, top row first, each pixel blue, green, red; black until drawn.
struct Picture {
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 128;
    static constexpr int kRowBytes = kWidth * 3;

    std::vector<std::uint8_t> bgr = std::vector<std::uint8_t>(kRowBytes * kHeight, 0);

    // Offset of pixel (x, y)'s blue byte.
    static constexpr std::size_t Offset(int x, int y) {
        return static_cast<std::size_t>(y) * kRowBytes + static_cast<std::size_t>(x) * 3;
    }
};

}  // namespace gh
