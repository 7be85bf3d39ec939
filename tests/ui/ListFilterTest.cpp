// A list narrowed by a filter: which rows it shows, and edits on the rows shown that leave the
// list behind in the order they would leave it without a filter.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures/OpponentText.h"
#include "support/MemoryListView.h"
#include "support/RosterEntries.h"
#include "support/TempFolder.h"
#include "ui/CarNameSearch.h"
#include "ui/ListFilter.h"
#include "ui/SelectionEdits.h"

namespace gh {
namespace {

using Strings = std::vector<std::string>;
using testing::MemoryListView;

TEST(ListFilter, MatchesTheCarNameTheDriverOrASummaryValueBlindToLetterCaseAsFindIs) {
    COpponent entry;
    entry.m_strCar = "Falcon GT";
    entry.m_strSummary = SharedText(std::string_view(
        "Driver: J\xF6rg M\xFCller\r\nCar: Falcon GT\r\nStrength: 3\r\nCost: 25000\r\n"
        "Network Availability: Y\r\nV8 engine\r\nDescription: Quick in the bends\r\n"));
    const struct {
        const char* text;  // windows-1252
        bool matches;
    } cases[] = {
        {"falcon", true},
        {"n g", true},        // across the name's space
        {"M\xDCLLER", true},  // the driver, accented capitals folded
        {"v8", true},         // a value line of its own
        {"BENDS", true},      // the description
        {"25000", true},      // a value after its label
        {"driver", false},    // a label is no text of the car's
        {"network", false},   //
        {"Y\r", false},       // no match runs across a line's end
        {"bends\r\nDescription", false},
        {"Lotus", false},
    };
    // The folded copy a prepared filter looks through finds the same.
    const std::string copy = FilterText(entry);
    for (const auto& c : cases) {
        const std::string folded = FoldCarName(c.text);
        EXPECT_EQ(FilterMatches(entry, folded), c.matches) << c.text;
        EXPECT_EQ(folded.find_first_of("\r\n") == std::string::npos &&
                      copy.find(folded) != std::string::npos,
                  c.matches)
            << c.text;
    }
}

// An entry whose only letters are its car's name, so that a text matches the rows it names.
fixtures::OpponentEntry PlainEntry(const std::string& car) {
    return {{"1", "1", car, "3", "1", "0", "IMG.PIX", "-", "-", "-", "-"}, {}};
}

// A game folder whose lists reach their views through a filter each, as the dialog's do.
struct FilteredGame {
    testing::TempFolder temp;
    MemoryListView availableView;
    MemoryListView installedView;
    ListFilter available{availableView};
    ListFilter installed{installedView};
    RosterEditor editor{temp.Path(), &available, &installed};
    SelectionEdits edits{editor, available, installed};

