#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/CliRun.h"
#include "support/TempFolder.h"

namespace gh::testing {

// A game folder of the test's own. The program's output files go beside it, so the program sees
// only what a test made.
class CliGameTest : public ::testing::Test {
  public:
    using Files = std::vector<std::pair<std::string, std::string>>;

  protected:
    TempFolder outside;
    std::filesystem::path game = outside.Path() / "game";

    void SetUp() override { std::filesystem::create_directory(game); }

    Outcome Gearhoard(const std::vector<std::string>& args) {
        return RunCli(GEARHOARD_CLI, game, args, outside);
    }

    void Write(const std::string& relative, const std::string& bytes) {
        outside.Write(std::filesystem::path("game") / relative, bytes);
    }
    std::string Read(const std::string& relative) const {
        return outside.Read(std::filesystem::path("game") / relative);
    }
    // Every file of the game folder with its contents, by name.
    Files Snapshot() const {
        Files files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(game)) {
            if (entry.is_regular_file()) {
                std::string name = std::filesystem::relative(entry.path(), game).string();
                files.emplace_back(name, Read(name));
            }
        }
        std::sort(files.begin(), files.end());
        return files;
    }
};

// Whether the program's output `text` says `part` somewhere.
inline bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

}  // namespace gh::testing
