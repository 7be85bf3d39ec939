#pragma once

#include <filesystem>

namespace gh::demo {

// Writes the demo game folder into `folder`, or brings a folder it wrote before back to that
// fresh state. Refuses a non-empty folder it did not write. Throws std::runtime_error and
// gh::FileError.
void MakeDemoFolder(const std::filesystem::path& folder);

}  // namespace gh::demo
