#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace gh {

// Allocates like std::allocator but leaves new bytes as they are, for buffers whose every byte is
// written before it is read.
template <class T>
struct UnzeroedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnzeroedAllocator<U>;
    };
    UnzeroedAllocator() = default;
    template <class U>
    UnzeroedAllocator(const UnzeroedAllocator<U>&) noexcept {}

    template <class U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// One 192 x 128 car picture, 24-bit, top row first, each pixel blue, green, red; black until drawn.
struct Picture {
    static constexpr int kWidth = 192;
    static constexpr int kHeight = 128;
    static constexpr int kRowBytes = kWidth * 3;

    using Bytes = std::vector<std::uint8_t, UnzeroedAllocator<std::uint8_t>>;

    Picture() = default;
    // A picture whose every pixel its maker is about to draw: not blacked out first, which a
    // collection's thousands of pictures would pay for in time.
    static Picture ToBeDrawnWhole() { return Picture(Bytes(kRowBytes * kHeight)); }

    Bytes bgr = Bytes(kRowBytes * kHeight, 0);

    // Offset of pixel (x, y)'s blue byte.
    static constexpr std::size_t Offset(int x, int y) {
        return static_cast<std::size_t>(y) * kRowBytes + static_cast<std::size_t>(x) * 3;
    }

  private:
    explicit Picture(Bytes bytes) : bgr(std::move(bytes)) {}
};

}  // namespace gh
