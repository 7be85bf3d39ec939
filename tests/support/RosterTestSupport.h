#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "fileio/InputFile.h"
#include "fixtures/OpponentText.h"
#include "roster/CRoster.h"
#include "support/MemoryListView.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"

namespace gh::testing {

// Opens like any file, but reading it at offset 0 fails: stands in for a failing disk.
inline constexpr const char* kUnreadableFile = "/proc/self/mem";

inline bool HaveUnreadableFile() {
    try {
        InputFile file(kUnreadableFile, "test");
        try {
            file.ReadByte();
        } catch (const FileError&) {
            return true;
        }
    } catch (const FileError&) {
    }
    return false;
}

// A game folder in a temporary folder with a roster whose lists two list views mirror.
struct Game {
    TempFolder temp;
    GameFolder folder{temp.Path()};
    MemoryListView availableView;
    MemoryListView installedView;
    CRoster roster{folder, {}, &availableView, &installedView};

    void WritePackage(const std::string& fileName, const std::string& car) const {
        temp.Write(fileName, CarText(car));
    }
    void WriteRoster(const std::vector<std::string>& cars) const {
        temp.Write("data/opponent.txt", RosterOf(cars));
    }
    void Load() {
        roster.LoadAvailable();
        roster.LoadInstalled();
    }
    // The lists and their views agree row for row.
    void ExpectViewsMirrorLists() const {
        EXPECT_EQ(availableView.Rows(), Cars(roster.Available()));
        EXPECT_EQ(installedView.Rows(), Cars(roster.Installed()));
    }
};

}  // namespace gh::testing
