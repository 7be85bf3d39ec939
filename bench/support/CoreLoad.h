#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace gh::bench {

struct CoreLoadResult {
    std::size_t available = 0;
    std::size_t installed = 0;
    int pictures = 0;  // preview indexes given
    int built = 0;     // of those, pictures made during the load
};

// What the dialog's showing does without the dialog: both lists loaded into list views without a
// screen, every entry's preview index given by a fresh preview table.
CoreLoadResult LoadCore(const std::filesystem::path& folder);

// The files that load reads: the car packages and the roster.
std::vector<std::filesystem::path> PackagesAndRoster(const std::filesystem::path& folder);
// The cars' picture archives, one for each distinct picture.
std::vector<std::filesystem::path> PictureArchives(const std::filesystem::path& folder);

}  // namespace gh::bench
