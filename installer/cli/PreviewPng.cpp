#include "cli/PreviewPng.h"

#include <zlib.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {

// The library's own deflate leaves previews half as large again as zlib's; it hands the
// filtered scanlines here instead and frees the result with free().
unsigned char* ZlibCompress(unsigned char* data, int size, int* outSize, int quality) {
    uLongf bound = compressBound(static_cast<uLong>(size));
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (out == nullptr) {
        return nullptr;
    }
    if (compress2(out, &bound, data, static_cast<uLong>(size), quality) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outSize = static_cast<int>(bound);
    return out;
}

}  // namespace

// Files are written through the file layer, so the library's own file functions stay out.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS ZlibCompress
#include <stb/stb_image_write.h>

namespace gh::cli {
namespace {

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
}

}  // namespace

std::string PngFromBgr(int width, int height, const std::uint8_t* bgr) {
    const std::size_t bytes =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
    std::vector<std::uint8_t> rgb(bgr, bgr + bytes);
    for (std::size_t i = 0; i < bytes; i += 3) {
        std::swap(rgb[i], rgb[i + 2]);
    }
    // Previews are small: the best compression costs little.
    stbi_write_png_compression_level = 9;
    std::string png;
    if (stbi_write_png_to_func(Append, &png, width, height, 3, rgb.data(), width * 3) == 0) {
        throw std::bad_alloc();
    }
    return png;
}

}  // namespace gh::cli
