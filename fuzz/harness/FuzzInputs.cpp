/*
 * Cuts one fuzz input into the pieces a target needs, and joins pieces into such an input. The
 * split functions accept any bytes, short ones included, and return views into the caller's
 * buffer, which must outlive them. The join functions write the layout that the split functions
 * read.
 */
#include "harness/FuzzInputs.h"

namespace gh::fuzz {

PixiesInput SplitPixiesInput(std::string_view bytes) {
    if (bytes.empty()) {
        return {};
    }
    const std::size_t length = static_cast<unsigned char>(bytes[0]) % 16;
    bytes.remove_prefix(1);
    // A length byte of 37 asks for 37 % 16 = 5 bytes; if 3 follow, the name takes those and the
    // member is empty.
    const std::size_t taken = length < bytes.size() ? length : bytes.size();
    return {bytes.substr(0, taken), bytes.substr(taken)};
}

// Splitting gives the same pieces back for base names of up to 15 bytes; a length of 16 would be
// read as 0.
std::string JoinPixiesInput(std::string_view baseName, std::string_view member) {
    std::string bytes(1, static_cast<char>(baseName.size()));
    bytes += baseName;
    bytes += member;
    return bytes;
}

PreviewInput SplitPreviewInput(std::string_view bytes) {
    PreviewInput input;
    if (bytes.size() < 5) {
        return input;
    }
    input.files = static_cast<std::uint8_t>(bytes[0]);
    std::uint32_t split = 0;
    // Goes from the highest byte down, so bytes 2, 1, 0, 0 give 1 × 256 + 2 = 258.
    for (int i = 4; i >= 1; --i) {
        split = split << 8 | static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    }
    bytes.remove_prefix(5);
    // The added one lets the archive take everything and avoids a modulo by zero. With 10 bytes
    // left, a split of 10 gives all 10 and 11 gives none.
    const std::size_t archiveSize = split % (bytes.size() + 1);
    input.archive = bytes.substr(0, archiveSize);
    input.looseTile = bytes.substr(archiveSize);
    return input;
}

std::string JoinPreviewInput(std::uint8_t files, std::string_view archive,
                             std::string_view looseTile) {
    std::string bytes(1, static_cast<char>(files));
    const auto split = static_cast<std::uint32_t>(archive.size());
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<char>((split >> shift) & 0xFF));
    }
    bytes += archive;
    bytes += looseTile;
    return bytes;
}

}  // namespace gh::fuzz
