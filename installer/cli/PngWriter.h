#pragma once

#include <cstdint>
#include <string>

namespace gh::cli {

// A PNG file of 8-bit RGB pixels from rows stored top first, `width * 3` bytes each, blue, green,
// red. Written by hand (deflate's stored blocks, no compression) so every platform writes the
// very same bytes and needs no image library: previews are small.
std::string EncodePngFromBgr(int width, int height, const std::uint8_t* bgr);

}  // namespace gh::cli
