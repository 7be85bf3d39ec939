#pragma once

#include <cstdint>
#include <string>

namespace gh::cli {

// A compressed PNG file of 8-bit RGB pixels from rows stored top first, `width * 3` bytes each,
// blue, green, red. Encoded by Debian's stb_image_write and compressed by zlib, both compiled or
// linked into the program so every platform writes the very same bytes.
std::string PngFromBgr(int width, int height, const std::uint8_t* bgr);

}  // namespace gh::cli
