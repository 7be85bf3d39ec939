#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// How the fuzz targets that need more than one piece of data cut their input, shared with the
// program that writes their seed inputs.
namespace gh::fuzz {

// Pixies walk: byte 0 is the base name's length (taken modulo 16), then the base name, then the
// member's bytes.
struct PixiesInput {
    std::string_view baseName;
    std::string_view member;
};
PixiesInput SplitPixiesInput(std::string_view bytes);
std::string JoinPixiesInput(std::string_view baseName, std::string_view member);

// Preview build: byte 0 says which files exist, bytes 1-4 (little-endian, taken modulo what
// follows plus one) how many of the following bytes are the picture archive; the rest are the
// bytes of each loose tile file.
struct PreviewInput {
    static constexpr std::uint8_t kArchive = 1;         // "<base>CI.TWT"
    static constexpr std::uint8_t kLooseA = 2;          // the loose tile of letter A
    static constexpr std::uint8_t kLooseOthers = 4;     // the loose tiles of letters B-F
    static constexpr std::uint8_t kUpperCaseFiles = 8;  // files spelled in capitals

    std::uint8_t files = 0;
    std::string_view archive;
    std::string_view looseTile;
};
PreviewInput SplitPreviewInput(std::string_view bytes);
std::string JoinPreviewInput(std::uint8_t files, std::string_view archive,
                             std::string_view looseTile);

}  // namespace gh::fuzz
