/*
 * Gives a test a real game folder on disk, with helpers that write, read and list files by paths
 * relative to it. What lands beside the game folder instead of inside it is listed separately, so
 * a test can check both after one operation.
 */
#include "reliability/NestedGame.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace gh::testing {

// Members are initialised in the order they are declared, so temp_ has to stay ahead of root_, and
// root_ ahead of folder_.
NestedGame::NestedGame() : root_(temp_.Path() / "up1" / "up2" / "game"), folder_(root_) {
    std::filesystem::create_directories(root_);
}

void NestedGame::Write(const std::filesystem::path& relative, const std::string& bytes) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, closed at the end of this statement, so the bytes are written out
    // before the caller goes on.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string NestedGame::Read(const std::filesystem::path& relative) const {
    std::ifstream in(root_ / relative, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool NestedGame::Exists(const std::filesystem::path& relative) const {
    return std::filesystem::exists(root_ / relative);
}

std::vector<std::string> NestedGame::Files() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
        }
    }
    // Directory iteration has no set order; sorting lets two listings be compared directly.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> NestedGame::Escaped() const {
    const std::filesystem::path top = temp_.Path();
    std::vector<std::string> escaped;
    auto it = std::filesystem::recursive_directory_iterator(top);
    for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::filesystem::path& path = it->path();
        if (path == root_) {
            // Has to come before the iterator moves on, or the walk would enter the game folder
            // and report its files.
            it.disable_recursion_pending();
        } else if (path != top / "up1" && path != top / "up1" / "up2") {
            // A file written as "../x" from the game folder shows up here as "up1/up2/x".
            escaped.push_back(std::filesystem::relative(path, top).generic_string());
        }
    }
    return escaped;
}

std::vector<std::string> TemporaryFiles(const std::vector<std::string>& files) {
    std::vector<std::string> temporary;
    std::copy_if(files.begin(), files.end(), std::back_inserter(temporary),
                 [](const std::string& file) { return file.find(".~gh") != std::string::npos; });
    return temporary;
}

}  // namespace gh::testing
