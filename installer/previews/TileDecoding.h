#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "previews/Picture.h"

namespace gh {

// A tile of car artwork: 64 rows of 64 pixels, top row first, 2 bytes a pixel: red in the low
// nibble of the first byte, green in the high and blue in the low nibble of the second.
inline constexpr int kTileSide = 64;
inline constexpr std::size_t kTileBytes = 2 * kTileSide * kTileSide;
using Tile = std::array<std::uint8_t, kTileBytes>;

// The six tiles of a picture in the order they are drawn: A B C on top, D E F below.
inline constexpr std::string_view kTileLetters = "ABCDEF";
inline constexpr std::size_t kTileCount = kTileLetters.size();

struct TilePlace {
    int x = 0;
    int y = 0;
};
constexpr TilePlace TilePlaceOf(std::size_t tileNumber) {
    return {static_cast<int>(tileNumber % 3) * kTileSide,
            static_cast<int>(tileNumber / 3) * kTileSide};
}
// Tile number (0-5) of a letter A-F in either case.
std::optional<std::size_t> TileNumberOf(char letter);

// The tile whose bytes start at `offset` of `source`; bytes the source does not hold stay 0, so a
// cut-off source gives a partly black tile rather than whatever follows it.
Tile TileFrom(std::string_view source, std::size_t offset);

// Draws `tile` with its top-left pixel at (x, y); each 4-bit value v becomes v * 16. Pixels that
// would fall outside the picture are left out.
void PlaceTile(int x, int y, std::span<const std::uint8_t, kTileBytes> tile, Picture& picture);

}  // namespace gh
