/*
 * Builds a PNG file in memory from 24-bit BGR pixels, without a compression library. Rows are
 * rewritten as RGB with a filter byte each, wrapped in a zlib stream of stored blocks, and put
 * into checksummed chunks. The result is therefore slightly larger than the pixels.
 */
#include "PngWriter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

namespace gh::cli {
namespace {

// One entry per byte value, computed at compile time with the reflected CRC-32 polynomial, so
// Crc32 takes a byte per step instead of a bit.
constexpr std::array<std::uint32_t, 256> MakeCrcTable() {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) {
            c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        table[n] = c;
    }
    return table;
}
constexpr std::array<std::uint32_t, 256> kCrcTable = MakeCrcTable();

std::uint32_t Crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (char b : bytes) {
        c = kCrcTable[(c ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (c >> 8);
    }
    return c ^ 0xFFFFFFFFu;
}

// Both sums are reduced at each byte, so they cannot overflow. For "a" (97) both become 98 and the
// result is 0x00620062.
std::uint32_t Adler32(std::string_view bytes) {
    constexpr std::uint32_t kModulus = 65521;
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (char byte : bytes) {
        a = (a + static_cast<std::uint8_t>(byte)) % kModulus;
        b = (b + a) % kModulus;
    }
    return (b << 16) | a;
}

void PutBigEndian32(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void PutLittleEndian16(std::string& out, std::uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

// The length counts the data alone, while the CRC covers type and data together.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    PutBigEndian32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed(type);
    typed += data;
    out += typed;
    PutBigEndian32(out, Crc32(typed));
}

// A zlib stream holding `raw` in stored (uncompressed) deflate blocks.
std::string StoredZlib(std::string_view raw) {
    constexpr std::size_t kMaxBlock = 65535;
    std::string out = "\x78\x01";  // deflate, 32K window, no preset dictionary
    std::size_t at = 0;
    // The loop runs at least once, so empty input still gets its final block. 70000 bytes become
    // blocks of 65535 and 4465, the second marked last.
    do {
        std::size_t size = std::min(kMaxBlock, raw.size() - at);
        bool last = at + size == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        PutLittleEndian16(out, static_cast<std::uint32_t>(size));
        PutLittleEndian16(out, static_cast<std::uint32_t>(~size & 0xFFFF));
        out.append(raw.substr(at, size));
        at += size;
    } while (at < raw.size());
    PutBigEndian32(out, Adler32(raw));
    return out;
}

}  // namespace

// The input must hold width * height * 3 bytes, top row first, with no padding between rows.
std::string EncodePngFromBgr(int width, int height, const std::uint8_t* bgr) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        raw += '\0';  // filter: none
        const std::uint8_t* row = bgr + static_cast<std::size_t>(y) * rowBytes;
        for (std::size_t x = 0; x < rowBytes; x += 3) {
            raw += static_cast<char>(row[x + 2]);
            raw += static_cast<char>(row[x + 1]);
            raw += static_cast<char>(row[x]);
        }
    }

    std::string header;
    PutBigEndian32(header, static_cast<std::uint32_t>(width));
    PutBigEndian32(header, static_cast<std::uint32_t>(height));
    // The length is given because the zero bytes would otherwise end the text early.
    header += std::string_view("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no interlace

    std::string png = "\x89PNG\r\n\x1A\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", {});
    return png;
}

}  // namespace gh::cli
