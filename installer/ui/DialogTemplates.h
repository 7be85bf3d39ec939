#pragma once

#include <vector>

#include "ui/dialogkit/DialogTemplate.h"

namespace gh {

// The installer's dialog templates, laid out in dialog units.
const dialogkit::DialogTemplate& InstallerDialogTemplate();  // 102, the main dialog
const dialogkit::DialogTemplate& AboutBoxTemplate();         // 100
// 103: the kept rosters to choose from (list res::kEarlierRostersList, "Put in place"
// res::kOkCommand, "Cancel" res::kCancelCommand).
const dialogkit::DialogTemplate& EarlierRostersTemplate();
// 104: the named rosters (list res::kNamedRostersList, "Put in place" res::kOkCommand, "Close"
// res::kCancelCommand, and the buttons of what else can be done with them).
const dialogkit::DialogTemplate& NamedRostersTemplate();
// 105: a name asked for (label res::kNamePromptLabel and caption set by the window from its
// form, one-line box res::kNamePromptText, "Ok" res::kOkCommand, "Cancel" res::kCancelCommand).
const dialogkit::DialogTemplate& NamePromptTemplate();

// String 101.
const char* AboutMenuText();

// What the main dialog has beyond its template, in its dialog units.
// The order Tab visits the controls in: down each column of the layout, left to right.
const std::vector<int>& InstallerTabOrder();
// The main dialog as "Show pictures" lays it out: the template's controls in the template's order,
// each at its place then. A band opens below the description boxes (what lies below it moves down,
// the group boxes across it grow), each preview frame stands in it under its own list's
// description, and the dialog is as much higher. Without pictures the dialog is its template.
const dialogkit::DialogTemplate& InstallerPicturesTemplate();
// Where the find box of list `listId` stands: on the line between the list and its description.
dialogkit::ControlTemplate FindBoxPlace(int listId);
// While list `listId`'s filter is on: its filter box (res::kAvailableFilterBox or
// res::kInstalledFilterBox) over the top of the list's place, and the list below it, as much
// shorter. The same with and without pictures.
dialogkit::ControlTemplate FilterBoxPlace(int listId);
dialogkit::ControlTemplate FilteredListPlace(int listId);

// One item of the dialog's own menu, in the order shown (the window menu, or the context menu).
struct MenuEntry {
    int command;
    const char* text;      // with its "&" mnemonic
    const char* shortcut;  // "" for none
    bool enabled;
    bool checkable;
    bool checked;
    bool separatorBefore = false;
};

}  // namespace gh
