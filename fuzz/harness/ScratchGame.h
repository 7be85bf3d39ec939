#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gh::fuzz {

// A game folder three levels below a scratch folder, so that a file written by a name that
// climbs out of the game folder still lands where it can be seen. Made empty on construction
// and removed on destruction.
class ScratchGame {
  public:
    explicit ScratchGame(const std::filesystem::path& scratch);
    ~ScratchGame();
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes a file below the game folder (native relative path), creating its folders.
    void Write(const std::filesystem::path& relative, std::string_view bytes) const;
    // Every file and folder below the scratch folder that is not the game folder or inside it.
    std::vector<std::string> Escaped() const;
    // Every regular file below the game folder, as generic relative paths.
    std::vector<std::string> Files() const;

  private:
    std::filesystem::path scratch_;
    std::filesystem::path root_;
};

// "a, b, c" for messages.
std::string JoinForMessage(const std::vector<std::string>& items);
// Bytes as a C string literal would show them, for messages about untrusted names.
std::string Printable(std::string_view bytes);

}  // namespace gh::fuzz
