/*
 * Sets up a throwaway game folder at up1/up2/game below a scratch folder, and afterwards tells
 * what lies in it and around it. A check fills it through Write(), runs the code under test on
 * Root(), then asks Escaped() and Files() where things ended up. The two text helpers make file
 * names fit for messages.
 */
#include "harness/ScratchGame.h"

#include <cstdio>
#include <fstream>

namespace gh::fuzz {

ScratchGame::ScratchGame(const std::filesystem::path& scratch)
    : scratch_(scratch), root_(scratch / "up1" / "up2" / "game") {
    // Leftovers of an earlier run would count as output of this one. Only up1 is cleared, so the
    // scratch folder must hold nothing else, or Escaped() lists it.
    std::filesystem::remove_all(scratch_ / "up1");
    std::filesystem::create_directories(root_);
}

ScratchGame::~ScratchGame() {
    // With an error code a failed removal does not throw, which in a destructor would end the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(scratch_ / "up1", ignored);
}

void ScratchGame::Write(const std::filesystem::path& relative, std::string_view bytes) const {
    const std::filesystem::path path = root_ / relative;
    std::filesystem::create_directories(path.parent_path());
    // The stream is a temporary, so the file is closed when this statement ends and can be read at
    // once.
    std::ofstream(path, std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::vector<std::string> ScratchGame::Escaped() const {
    std::vector<std::string> escaped;
    auto it = std::filesystem::recursive_directory_iterator(scratch_);
    for (; it != std::filesystem::recursive_directory_iterator(); ++it) {
        const std::filesystem::path& path = it->path();
        if (path == root_) {
            // Must come before the iterator moves on, or the walk would go down into the game
            // folder.
            it.disable_recursion_pending();
            continue;
        }
        if (path != scratch_ / "up1" && path != scratch_ / "up1" / "up2") {
            escaped.push_back(std::filesystem::relative(path, scratch_).generic_string());
        }
    }
    return escaped;
}

std::vector<std::string> ScratchGame::Files() const {
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root_)) {
        if (entry.is_regular_file()) {
            files.push_back(std::filesystem::relative(entry.path(), root_).generic_string());
        }
    }
    return files;
}

std::string JoinForMessage(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        text += (text.empty() ? "" : ", ") + Printable(item);
    }
    return text;
}

std::string Printable(std::string_view bytes) {
    std::string text = "\"";
    for (char c : bytes.substr(0, 200)) {
        // A plain char may be negative, and byte E9 would then print as FFFFFFE9.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7F || c == '"' || c == '\\') {
            char escape[5];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + (bytes.size() > 200 ? "\"..." : "\"");
}

}  // namespace gh::fuzz