    FilteredGame(const Strings& roster, const Strings& packages) {
        std::vector<fixtures::OpponentEntry> entries;
        for (const std::string& car : roster) {
            entries.push_back(PlainEntry(car));
        }
        temp.Write("data/opponent.txt", fixtures::RosterText(entries));
        for (const std::string& car : packages) {
            temp.Write(car + ".c2c", fixtures::EntryText(PlainEntry(car)));
        }
        available.Watch(editor.Roster().Available());
        installed.Watch(editor.Roster().Installed());
        editor.Load();
    }
    Strings Installed() const { return testing::Cars(editor.Roster().Installed()); }
    Strings Available() const { return testing::Cars(editor.Roster().Available()); }
    // The shown rows' cars, from the list behind.
    static Strings ShownOf(const ListFilter& filter, const OpponentList& list) {
        Strings cars;
        for (const std::size_t row : filter.Rows()) {
            cars.push_back(list[row]->m_strCar);
        }
        return cars;
    }
    // The views hold exactly the rows shown, in the list's order.
    void ExpectViewsShowTheRowsShown() const {
        EXPECT_EQ(availableView.Rows(), ShownOf(available, editor.Roster().Available()));
        EXPECT_EQ(installedView.Rows(), ShownOf(installed, editor.Roster().Installed()));
    }
    // Selects shown places (rows of the view) of the installed list.
    void SelectShown(const std::vector<int>& places) {
        installedView.SelectRows(places, places.empty() ? -1 : places.back());
    }
};

TEST(ListFilter, ShowsTheRowsThatHoldTheTextAsItNarrowsWidensAndClears) {
    FilteredGame game({"Falcon", "Viper", "Mamba", "Vulture", "Valkyrie"}, {});
    const struct {
        const char* text;
        Strings shown;
    } steps[] = {
        {"v", {"Viper", "Vulture", "Valkyrie"}},
        {"VU", {"Vulture"}},
        {"vul", {"Vulture"}},
        {"lk", {"Valkyrie"}},  // not a longer text: every row looked at again
        {"a", {"Falcon", "Mamba", "Valkyrie"}},
        {"zz", {}},
        {"", {"Falcon", "Viper", "Mamba", "Vulture", "Valkyrie"}},
    };
    for (const auto& step : steps) {
        game.installed.SetText(step.text);
        EXPECT_EQ(game.installedView.Rows(), step.shown) << step.text;
        game.ExpectViewsShowTheRowsShown();
    }
}

TEST(ListFilter, EditsOnTheRowsShownLeaveTheRosterAsTheSameEditsWithoutAFilter) {
    const Strings roster{"Falcon", "Viper", "Mamba", "Vulture", "Valkyrie"};
    const Strings packages{"Alpha", "Vector", "Venom"};  // in file name order
    struct Case {
        const char* name;
        const char* availableText;
        const char* installedText;
        std::vector<int> availablePlaces;  // selected in the views
        std::vector<int> installedPlaces;
        std::function<void(SelectionEdits&)> edit;
        Strings installed;  // as the same edit on the same rows makes it without a filter
        Strings available;
    };
    const auto install = [](SelectionEdits& e) { e.Install(); };
    const auto remove = [](SelectionEdits& e) { e.Uninstall(); };
    const auto removeAndUndo = [](SelectionEdits& e) {
        e.Uninstall();
        e.Undo();
    };
    const auto installUndoRedo = [](SelectionEdits& e) {
        e.Install();
        e.Undo();
        e.Redo();
    };
    for (const Case& c : std::vector<Case>{
             {"install the cars shown and selected",
              "ve",
              "",
              {0, 1},  // Vector, Venom
              {},
              install,
              {"Falcon", "Viper", "Mamba", "Vulture", "Valkyrie", "Vector", "Venom"},
              packages},
             {"remove the rows shown and selected; each exported",
              "",
              "v",
              {},
              {0, 2},  // Viper, Valkyrie
              remove,
              {"Falcon", "Mamba", "Vulture"},
              {"Alpha", "Vector", "Venom", "Viper", "Valkyrie"}},
             {"a removal taken back puts the rows back at their places",
              "",
              "v",
              {},
              {1},  // Vulture
              removeAndUndo,
              roster,
              {"Alpha", "Vector", "Venom", "Vulture"}},
             {"an install undone and made again",
              "al",
              "v",
              {0},  // Alpha
              {},
              installUndoRedo,
              {"Falcon", "Viper", "Mamba", "Vulture", "Valkyrie", "Alpha"},
              packages},
         }) {
        FilteredGame game(roster, packages);
        game.available.SetText(c.availableText);
        game.installed.SetText(c.installedText);
        game.availableView.SelectRows(c.availablePlaces, -1);
        game.SelectShown(c.installedPlaces);
        c.edit(game.edits);
        EXPECT_EQ(game.Installed(), c.installed) << c.name;
        EXPECT_EQ(game.Available(), c.available) << c.name;
        game.ExpectViewsShowTheRowsShown();
    }
}

TEST(ListFilter, AMovePassesTheHiddenRowsNextToItAsOneStepThatUndoAndRedoTakeWhole) {
    // Shown with "a": Alpha, Apex, Aster; Viper, Ibis and Kite hidden.
    const Strings roster{"Alpha", "Viper", "Ibis", "Apex", "Kite", "Aster"};
    struct Case {
        const char* name;
        std::vector<int> places;
        bool up;
        Strings moved;
        std::vector<int> selectedAfter;  // places
    };
    for (const Case& c : std::vector<Case>{
             {"up: just above the shown row above",
              {2},
              true,
              {"Alpha", "Viper", "Ibis", "Aster", "Apex", "Kite"},
              {1}},
             {"down: just below the shown row below",
              {0},
              false,
              {"Viper", "Ibis", "Apex", "Alpha", "Kite", "Aster"},
              {1}},
             {"two rows up together, in their order",
              {1, 2},
              true,
              {"Apex", "Aster", "Alpha", "Viper", "Ibis", "Kite"},
              {0, 1}},
             {"two rows down together",
              {0, 1},
              false,
              {"Viper", "Ibis", "Kite", "Aster", "Alpha", "Apex"},
              {1, 2}},
             {"up from the first row shown: nothing moves", {0}, true, roster, {0}},
             {"down from the last row shown", {2}, false, roster, {2}},
         }) {
        FilteredGame game(roster, {});
        game.installed.SetText("a");
        ASSERT_EQ(game.installedView.Rows(), (Strings{"Alpha", "Apex", "Aster"}));
        game.SelectShown(c.places);
        if (c.up) {
            game.edits.MoveUp(game.installed.ShownRows());
        } else {
            game.edits.MoveDown(game.installed.ShownRows());
        }
        EXPECT_EQ(game.Installed(), c.moved) << c.name;
        EXPECT_EQ(game.installedView.SelectedRows(), c.selectedAfter) << c.name;
        game.ExpectViewsShowTheRowsShown();
        if (c.moved == roster) {
            EXPECT_FALSE(game.editor.CanUndo()) << c.name;
            continue;
        }
        game.edits.Undo();
        EXPECT_EQ(game.Installed(), roster) << c.name;
        EXPECT_FALSE(game.editor.CanUndo()) << c.name << ": one step";
        game.edits.Redo();
        EXPECT_EQ(game.Installed(), c.moved) << c.name;
        game.ExpectViewsShowTheRowsShown();
    }
}

TEST(ListFilter, ARowAnEditBringsInIsShownUntilTheTextChangesThoughItDoesNotMatch) {
    FilteredGame game({"Viper", "Falcon"}, {"Alpha", "Venom"});
    game.installed.SetText("v");
    game.available.SetText("v");
    // Alpha installed: appended, shown and selected in a list narrowed to "v".
    game.availableView.Rows();
    game.available.SetText("");
    game.availableView.SelectRows({0}, 0);
    game.edits.Install();
    EXPECT_EQ(game.installedView.Rows(), (Strings{"Viper", "Alpha"}));
    EXPECT_EQ(game.installedView.SelectedRows(), (std::vector<int>{1}));
    // Falcon removed under another text: exported into the available list filtered by "v".
    game.available.SetText("v");
    game.installed.SetText("falc");
    game.SelectShown({0});
    game.edits.Uninstall();
    EXPECT_EQ(game.availableView.Rows(), (Strings{"Venom", "Falcon"}));
    game.ExpectViewsShowTheRowsShown();
    // Taken back: Falcon returns to its row, shown although "falc" was typed before it left.
    game.installed.SetText("vip");
    game.edits.Undo();
    EXPECT_EQ(game.Installed(), (Strings{"Viper", "Falcon", "Alpha"}));
    EXPECT_EQ(game.installedView.Rows(), (Strings{"Viper", "Falcon"}));
    // A longer text looks at the shown rows again: what did not match goes.
    game.installed.SetText("vipe");
    game.available.SetText("ve");
    EXPECT_EQ(game.installedView.Rows(), (Strings{"Viper"}));
    EXPECT_EQ(game.availableView.Rows(), (Strings{"Venom"}));
    game.ExpectViewsShowTheRowsShown();
}

TEST(ListFilter, ADroppedPackageIsLookedForByItsOwnText) {
    FilteredGame game({"Falcon"}, {"Alpha", "Vector", "Venom"});
    game.available.SetText("v");
    game.temp.Write("downloads/Zeta.c2c", fixtures::EntryText(PlainEntry("Zeta")));
    game.editor.AddCars({game.temp.Path() / "downloads" / "Zeta.c2c"}, {});
    EXPECT_EQ(game.availableView.Rows(), (Strings{"Vector", "Venom", "Zeta"}));
    game.available.SetText("ve");
    EXPECT_EQ(game.availableView.Rows(), (Strings{"Vector", "Venom"}));
    game.available.SetText("zeta");
    EXPECT_EQ(game.availableView.Rows(), (Strings{"Zeta"}));
    game.ExpectViewsShowTheRowsShown();
}

}  // namespace
}  // namespace gh
