#include "previews/TileDecoding.h"

#include <algorithm>
#include <cstring>

namespace gh {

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

void PlaceTile(int x, int y, const Tile& tile, Picture& picture) {
    const int firstRow = std::max(0, -y);
    const int endRow = std::min(kTileSide, Picture::kHeight - y);
    const int firstColumn = std::max(0, -x);
    const int endColumn = std::min(kTileSide, Picture::kWidth - x);
    for (int row = firstRow; row < endRow; ++row) {
        for (int column = firstColumn; column < endColumn; ++column) {
            const std::size_t from = 2 * static_cast<std::size_t>(row * kTileSide + column);
            const std::uint8_t b0 = tile[from];
            const std::uint8_t b1 = tile[from + 1];
            std::uint8_t* pixel = picture.bgr.data() + Picture::Offset(x + column, y + row);
            pixel[0] = static_cast<std::uint8_t>((b1 & 0x0F) << 4);
            pixel[1] = static_cast<std::uint8_t>(b1 & 0xF0);
            pixel[2] = static_cast<std::uint8_t>((b0 & 0x0F) << 4);
        }
    }
}

}  // namespace gh
