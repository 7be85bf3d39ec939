#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace gh::testing {

// A fresh folder for one test, removed afterwards.
class TempFolder {
  public:
    TempFolder() {
#ifdef _WIN32
        // No mkdtemp here: try random names until one is new.
        std::random_device random;
        do {
            path_ = std::filesystem::temp_directory_path() /
                    ("gh-test-" + std::to_string(random()) + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
#else
        std::string pattern = (std::filesystem::temp_directory_path() / "gh-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
#endif
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const {
        return path_;
    }

    // Writes a file (native relative path), creating its folders.
    void Write(const std::filesystem::path& relative, const std::string& bytes) const {
        std::filesystem::path full = path_ / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
    }
    std::string Read(const std::filesystem::path& relative) const {
        std::ifstream in(path_ / relative, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool Exists(const std::filesystem::path& relative) const {
        return std::filesystem::exists(path_ / relative);
    }
    // Every file below the folder, as sorted relative paths: catches stray temporary files.
    std::vector<std::string> Files() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_)) {
            if (entry.is_regular_file()) {
                files.push_back(std::filesystem::relative(entry.path(), path_).generic_string());
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace gh::testing
