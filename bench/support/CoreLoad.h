#pragma once

#include <cstddef>
#include <filesystem>
#include <vector>

namespace gh::bench {

struct CoreLoadResult {
    std::size_t available = 0;
    std::size_t installed = 0;
    int pictures = 0;
};

// What the dialog's showing does without the dialog: both lists loaded into list views without a
// screen, every entry's preview built by a fresh preview table.
CoreLoadResult LoadCore(const std::filesystem::path& folder);

// The files that load reads: the car packages, the roster and the picture archives.
std::vector<std::filesystem::path> FilesOfLoad(const std::filesystem::path& folder);

}  // namespace gh::bench
