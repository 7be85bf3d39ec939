// A crash of the machine at any moment of a save that keeps the roster it replaces: at every
// point the roster is the old one, or the new one with the old one kept; no kept roster is lost
// but the oldest, and only once the new roster is in.

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "reliability/CrashStates.h"
#include "reliability/RosterGame.h"
#include "roster/RosterHistory.h"
#include "session/RosterEditor.h"
#include "support/TempFolder.h"

namespace gh {
namespace {

namespace fs = std::filesystem;
using testing::FolderState;
using testing::RosterGame;

constexpr const char* kRoster = "data/opponent.txt";
constexpr const char* kHistory = "data/history/";

// The number is padded to two digits so that name order is age order: KeptName(7) ends in
// 000007.txt and sorts before KeptName(12). This holds for i from 0 to 99.
std::string KeptName(int i) {
    return std::string(kHistory) + "opponent-20200101-0000" + (i < 10 ? "0" : "") +
           std::to_string(i) + ".txt";
}

struct KeepingPath {
    const char* name;
    int keptBefore;  // kept rosters before, the oldest KeptName(0)
    std::function<void(const GameFolder&)> run;
};

// What a crash state breaks of the promises, or "".
std::string Broken(const FolderState& before, const FolderState& after, const FolderState& state) {
    // Gives a pointer into the state's own map, good only as long as that state lives, or null
    // where the path is absent.
    const auto file = [](const FolderState& s, const std::string& path) -> const std::string* {
        const auto found = s.files.find(path);
        return found != s.files.end() ? &found->second : nullptr;
    };
    // Neither pointer is checked, so both folders must hold a roster. The test's at(kRoster) calls
    // settle that before any state is judged.
    const std::string& old = *file(before, kRoster);
    const std::string& edited = *file(after, kRoster);
    const std::string* now = file(state, kRoster);
    // Whole contents are compared, so a roster cut short or half written counts as neither.
    if (!now || (*now != old && *now != edited)) {
        return "the roster is neither the old one nor the new one";
    }
    bool oldKept = false;
    for (const auto& [path, bytes] : state.files) {
        // A crash may leave a temporary file part-written, so these count neither as kept rosters
        // nor as damage.
        if (path.rfind(kHistory, 0) != 0 || path.find(".~gh") != std::string::npos) {
            continue;
        }
        const std::string* was = file(before, path);
        // A name that was there before must still have its own bytes; a new name may only hold the
        // whole replaced roster.
        if (was ? bytes != *was : bytes != old) {
            return path + " is neither a kept roster nor the one replaced, whole";
        }
        oldKept = oldKept || (!was && bytes == old);
    }
    // The reverse is allowed: the old roster may still be in place when its kept copy already
    // exists.
    if (*now == edited && !oldKept) {
        return "the new roster is in but the one it replaced is not kept";
    }
    for (const auto& [path, bytes] : before.files) {
        // Only the oldest may be missing, and only in a state where the new roster is in.
        if (path.rfind(kHistory, 0) == 0 && !file(state, path) &&
            !(path == KeptName(0) && *now == edited)) {
            return path + " is lost";
        }
    }
    return "";
}

TEST(HistoryCrashStates, NoCrashLosesTheRosterOrAKeptOne) {
    const std::vector<KeepingPath> paths = {
        {"save keeping the first roster", 0,
         [](const GameFolder& folder) {
             RosterGame lists(folder);
             lists.Load();
             lists.roster.Install(0);
             lists.roster.Save();
         }},
        {"save keeping the 31st roster", static_cast<int>(kHistoryKept),
         [](const GameFolder& folder) {
             RosterGame lists(folder);
             lists.Load();
             lists.roster.MoveUp(1);
             lists.roster.Save();
         }},
        {"an earlier roster put back and saved", 3,
         [](const GameFolder& folder) {
             RosterEditor editor(folder.Root());
             editor.Load();
             // The stamp is the one in KeptName(1), so this path needs at least two kept rosters;
             // it writes three, 0 to 2.
             editor.PutKeptRoster("20200101-000001");
             editor.Save();
         }},
    };
    std::size_t total = 0;
    for (const KeepingPath& path : paths) {
        SCOPED_TRACE(path.name);
        testing::TempFolder temp;
        const fs::path game = temp.Path() / "game";
        temp.Write("game/data/opponent.txt", testing::RosterOf({"Falcon", "Mamba"}));
        temp.Write("game/cobra.c2c", testing::CarText("Cobra"));
        for (int i = 0; i < path.keptBefore; ++i) {
            temp.Write(fs::path("game") / KeptName(i),
                       testing::RosterOf({"Kept " + std::to_string(i)}));
        }
        // Read after the setup and before recording, so that the recorded operations start from
        // exactly this folder.
        const FolderState before = testing::ReadFolder(game);
        faults::StartRecording();
        path.run(GameFolder(game));
        faults::StopRecording();
        const FolderState after = testing::ReadFolder(game);
        // With equal rosters Broken could not tell old from new, and would ask for a kept copy
        // even before the save had begun.
        ASSERT_NE(after.files.at(kRoster), before.files.at(kRoster));

        std::size_t states = 0;
        std::size_t broken = 0;
        for (const FolderState& state : testing::CrashStates(before, game, faults::Recorded())) {
            ++states;
            const std::string why = Broken(before, after, state);
            // The count goes up only for a broken state, and only the first is reported, so one
            // fault does not flood the output.
            if (!why.empty() && broken++ == 0) {
                ADD_FAILURE() << path.name << ": a crash can leave a state where " << why;
            }
        }
        // Guards against an empty pass, where no state in the middle of the save was tried.
        EXPECT_GT(states, 1u);
        total += states;
        std::cout << "[  crash   ] " << path.name << ": " << faults::Recorded().size()
                  << " operations, " << states << " crash states, " << broken << " broken\n";
    }
    std::cout << "history crash states: " << total << " explored\n";
}

}  // namespace
}  // namespace gh
