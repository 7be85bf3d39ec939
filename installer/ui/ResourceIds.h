#pragma once

// Numbers of the installer's dialogs, strings, icon and controls. They are the ids the controls
// carry, so tests and the dialog code find a control by the number the templates give it.
namespace gh::res {

inline constexpr int kAboutBox = 100;           // dialog template of the About box
inline constexpr int kAboutMenuText = 101;      // string: the About item's text
inline constexpr int kInstallerDialog = 102;    // dialog template of the main dialog
inline constexpr int kEarlierRostersBox = 103;  // dialog template of the kept rosters' list
inline constexpr int kNamedRostersBox = 104;    // dialog template of the named rosters' list
inline constexpr int kNamePromptBox = 105;      // dialog template of the name prompt
inline constexpr int kMainIcon = 128;

inline constexpr int kAboutCommand = 16;  // command of the About item
// Our own items of the window menu (system commands: the low four bits stay clear).
inline constexpr int kUndoCommand = 32;
inline constexpr int kRedoCommand = 48;
inline constexpr int kShowPicturesCommand = 64;
inline constexpr int kEarlierRostersCommand = 80;
inline constexpr int kRemoveDuplicatesCommand = 208;
inline constexpr int kNamedRostersCommand = 96;
// Each list's filter, on or off.
inline constexpr int kFilterAvailableCommand = 0x200;
inline constexpr int kFilterInstalledCommand = 0x210;

inline constexpr int kOkCommand = 1;      // the About box's "OK", "Put in place" of box 103
inline constexpr int kCancelCommand = 2;  // "Cancel" of box 103
// Boxes 104 and 105 give their "Put in place" and "Ok" kOkCommand, "Close" and "Cancel"
// kCancelCommand, as box 103 does.

inline constexpr int kAvailableList = 1000;
inline constexpr int kInstalledList = 1001;
inline constexpr int kInstallButton = 1002;
inline constexpr int kUninstallButton = 1003;
inline constexpr int kDownButton = 1005;
inline constexpr int kUpButton = 1006;
inline constexpr int kAvailableDescription = 1008;
inline constexpr int kInstalledDescription = 1009;
inline constexpr int kInstalledPreview = 1017;
inline constexpr int kAvailablePreview = 1018;
inline constexpr int kCancelButton = 1026;
inline constexpr int kSaveButton = 1027;
// Not in the template: the find box each front end adds over the list it searches.
inline constexpr int kFindBox = 1100;
// Not in the template either: each list's filter box, shown above it while its filter is on.
inline constexpr int kAvailableFilterBox = 1110;
inline constexpr int kInstalledFilterBox = 1111;
// The list of box 103.
inline constexpr int kEarlierRostersList = 1200;
inline constexpr int kKeepAsButton = 1201;  // "Keep as…" of box 103
// The controls of box 104.
inline constexpr int kNamedRostersList = 1300;
inline constexpr int kKeepCurrentButton = 1301;
inline constexpr int kRenameButton = 1302;
inline constexpr int kDeleteButton = 1303;
// The controls of box 105.
inline constexpr int kNamePromptLabel = 1310;
inline constexpr int kNamePromptText = 1311;

}  // namespace gh::res
