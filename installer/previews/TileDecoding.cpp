#include "previews/TileDecoding.h"

#include <algorithm>
#include <cstring>

namespace gh {

namespace {

using DecodeRowFunction = void (*)(const std::uint8_t*, std::uint8_t*, int);

// `count` tile pixels into picture pixels, written for the vectoriser: plain indexes, pointers
// that do not alias.
[[gnu::always_inline]] inline void DecodeRowBody(const std::uint8_t* __restrict from,
                                                 std::uint8_t* __restrict to, int count) {
    for (int i = 0; i < count; ++i) {
        const std::uint8_t b0 = from[2 * i];
        const std::uint8_t b1 = from[2 * i + 1];
        to[3 * i] = static_cast<std::uint8_t>((b1 & 0x0F) << 4);
        to[3 * i + 1] = static_cast<std::uint8_t>(b1 & 0xF0);
        to[3 * i + 2] = static_cast<std::uint8_t>((b0 & 0x0F) << 4);
    }
}

void DecodeRow(const std::uint8_t* from, std::uint8_t* to, int count) {
    DecodeRowBody(from, to, count);
}

#if (defined(__x86_64__) || defined(__i386__)) && defined(__GNUC__)
// Pictures are built by the thousand when a collection loads. With SSSE3's byte shuffles the
// compiler turns the loop into vector code about four times as fast, with AVX2 a little faster
// still; GCC also needs to be told that the vector loop pays off for rows of 64 pixels.
#if defined(__clang__)
#define GH_VECTORISE(isa) __attribute__((target(isa)))
#else
#define GH_VECTORISE(isa) __attribute__((target(isa), optimize("vect-cost-model=dynamic")))
#endif
GH_VECTORISE("ssse3") void DecodeRowSsse3(const std::uint8_t* from, std::uint8_t* to, int count) {
    DecodeRowBody(from, to, count);
}
GH_VECTORISE("avx2") void DecodeRowAvx2(const std::uint8_t* from, std::uint8_t* to, int count) {
    DecodeRowBody(from, to, count);
}

DecodeRowFunction ChooseDecodeRow() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2")) {
        return DecodeRowAvx2;
    }
    return __builtin_cpu_supports("ssse3") ? DecodeRowSsse3 : DecodeRow;
}
#else
DecodeRowFunction ChooseDecodeRow() {
    return DecodeRow;
}
#endif

}  // namespace

std::optional<std::size_t> TileNumberOf(char letter) {
    const char upper = letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 32) : letter;
    const std::size_t number = kTileLetters.find(upper);
    if (number == std::string_view::npos) {
        return std::nullopt;
    }
    return number;
}

Tile TileFrom(std::string_view source, std::size_t offset) {
    Tile tile{};
    if (offset < source.size()) {
        const std::size_t held = std::min(kTileBytes, source.size() - offset);
        std::memcpy(tile.data(), source.data() + offset, held);
    }
    return tile;
}

void PlaceTile(int x, int y, std::span<const std::uint8_t, kTileBytes> tile, Picture& picture) {
    const int firstRow = std::max(0, -y);
    const int endRow = std::min(kTileSide, Picture::kHeight - y);
    const int firstColumn = std::max(0, -x);
    const int endColumn = std::min(kTileSide, Picture::kWidth - x);
    if (firstColumn >= endColumn) {
        return;
    }
    static const DecodeRowFunction decodeRow = ChooseDecodeRow();
    for (int row = firstRow; row < endRow; ++row) {
        decodeRow(tile.data() + 2 * (row * kTileSide + firstColumn),
                  picture.bgr.data() + Picture::Offset(x + firstColumn, y + row),
                  endColumn - firstColumn);
    }
}

}  // namespace gh
