#pragma once

#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "session/RosterEditor.h"
#include "support/MemoryListView.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"

namespace gh::testing {

// A game folder in a temporary folder, edited through a session whose lists two list views
// mirror, as a dialog's are (tests/ui/SelectionGame.h adds the edits of the dialog's buttons).
struct SessionGame {
    TempFolder temp;
    MemoryListView availableView;
    MemoryListView installedView;
    RosterEditor editor{temp.Path(), &availableView, &installedView};

    SessionGame(const std::vector<std::string>& installed,
                const std::vector<std::string>& packages) {
        temp.Write("data/opponent.txt", RosterOf(installed));
        for (const std::string& car : packages) {
            temp.Write(car + ".c2c", CarText(car));
        }
        editor.Load();
    }
    std::vector<std::string> Installed() const { return Cars(editor.Roster().Installed()); }
    std::vector<std::string> Available() const { return Cars(editor.Roster().Available()); }
    void ExpectViewsMirrorLists() const {
        EXPECT_EQ(availableView.Rows(), Available());
        EXPECT_EQ(installedView.Rows(), Installed());
    }
};

}  // namespace gh::testing
