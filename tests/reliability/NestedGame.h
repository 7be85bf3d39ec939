#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "fileio/GameFolder.h"
#include "support/TempFolder.h"

namespace gh::testing {

// A game folder three levels below a temporary folder, so that a file written by a name that
// climbs out of the game folder lands where Escaped() sees it.
class NestedGame {
  public:
    NestedGame();

    const std::filesystem::path& Root() const { return root_; }
    const GameFolder& Folder() const { return folder_; }
    void Write(const std::filesystem::path& relative, const std::string& bytes) const;
    std::string Read(const std::filesystem::path& relative) const;
    bool Exists(const std::filesystem::path& relative) const;
    // Every regular file below the game folder, as sorted generic relative paths.
    std::vector<std::string> Files() const;
    // Everything below the temporary folder that is not the game folder, inside it or one of the
    // two folders that hold it.
    std::vector<std::string> Escaped() const;

  private:
    TempFolder temp_;
    std::filesystem::path root_;
    GameFolder folder_;
};

// The files of a listing that a replacement left behind.
std::vector<std::string> TemporaryFiles(const std::vector<std::string>& files);

}  // namespace gh::testing
