#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "ui/DialogKeys.h"

// One table of what the dialog does with many rows, find, undo and the keyboard, run on every
// front end: the stand-in controls, the Qt dialog and Gearhoard.exe under Wine. Each front end
// supplies a driver that works its real controls the way a user does.
namespace gh::cases {

// The game folder each case starts from. Available, in list order: Arrow, Badger, Bison, Comet,
// Élan, Ember, Þrym; installed: Falcon, Gecko, Hornet, Ibis (no package holds them). Two kept
// rosters: Ibis, Arrow, Falcon (the newer) and Gecko. Under "downloads" the files the cases drop:
// the package of Dart, broken.c2c, which holds no car, and kestrel.zip, the package of Kestrel
// (artwork "Kes") with its picture archive, in a folder of the zip; arrow-twin.c2c, the very
// bytes of arrow.c2c.
void WriteCaseGame(const std::filesystem::path& folder);

enum class Do {
    Click,          // a row of a list: selects it alone
    ShiftClick,     // from the last plain or Ctrl click to this row
    CtrlClick,      // adds or takes away this row
    DoubleClick,    // a row of a list
    Press,          // a button, clicked
    Key,            // a key, with the focus on `control` (the find box keeps its own focus)
    Type,           // letters typed in list `control`, in quick succession
    FindText,       // the find box's text, as typed into it
    Drop,           // the file `text` (relative to the game folder) dropped on list `control`
    ChooseEarlier,  // "Earlier rosters…" chosen, and in its window `row` put in place
    ShowPictures,   // "Show pictures" chosen from the dialog's menu
    Reopen,         // the dialog closed with "Can" and opened again on the same folder
    // The file `text` (relative to the game folder) copied into the game folder itself, by
    // another program: the dialog sees it only once opened again. Done by RunCase, not a driver.
    PutFile,
    // "Remove exact duplicates…" chosen from the dialog's menu, its question answered with its
    // first answer ("Move them").
    RemoveDuplicates,
    KeepNamed,    // "Named rosters…": "Keep current as…", `text` typed and "Ok", then "Close"
    ChooseNamed,  // "Named rosters…" chosen, and in its window `row` put in place
    FilterText,   // list `control`'s filter box (open) given `text`, as typed into it
};

struct Step {
    Do what;
    int control;
    int row = -1;
    KeyPress key = {};
    const char* text = "";  // UTF-8
};

struct Expect {
    std::vector<std::string> installed;  // UTF-8, in order
    std::vector<int> availableSelected;
    std::vector<int> installedSelected;
    bool findOpen = false;
    // Checked when not empty.
    std::vector<std::string> available;
    // The focused row of the available list; -1: not checked.
    int availableFocus = -1;
    // Texts (UTF-8) the boxes the dialog showed must hold between them; none: no box may show.
    std::vector<std::string> told;
    // Artwork base names whose picture the preview lookup must find in the game folder.
    std::vector<std::string> pictures;
    // Whether both preview frames show; -1: not checked.
    int picturesShown = -1;
    // Files (relative to the game folder) that must be there, and those that must not.
    std::vector<std::string> filesThere;
    std::vector<std::string> filesGone;
};

struct DialogCase {
    const char* name;
    std::vector<Step> steps;
    Expect expect;
};

const std::vector<DialogCase>& DialogCases();

// What a front end's test does to its dialog, and reads back from it.
class IDialogDriver {
  public:
    virtual ~IDialogDriver() = default;
    // Carries out one step; false when it could not (a control not found, ...).
    virtual bool Do(const Step& step) = 0;
    virtual std::vector<std::string> Rows(int listId) = 0;  // UTF-8
    virtual std::vector<int> SelectedRows(int listId) = 0;
    virtual int FocusedRow(int listId) = 0;
    virtual bool FindBoxOpen() = 0;
    virtual bool DialogOpen() = 0;
    // Whether the dialog has grown to show both preview frames.
    virtual bool PicturesShown() = 0;
    // The texts (UTF-8) of the boxes the dialog told the user something in (the About box by its
    // caption), each closed again.
    virtual std::vector<std::string> Told() = 0;
};

// Runs `dialogCase` through `driver` on a dialog opened on WriteCaseGame's `folder`; "" when all
// came out as expected, else what differed.
std::string RunCase(const DialogCase& dialogCase, IDialogDriver& driver,
                    const std::filesystem::path& folder);

// For messages: "Click 1000 row 2", ...
std::string Describe(const Step& step);

}  // namespace gh::cases
