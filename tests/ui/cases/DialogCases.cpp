/*
 * Holds the dialog cases, writes the game folder they start from and plays one case through a
 * driver. Small builders make the steps, and After makes the expectation, which the functions
 * below it narrow further. WriteCaseGame has to fill the folder before the dialog opens on it.
 * RunCase then carries out the steps in order, stops at the first that cannot be done, and
 * otherwise compares what the driver reads back with the expectation. Row numbers in the table
 * follow from the files and rosters WriteCaseGame writes, so the two have to change together. Car
 * names are windows-1252 in those files and UTF-8 in the table.
 */
#include "ui/cases/DialogCases.h"

#include <fstream>
#include <sstream>

#include "fixtures/CarArtwork.h"
#include "fixtures/OpponentText.h"
#include "fixtures/ZipBuilder.h"
#include "previews/CPreviewTable.h"
#include "ui/ResourceIds.h"

namespace gh::cases {
namespace {

constexpr int kAvailable = res::kAvailableList;
constexpr int kInstalled = res::kInstalledList;

// This and the builders below fill Step by position: what, control, row, key, text. A field put in
// the middle of Step would shift the values here.
Step Click(int list, int row) {
    return {Do::Click, list, row};
}
Step ShiftClick(int list, int row) {
    return {Do::ShiftClick, list, row};
}
Step CtrlClick(int list, int row) {
    return {Do::CtrlClick, list, row};
}
Step DoubleClick(int list, int row) {
    return {Do::DoubleClick, list, row};
}
// The row keeps its default of -1, which Describe reads as "no row" and leaves out.
Step Press(int button) {
    return {Do::Press, button};
}
// The -1 holds the place of the row, so that the key lands in its own field. The flags go in the
// order shift, ctrl, alt: Alt+Down is written with false, false, true.
Step KeyIn(int control, Key key, bool shift = false, bool ctrl = false, bool alt = false) {
    return {Do::Key, control, -1, KeyPress{key, shift, ctrl, alt}};
}
Step Ctrl(int control, Key key) {
    return KeyIn(control, key, false, true);
}
// Step keeps the pointer and copies no characters, so the text has to outlive the table. The
// string literals in the cases do; the c_str() of a temporary string would not.
Step Type(int list, const char* text) {
    return {Do::Type, list, -1, {}, text};
}
// Gives text to a find box that is already open, so the cases send Ctrl+F in the step before it.
Step Find(const char* text) {
    return {Do::FindText, res::kFindBox, -1, {}, text};
}
// The list says only where the file is let go. The case that drops kestrel.zip on the installed
// list still expects its car in the available one.
Step Drop(int list, const char* file) {
    return {Do::Drop, list, -1, {}, file};
}
Step ChooseEarlier(int row) {
    return {Do::ChooseEarlier, res::kEarlierRostersList, row};
}
Step ShowPictures() {
    return {Do::ShowPictures, res::kShowPicturesCommand};
}
Step Reopen() {
    return {Do::Reopen, res::kCancelButton};
}
// Control 0 stands for no control at all: RunCase copies the file itself and does not hand this
// step to the driver.
Step PutFile(const char* file) {
    return {Do::PutFile, 0, -1, {}, file};
}
Step RemoveDuplicates() {
    return {Do::RemoveDuplicates, res::kRemoveDuplicatesCommand};
}
// The control is the button that keeps the current roster, while the name travels in the text
// field. ChooseNamed can then put the roster back by its row.
Step KeepNamed(const char* name) {
    return {Do::KeepNamed, res::kKeepCurrentButton, -1, {}, name};
}
Step ChooseNamed(int row) {
    return {Do::ChooseNamed, res::kNamedRostersList, row};
}
// Takes the id of the list, not of its filter box. The box has to be open, which is why Ctrl+L
// comes first in the cases that use it.
Step Filter(int list, const char* text) {
    return {Do::FilterText, list, -1, {}, text};
}

// Fields not set here keep the defaults of Expect, and two of those are still checked: the find
// box must be closed and no box may have told anything. The available rows, the pictures, the
// files and the focus go unchecked until a function below asks for them.
Expect After(std::vector<std::string> installed, std::vector<int> availableSelected,
             std::vector<int> installedSelected) {
    Expect expect;
    expect.installed = std::move(installed);
    expect.availableSelected = std::move(availableSelected);
    expect.installedSelected = std::move(installedSelected);
    return expect;
}

// RunCase takes an empty list as "not checked", so this cannot ask for an available list without
// rows.
Expect WithAvailable(Expect expect, std::vector<std::string> available) {
    expect.available = std::move(available);
    return expect;
}

// Replaces the demand that no box shows with texts that must turn up in what the boxes said.
Expect Telling(Expect expect, std::vector<std::string> told) {
    expect.told = std::move(told);
    return expect;
}

Expect WithPictures(Expect expect, std::vector<std::string> pictures) {
    expect.pictures = std::move(pictures);
    return expect;
}
// Turns the flag into 1 or 0, as the field has a third value: its default of -1 leaves the preview
// frames unchecked.
Expect WithPicturesShown(Expect expect, bool shown) {
    expect.picturesShown = shown ? 1 : 0;
    return expect;
}

// Both lists hold paths relative to the game folder. A move needs an entry in each, the new place
// in `there` and the old one in `gone`, or a plain copy would pass for it.
Expect WithFiles(Expect expect, std::vector<std::string> there, std::vector<std::string> gone) {
    expect.filesThere = std::move(there);
    expect.filesGone = std::move(gone);
    return expect;
}

// Needed by a case that ends with the find box open, as RunCase fails a box left open without it.
// The focused row is compared only when given as 0 or more.
Expect FindOpen(Expect expect, int availableFocus = -1) {
    expect.findOpen = true;
    expect.availableFocus = availableFocus;
    return expect;
}

// The installed list at the start, which WriteCaseGame also writes to opponent.txt. It fills rows
// 0 to 3, so the first car a case installs is expected at row 4; adding a car here would shift
// those numbers.
const std::vector<std::string> kRoster{"Falcon", "Gecko", "Hornet", "Ibis"};

// Works on a copy, so kRoster stays as it is for the other cases. RosterWith({"Badger"}) gives
// five names with Badger at row 4, as installed cars are expected at the end.
std::vector<std::string> RosterWith(const std::vector<std::string>& more) {
    std::vector<std::string> cars = kRoster;
    cars.insert(cars.end(), more.begin(), more.end());
    return cars;
}

// Makes the parent folders first, as opening a stream does not create them. Binary mode keeps the
// bytes as given; in text mode Windows would put a second "\r" into each "\r\n".
void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Takes the short names from the first three bytes of the car: Kestrel gives "DKes" and "Kes", and
// the latter is the base name the picture check looks up. Cutting by bytes is right here because
// windows-1252 has one byte for each character, so "\xC9lan" gives "\xC9la".
std::string EntryOf(const std::string& car) {
    return fixtures::EntryText(
        fixtures::SampleEntry(car, "D" + car.substr(0, 3), car.substr(0, 3)));
}

// Serves both names and row numbers in the failure messages: rows 1 and 2 give "{1, 2}", and no
// items give "{}", so an empty selection can still be read.
template <class T>
std::string Listed(const std::vector<T>& items) {
    std::ostringstream text;
    text << "{";
    for (std::size_t i = 0; i < items.size(); ++i) {
        text << (i ? ", " : "") << items[i];
    }
    text << "}";
    return text.str();
}

}  // namespace

// The installed cars Falcon, Gecko, Hornet and Ibis get no package on purpose. Removing one then
// has to export it, which the cases see as a new available row from 7 on.
void WriteCaseGame(const std::filesystem::path& folder) {
    // File names sort the available list; "\xC9lan" and "\xDErym" are the game's windows-1252
    // "Élan" and "Þrym".
    const std::vector<std::pair<const char*, const char*>> packages{
        {"arrow.c2c", "Arrow"},   {"badger.c2c", "Badger"}, {"bison.c2c", "Bison"},
        {"comet.c2c", "Comet"},   {"elan.c2c", "\xC9lan"},  {"ember.c2c", "Ember"},
        {"thrym.c2c", "\xDErym"},
    };
    // Writes the seven packages that become available rows 0 to 6. A new package sorted among them
    // would move the rows the cases click.
    for (const auto& [file, car] : packages) {
        WriteFile(folder / file, EntryOf(car));
    }
    std::vector<std::string> roster;
    for (const std::string& car : kRoster) {
        roster.push_back(EntryOf(car));
    }
    WriteFile(folder / "data" / "opponent.txt", fixtures::RosterText(roster));
    // Builds a whole roster from names, in the order given, for the two earlier rosters.
    const auto rosterOf = [](const std::vector<std::string>& cars) {
        std::vector<std::string> entries;
        for (const std::string& car : cars) {
            entries.push_back(EntryOf(car));
        }
        return fixtures::RosterText(entries);
    };
    // The cases choose this roster as row 0 of the earlier ones and the Gecko roster as row 1. It
    // has other cars in another order than kRoster, so putting it in place cannot be mistaken for
    // leaving the list alone.
    WriteFile(folder / "data" / "history" / "opponent-20261201-120000.txt",
              rosterOf({"Ibis", "Arrow", "Falcon"}));
    WriteFile(folder / "data" / "history" / "opponent-20261101-080000.txt", rosterOf({"Gecko"}));
    WriteFile(folder / "downloads" / "dart.c2c", EntryOf("Dart"));
    // Gives the refusal something to refuse: the text has the package extension but holds no
    // entry.
    WriteFile(folder / "downloads" / "broken.c2c", "This holds no car at all.\r\n");
    // The same entry as arrow.c2c, under a name that sorts before it, as "-" comes before "." in
    // byte order. So when duplicates are removed, the twin stays and arrow.c2c is the one moved.
    WriteFile(folder / "downloads" / "arrow-twin.c2c", EntryOf("Arrow"));
    // One flat colour is enough, as the case asks only whether the previews can load the picture,
    // not what it looks like.
    fixtures::Picture picture(fixtures::kPictureWidth, fixtures::kPictureHeight, {200, 40, 40});
    // Both files lie in a folder inside the zip, so the drop has to find the package and the
    // picture archive below the top level.
    WriteFile(folder / "downloads" / "kestrel.zip",
              fixtures::BuildZip(
                  {{"Kestrel/kestrel.c2c", EntryOf("Kestrel")},
                   {"Kestrel/KESCI.TWT", fixtures::BuildCarImageArchive("Kes", picture)}}));
}

// The two number lists after the installed names are the selected rows, available first, then
// installed. Take "Ctrl+Z takes a batch back": Falcon and Gecko go from rows 0 and 1 and are
// exported as available rows 7 and 8; undo brings them back to 0 and 1, while the exported
// packages stay, so 7 and 8 remain selected.
const std::vector<DialogCase>& DialogCases() {
    // Under a filter, row numbers count only the rows shown. In the "<" case the double-clicks add
    // Badger, Comet and Bison at rows 4, 5 and 6, and "b" then shows Ibis, Badger and Bison as
    // rows 0, 1 and 2. Removing 0 and 2 takes Ibis and Bison. Bison has its package, so only Ibis
    // is exported, as available row 7. The "Up" case moves Bison from shown row 2 to just above
    // Badger, which is row 4 once Escape shows the full list.
    static const std::vector<DialogCase> cases{
        {"a click and \">\" install one car, as always",
         {Click(kAvailable, 1), Press(res::kInstallButton)},
         After(RosterWith({"Badger"}), {1}, {4})},
        {"Shift+click selects a range and \">\" installs it in list order",
         {Click(kAvailable, 1), ShiftClick(kAvailable, 3), Press(res::kInstallButton)},
         After(RosterWith({"Badger", "Bison", "Comet"}), {1, 2, 3}, {4, 5, 6})},
        {"Ctrl+click adds a row and takes it away again",
         {Click(kAvailable, 0), CtrlClick(kAvailable, 2), CtrlClick(kAvailable, 4),
          CtrlClick(kAvailable, 2), Press(res::kInstallButton)},
         After(RosterWith({"Arrow", "\xC3\x89lan"}), {0, 4}, {4, 5})},
        {"Ctrl+A selects the whole list",
         {Click(kAvailable, 0), Ctrl(kAvailable, Key::A), Press(res::kInstallButton)},
         After(RosterWith(
                   {"Arrow", "Badger", "Bison", "Comet", "\xC3\x89lan", "Ember", "\xC3\x9Erym"}),
               {0, 1, 2, 3, 4, 5, 6}, {4, 5, 6, 7, 8, 9, 10})},
        {"a double-click installs the row it hits",
         {Click(kAvailable, 0), ShiftClick(kAvailable, 2), DoubleClick(kAvailable, 5)},
         After(RosterWith({"Ember"}), {5}, {4})},
        {"\"<\" removes every selected opponent, exporting each",
         {Click(kInstalled, 0), CtrlClick(kInstalled, 2), Press(res::kUninstallButton)},
         WithAvailable(After({"Gecko", "Ibis"}, {7, 8}, {}),
                       {"Arrow", "Badger", "Bison", "Comet", "\xC3\x89lan", "Ember", "\xC3\x9Erym",
                        "Falcon", "Hornet"})},
        {"Delete in the installed list removes, as \"<\"",
         {Click(kInstalled, 3), KeyIn(kInstalled, Key::Delete)},
         After({"Falcon", "Gecko", "Hornet"}, {7}, {})},
        {"\"Up\" moves the selected rows one step together",
         {Click(kInstalled, 1), ShiftClick(kInstalled, 2), Press(res::kUpButton)},
         After({"Gecko", "Hornet", "Falcon", "Ibis"}, {}, {0, 1})},
        {"\"Up\" does nothing when the first selected row is at the top",
         {Click(kInstalled, 0), CtrlClick(kInstalled, 2), Press(res::kUpButton)},
         After(kRoster, {}, {0, 2})},
        {"\"Down\" does nothing when the last selected row is at the end",
         {Click(kInstalled, 1), CtrlClick(kInstalled, 3), Press(res::kDownButton)},
         After(kRoster, {}, {1, 3})},
        {"Alt+Down moves, as \"Down\"",
         {Click(kInstalled, 1), KeyIn(kInstalled, Key::Down, false, false, true)},
         After({"Falcon", "Hornet", "Gecko", "Ibis"}, {}, {2})},
        {"Ctrl+Z takes a batch back as one step and puts the opponents back at their rows",
         {Click(kInstalled, 0), ShiftClick(kInstalled, 1), Press(res::kUninstallButton),
          Ctrl(kInstalled, Key::Z)},
         After(kRoster, {7, 8}, {0, 1})},
        {"Ctrl+Y and Ctrl+Shift+Z make it again",
         {Click(kInstalled, 0), ShiftClick(kInstalled, 1), Press(res::kUninstallButton),
          Ctrl(kInstalled, Key::Z), Ctrl(kInstalled, Key::Y), Ctrl(kInstalled, Key::Z),
          KeyIn(kInstalled, Key::Z, true, true)},
         After({"Hornet", "Ibis"}, {7, 8}, {})},
        {"typing jumps to the car whose name starts with the letters",
         {Click(kAvailable, 0), Type(kAvailable, "bi")},
         After(kRoster, {2}, {})},
        {"typing is blind to letter case in the game's code page",
         {Click(kAvailable, 0), Type(kAvailable, "\xC3\xA9")},
         After(kRoster, {4}, {})},
        {"typing is blind to letter case up to the code page's last capital: \"\xC3\xBE\" finds "
         "\"\xC3\x9Erym\"",
         {Click(kAvailable, 0), Type(kAvailable, "\xC3\xBEr")},
         After(kRoster, {6}, {})},
        {"a character no car's name can hold types nothing: the letters around it find the car",
         {Click(kAvailable, 0), Type(kAvailable, "b\xCE\xA9i")},
         After(kRoster, {2}, {})},
        {"a soft hyphen is typed as any character the names can hold, so \"b-i\" finds no car",
         {Click(kAvailable, 0), Type(kAvailable, "b\xC2\xADi")},
         After(kRoster, {1}, {})},
        {"F1 opens About wherever the focus is",
         {Click(kInstalled, 1), KeyIn(kInstalled, Key::F1)},
         Telling(After(kRoster, {}, {1}), {"About Gearhoard"})},
        {"Ctrl+F selects every row whose name holds the text",
         {Click(kAvailable, 0), Ctrl(kAvailable, Key::F), Find("ER")},
         FindOpen(After(kRoster, {1, 5}, {}))},
        {"the find box is blind to letter case up to the code page's last capital",
         {Click(kAvailable, 0), Ctrl(kAvailable, Key::F), Find("\xC3\xBE")},
         FindOpen(After(kRoster, {6}, {}))},
        {"F3 and Shift+F3 move the focus between the matches",
         {Click(kAvailable, 0), Ctrl(kAvailable, Key::F), Find("b"), KeyIn(res::kFindBox, Key::F3),
          KeyIn(res::kFindBox, Key::F3), KeyIn(res::kFindBox, Key::F3, true)},
         FindOpen(After(kRoster, {1, 2, 5}, {}), 2)},
        {"Escape closes the find box, the dialog stays, and \">\" installs every match",
         {Click(kAvailable, 0), Ctrl(kAvailable, Key::F), Find("er"),
          KeyIn(res::kFindBox, Key::Escape), Press(res::kInstallButton)},
         After(RosterWith({"Badger", "Ember"}), {1, 5}, {4, 5})},
        {"drop a package on the available list: a new row appears at its sorted place, the "
         "selected row stays selected, installed list and undo unchanged",
         {Click(kAvailable, 4), Drop(kAvailable, "downloads/dart.c2c"), Ctrl(kInstalled, Key::Z)},
         WithAvailable(After(kRoster, {5}, {}), {"Arrow", "Badger", "Bison", "Comet", "Dart",
                                                 "\xC3\x89lan", "Ember", "\xC3\x9Erym"})},
        {"drop a car zip: its car joins the list, its artwork goes where the previews find it, "
         "no box",
         {Click(kAvailable, 4), Drop(kInstalled, "downloads/kestrel.zip")},
         WithPictures(WithAvailable(After(kRoster, {4}, {}),
                                    {"Arrow", "Badger", "Bison", "Comet", "\xC3\x89lan", "Ember",
                                     "Kestrel", "\xC3\x9Erym"}),
                      {"Kes"})},
        {"drop a broken package: refused, told, no row",
         {Click(kAvailable, 1), Drop(kInstalled, "downloads/broken.c2c")},
         Telling(WithAvailable(After(kRoster, {1}, {}), {"Arrow", "Badger", "Bison", "Comet",
                                                         "\xC3\x89lan", "Ember", "\xC3\x9Erym"}),
                 {"refused", "broken.c2c"})},
        {"Earlier rosters\xE2\x80\xA6: the one chosen becomes the installed list, its rows "
         "selected",
         {Click(kInstalled, 1), ChooseEarlier(0)},
         After({"Ibis", "Arrow", "Falcon"}, {}, {0, 1, 2})},
        {"Earlier rosters\xE2\x80\xA6: Ctrl+Z brings the previous rows back",
         {ChooseEarlier(1), Ctrl(kInstalled, Key::Z)},
         After(kRoster, {}, {0, 1, 2, 3})},
        {"Named rosters\xE2\x80\xA6: the installed cars kept under a name come back in place of "
         "a later edit, their rows selected",
         {KeepNamed("Club soir\xC3\xA9"
                    "e"),
          Click(kInstalled, 1), Press(res::kUpButton), ChooseNamed(0)},
         After(kRoster, {}, {0, 1, 2, 3})},
        {"Named rosters\xE2\x80\xA6: Ctrl+Z takes the named roster back",
         {Click(kInstalled, 1), Press(res::kUpButton), KeepNamed("Club"), Click(kInstalled, 0),
          Press(res::kDownButton), ChooseNamed(0), Ctrl(kInstalled, Key::Z)},
         After({"Falcon", "Gecko", "Hornet", "Ibis"}, {}, {0, 1, 2, 3})},
        {"\"Show pictures\" is kept: the dialog opened again shows them",
         {ShowPictures(), Reopen()},
         WithPicturesShown(After(kRoster, {}, {}), true)},
        {"Remove exact duplicates\xE2\x80\xA6: the copy moves to data\\removed and leaves the "
         "available list, the first in file name order stays selected, the roster and undo as "
         "they were",
         {PutFile("downloads/arrow-twin.c2c"), Reopen(), Click(kAvailable, 1), RemoveDuplicates(),
          Ctrl(kInstalled, Key::Z)},
         WithFiles(WithAvailable(After(kRoster, {0}, {}), {"Arrow", "Badger", "Bison", "Comet",
                                                           "\xC3\x89lan", "Ember", "\xC3\x9Erym"}),
                   {"arrow-twin.c2c", "data/removed/arrow.c2c"}, {"arrow.c2c"})},
        // The filter. Every entry's summary holds the same words but its car's name, so the
        // letters b, k, l, m and accented ones pick cars by name.
        {"a filter (Ctrl+L) shows the rows whose text holds it, blind to letter case; \">\" "
         "installs the rows shown and selected",
         {Ctrl(kAvailable, Key::L), Filter(kAvailable, "B"), Click(kAvailable, 1),
          ShiftClick(kAvailable, 2), Press(res::kInstallButton)},
         WithAvailable(After(RosterWith({"Bison", "Ember"}), {1, 2}, {4, 5}),
                       {"Badger", "Bison", "Ember"})},
        {"Escape in the filter box clears it: every row shows again, the selection kept, the "
         "dialog stays",
         {Ctrl(kAvailable, Key::L), Filter(kAvailable, "\xC3\x89"), Click(kAvailable, 0),
          KeyIn(res::kAvailableFilterBox, Key::Escape)},
         WithAvailable(After(kRoster, {4}, {}), {"Arrow", "Badger", "Bison", "Comet", "\xC3\x89lan",
                                                 "Ember", "\xC3\x9Erym"})},
        {"\"<\" under a filter removes the rows shown and selected, exporting the one no package "
         "holds",
         {DoubleClick(kAvailable, 1), DoubleClick(kAvailable, 3), DoubleClick(kAvailable, 2),
          Ctrl(kInstalled, Key::L), Filter(kInstalled, "b"), Click(kInstalled, 0),
          CtrlClick(kInstalled, 2), Press(res::kUninstallButton), KeyIn(kInstalled, Key::Escape)},
         WithAvailable(
             After({"Falcon", "Gecko", "Hornet", "Badger", "Comet"}, {7}, {}),
             {"Arrow", "Badger", "Bison", "Comet", "\xC3\x89lan", "Ember", "\xC3\x9Erym", "Ibis"})},
        {"\"Up\" under a filter puts the row just above the shown row above it, past the hidden "
         "rows",
         {DoubleClick(kAvailable, 1), DoubleClick(kAvailable, 3), DoubleClick(kAvailable, 2),
          Ctrl(kInstalled, Key::L), Filter(kInstalled, "b"), Click(kInstalled, 2),
          Press(res::kUpButton), KeyIn(kInstalled, Key::Escape)},
         After(RosterWith({"Bison", "Badger", "Comet"}), {2}, {4})},
        {"Ctrl+Z under a filter takes the move back whole",
         {DoubleClick(kAvailable, 1), DoubleClick(kAvailable, 3), DoubleClick(kAvailable, 2),
          Ctrl(kInstalled, Key::L), Filter(kInstalled, "b"), Click(kInstalled, 2),
          KeyIn(kInstalled, Key::Up, false, false, true), Ctrl(kInstalled, Key::Z),
          KeyIn(kInstalled, Key::Escape)},
         After(RosterWith({"Badger", "Comet", "Bison"}), {2}, {6})},
    };
    return cases;
}

std::string Describe(const Step& step) {
    // Indexed by the value of Do, so the names have to stand in the order of the enum, one for
    // each value. A new action needs its name at the same place: a missing one makes later actions
    // read the wrong name or run past the end.
    static const char* const kNames[] = {
        "Click",   "ShiftClick",       "CtrlClick", "DoubleClick",   "Press",        "Key",
        "Type",    "FindText",         "Drop",      "ChooseEarlier", "ShowPictures", "Reopen",
        "PutFile", "RemoveDuplicates", "KeepNamed", "ChooseNamed",   "FilterText"};
    std::ostringstream text;
    text << kNames[static_cast<int>(step.what)] << " " << step.control;
    // Row 0 is a real row, so the test is for -1, the value of steps without one.
    if (step.row >= 0) {
        text << " row " << step.row;
    }
    // The key appears as the number of its enum value, followed by the modifiers held: Ctrl+Z ends
    // in " ctrl".
    if (step.what == Do::Key) {
        text << " key " << static_cast<int>(step.key.key) << (step.key.shift ? " shift" : "")
             << (step.key.ctrl ? " ctrl" : "") << (step.key.alt ? " alt" : "");
    }
    // Steps without text hold "", not a null pointer, so looking at the first character is enough
    // to leave the quotes out.
    if (*step.text != '\0') {
        text << " \"" << step.text << "\"";
    }
    return text.str();
}

std::string RunCase(const DialogCase& dialogCase, IDialogDriver& driver,
                    const std::filesystem::path& folder) {
    // A step that fails ends the case at once without any checks, as the state after it would say
    // nothing about the expectation.
    for (const Step& step : dialogCase.steps) {
        if (step.what == Do::PutFile) {
            // The text is UTF-8, and u8path reads it so on each platform. A path made from the
            // plain char pointer would go by the narrow encoding of the system, which on Windows
            // need not be UTF-8.
            const std::filesystem::path from = folder / std::filesystem::u8path(step.text);
            std::error_code error;
            // Drops the folders of the source: "downloads/arrow-twin.c2c" lands as
            // "arrow-twin.c2c" beside the packages. Without copy options an existing target counts
            // as an error, so putting the same file twice fails the step. The error code keeps
            // that a message instead of an exception.
            std::filesystem::copy_file(from, folder / from.filename(), error);
            if (error) {
                return "could not " + Describe(step) + ": " + error.message();
            }
        } else if (!driver.Do(step)) {
            return "could not " + Describe(step);
        }
    }
    const Expect& want = dialogCase.expect;
    std::string failures;
    // Adds a line and goes on, so one run reports every difference. The caller builds the message
    // even when the check passes, so it has to be valid in both cases.
    const auto check = [&](bool same, const std::string& what) {
        if (!same) {
            failures += what + "\n";
        }
    };
    // Catches a key such as Escape closing the dialog instead of just the find or filter box. The
    // checks below run even then, so the driver still gets asked for its rows.
    check(driver.DialogOpen(), "the dialog closed");
    // Compared in every case, order included, so a step that should leave the roster alone is held
    // to that too.
    const auto installed = driver.Rows(res::kInstalledList);
    check(installed == want.installed,
          "installed " + Listed(installed) + ", expected " + Listed(want.installed));
    if (!want.available.empty()) {
        const auto available = driver.Rows(res::kAvailableList);
        check(available == want.available,
              "available " + Listed(available) + ", expected " + Listed(want.available));
    }
    // Both selections are compared in every case: an empty list in the table means that no row may
    // be selected, not that the check is left out.
    const auto availableSelected = driver.SelectedRows(res::kAvailableList);
    check(availableSelected == want.availableSelected,
          "available selection " + Listed(availableSelected) + ", expected " +
              Listed(want.availableSelected));
    const auto installedSelected = driver.SelectedRows(res::kInstalledList);
    check(installedSelected == want.installedSelected,
          "installed selection " + Listed(installedSelected) + ", expected " +
              Listed(want.installedSelected));
    check(driver.FindBoxOpen() == want.findOpen,
          want.findOpen ? "the find box is closed" : "the find box is open");
    // Read once and kept, because the checks below need both the separate texts and all of them
    // joined. The line break after each text keeps the end of one box from running into the start
    // of the next.
    const std::vector<std::string> told = driver.Told();
    std::string allTold;
    for (const std::string& text : told) {
        allTold += text + "\n";
    }
    // With no texts wanted, any box fails the case and its words go into the message.
    if (want.told.empty()) {
        check(told.empty(), "a box told: " + allTold);
    }
    // Each wanted text may stand in any of the boxes: "refused" and "broken.c2c" pass in one box
    // or in two.
    for (const std::string& text : want.told) {
        check(allTold.find(text) != std::string::npos,
              "no box told \"" + text + "\"; told: " + allTold);
    }
    if (!want.pictures.empty()) {
        // A new table on the game folder, made after the steps, looks the artwork up by itself
        // instead of asking the dialog what it shows.
        CPreviewTable previews{GameFolder(folder)};
        for (const std::string& base : want.pictures) {
            // The base name has to be known before its tile is loaded; the && leaves the loading
            // out when it is not. Loading then shows that the archive can be read, beyond having a
            // name in the index.
            check(previews.GetPreviewIndex(base) >= 0 &&
                      previews.LoadTile(base, 'A', CPreviewTable::TileSource::Archive),
                  "the previews find no picture of " + base);
        }
    }
    // The value is -1, 0 or 1, so the hidden state can be asked for as well as the shown one.
    if (want.picturesShown >= 0) {
        check(driver.PicturesShown() == (want.picturesShown == 1),
              want.picturesShown == 1 ? "the pictures are hidden" : "the pictures show");
    }
    for (const std::string& file : want.filesThere) {
        check(std::filesystem::exists(folder / std::filesystem::u8path(file)), file + " is gone");
    }
    // The other half of a move: with the duplicate in data/removed, arrow.c2c must no longer lie
    // in the game folder.
    for (const std::string& file : want.filesGone) {
        check(!std::filesystem::exists(folder / std::filesystem::u8path(file)),
              file + " is still there");
    }
    // Matters for F3, which moves the focus and leaves the selection alone. For "b" the matches
    // are rows 1, 2 and 5: two F3 go from 1 over 2 to 5, and Shift+F3 goes back to 2, while all
    // three rows stay selected.
    if (want.availableFocus >= 0) {
        const int focus = driver.FocusedRow(res::kAvailableList);
        check(focus == want.availableFocus, "available focus on " + std::to_string(focus) +
                                                ", expected " +
                                                std::to_string(want.availableFocus));
    }
    return failures;
}

}  // namespace gh::cases
