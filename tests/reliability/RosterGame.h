#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "reliability/NestedGame.h"
#include "roster/CRoster.h"
#include "support/MemoryListView.h"
#include "support/RosterEntries.h"

namespace gh::testing {

// Everything about the lists that an operation may change: entries, rows and selections.
struct ListsState {
    std::vector<std::string> available;  // entry texts
    std::vector<std::string> installed;
    std::vector<std::string> availableRows;
    std::vector<std::string> installedRows;
    int availableSelected = -1;
    int installedSelected = -1;
    bool operator==(const ListsState&) const = default;
};

// A roster whose lists two list views mirror, on a game folder given by the caller.
struct RosterGame {
    explicit RosterGame(const GameFolder& folder, PreviewLookup lookup = {})
        : roster(folder, std::move(lookup), &availableView, &installedView) {}

    void Load() {
        roster.LoadAvailable();
        roster.LoadInstalled();
    }
    ListsState State() const;

    MemoryListView availableView;
    MemoryListView installedView;
    CRoster roster;
};

}  // namespace gh::testing
