/*
 * Describes the program's dialogs as data: size, font, style and a list of controls with their
 * places. Each template is built on the first call and the same object is returned by reference
 * afterwards. The main dialog's template is also the source of other layouts: the one with
 * pictures is a changed copy of it, and the places of the find box, the filter boxes and the
 * shortened lists are worked out from its list controls. Moving a list there therefore moves the
 * boxes that belong to it.
 */
#include "ui/DialogTemplates.h"

#include <algorithm>
#include <string>

#include "generated/ProjectVersion.h"
#include "ui/AppInfo.h"
#include "ui/ResourceIds.h"

namespace gh {

using namespace dialogkit;

namespace {

// Shared by the two lists of the main dialog. The roster lists further down spell out their own
// style without kExtendedSelection, as their commands work on one chosen roster.
constexpr unsigned kListStyle =
    kNotify | kExtendedSelection | kNoIntegral | kVScroll | kBorder | kTabStop;
// Read-only, yet a tab stop, so that the keyboard reaches a text too long for its box.
constexpr unsigned kDescriptionStyle = kMultiLine | kReadOnly | kAutoHScroll | kBorder | kTabStop;

}  // namespace

// Both preview frames stand at y 536 and 537, far below the dialog's height of 294, so this layout
// does not show them; InstallerPicturesTemplate() brings them into view. The controls are not
// listed in tab order, which InstallerTabOrder() gives. A change of place or size here has to be
// checked against the band constants of InstallerPicturesTemplate(), which are written out as
// numbers.
const DialogTemplate& InstallerDialogTemplate() {
    static const DialogTemplate dialog{
        res::kInstallerDialog,
        appinfo::kName,
        377,
        294,
        "Tahoma",
        8,
        kCaption | kSysMenu | kMinimizeBox | kModalFrame | kAppWindow,
        {
            {res::kSaveButton, ControlKind::PushButton, "Ok", 180, 234, 19, 18,
             kDefault | kTabStop},
            {res::kAvailableList, ControlKind::ListBox, "", 13, 22, 154, 193, kListStyle,
             "Available cars",
             "The cars of the packages in the game folder. Install adds a copy of the selected car "
             "to the installed cars."},
            {res::kInstalledList, ControlKind::ListBox, "", 209, 23, 126, 193, kListStyle,
             "Installed cars",
             "The opponents of the game, in their order. Remove takes out the selected car; Move "
             "up and Move down change its place."},
            {res::kInstallButton, ControlKind::PushButton, ">", 179, 46, 18, 18, kTabStop,
             "Install"},
            {res::kUninstallButton, ControlKind::PushButton, "<", 180, 86, 19, 18, kTabStop,
             "Remove"},
            {res::kDownButton, ControlKind::PushButton, "Down", 339, 78, 24, 20, kTabStop,
             "Move down"},
            {res::kAvailablePreview, ControlKind::BlackFrame, "", 54, 537, 127, 79, 0,
             "Available car's picture"},
            {res::kAvailableDescription, ControlKind::Edit, "", 13, 229, 154, 57, kDescriptionStyle,
             "Available car's description"},
            {res::kInstalledDescription, ControlKind::Edit, "", 209, 229, 154, 57,
             kDescriptionStyle, "Installed car's description"},
            {kNoId, ControlKind::GroupBox, "Available Cars", 7, 7, 168, 283, 0},
            {kNoId, ControlKind::GroupBox, "Installed Cars", 203, 7, 168, 283, 0},
            {kNoId, ControlKind::StaticText, "Description", 13, 218, 110, 10, kGroup},
            {kNoId, ControlKind::StaticText, "Description", 209, 218, 104, 10, kGroup},
            {res::kUpButton, ControlKind::PushButton, "Up", 339, 47, 24, 20, kTabStop, "Move up"},
            {res::kInstalledPreview, ControlKind::BlackFrame, "", 227, 536, 128, 79, 0,
             "Installed car's picture"},
            {res::kCancelButton, ControlKind::PushButton, "Can", 180, 260, 19, 18, kTabStop,
             "Cancel"},
        },
    };
    return dialog;
}

const DialogTemplate& AboutBoxTemplate() {
    // The three strings are static so that the c_str() pointers given to the template stay valid
    // as long as it does. They come before it because statics are destroyed in reverse order.
    static const std::string caption = std::string("About ") + appinfo::kName;
    // The version macro has to be a string literal, as it is joined to " Version " by standing
    // next to it.
    static const std::string version =
        std::string(appinfo::kName) + " Version " GH_VERSION_MAJOR_MINOR;
    static const std::string copyright = std::string("Copyright \u00a9 ") + appinfo::kOrganization;
    static const DialogTemplate dialog{
        res::kAboutBox,
        caption.c_str(),
        217,
        55,
        "MS Sans Serif",
        8,
        kCaption | kSysMenu | kModalFrame,
        {
            {kNoId, ControlKind::Icon, "", 11, 17, 20, 20, 0},
            {kNoId, ControlKind::StaticText, version.c_str(), 40, 10, 119, 8, kNoPrefix},
            {kNoId, ControlKind::StaticText, copyright.c_str(), 40, 25, 119, 8, 0},
            {res::kOkCommand, ControlKind::PushButton, "OK", 178, 7, 32, 14,
             kDefault | kTabStop | kGroup},
        },
    };
    return dialog;
}

// The list and the row of buttons keep a margin of 7 units: 7 + 236 + 7 makes the width of 250,
// and the last button ends at 193 + 50 = 243, level with the list. "Put in place" has the OK
// command's id and is the default button. The ellipsis is written as its UTF-8 bytes; a digit or a
// letter from a to f put straight after it would be read as part of the escape.
const DialogTemplate& EarlierRostersTemplate() {
    static const DialogTemplate dialog{
        res::kEarlierRostersBox,
        "Earlier rosters",
        250,
        160,
        "Tahoma",
        8,
        kCaption | kSysMenu | kModalFrame,
        {
            {kNoId, ControlKind::StaticText,
             "The rosters your saves replaced, newest first: when, how many opponents, and how "
             "each differs from the installed cars.",
             7, 7, 236, 18, kNoPrefix},
            {res::kEarlierRostersList, ControlKind::ListBox, "", 7, 28, 236, 104,
             kNotify | kNoIntegral | kVScroll | kBorder | kTabStop, "Earlier rosters",
             "Put in place makes the chosen roster the installed cars, as one edit that Undo takes "
             "back; Ok in the main window saves it."},
            {res::kKeepAsButton, ControlKind::PushButton, "&Keep as\xE2\x80\xA6", 7, 139, 50, 14,
             kTabStop, "Keep as", "Keeps the chosen roster under a name, in Named rosters."},
            {res::kOkCommand, ControlKind::PushButton, "&Put in place", 139, 139, 50, 14,
             kDefault | kTabStop | kGroup},
            {res::kCancelCommand, ControlKind::PushButton, "Cancel", 193, 139, 50, 14, kTabStop},
        },
    };
    return dialog;
}

// Laid out like the earlier rosters' window, 30 units wider to hold two more buttons. They run
// from 7 to 273 with gaps of 4, and a wider one of 14 (165 to 179) sets the three that manage the
// names apart from "Put in place" and "Close".
const DialogTemplate& NamedRostersTemplate() {
    static const DialogTemplate dialog{
        res::kNamedRostersBox,
        "Named rosters",
        280,
        160,
        "Tahoma",
        8,
        kCaption | kSysMenu | kModalFrame,
        {
            {kNoId, ControlKind::StaticText,
             "The rosters you keep under names of your own, never rotated out: each name, how "
             "many opponents, and what putting it in place would change.",
             7, 7, 266, 18, kNoPrefix},
            {res::kNamedRostersList, ControlKind::ListBox, "", 7, 28, 266, 104,
             kNotify | kNoIntegral | kVScroll | kBorder | kTabStop, "Named rosters",
             "Put in place makes the chosen roster the installed cars, as one edit that Undo takes "
             "back; Ok in the main window saves it. F2 renames it, Delete deletes it."},
            {res::kKeepCurrentButton, ControlKind::PushButton, "&Keep current as\xE2\x80\xA6", 7,
             139, 66, 14, kTabStop | kGroup, "Keep current as",
             "Keeps the installed cars as they stand under a name."},
            {res::kRenameButton, ControlKind::PushButton, "&Rename\xE2\x80\xA6", 77, 139, 44, 14,
             kTabStop, "Rename"},
            {res::kDeleteButton, ControlKind::PushButton, "&Delete", 125, 139, 40, 14, kTabStop,
             "Delete", "Deletes the chosen named roster; Earlier rosters keeps it."},
            {res::kOkCommand, ControlKind::PushButton, "&Put in place", 179, 139, 50, 14,
             kDefault | kTabStop},
            {res::kCancelCommand, ControlKind::PushButton, "Close", 233, 139, 40, 14, kTabStop},
        },
    };
    return dialog;
}

// The label has an id of its own, unlike the static texts of the other templates, so that it can
// be addressed once the prompt is open.
const DialogTemplate& NamePromptTemplate() {
    static const DialogTemplate dialog{
        res::kNamePromptBox,
        "Name",
        200,
        62,
        "Tahoma",
        8,
        kCaption | kSysMenu | kModalFrame,
        {
            {res::kNamePromptLabel, ControlKind::StaticText, "Name:", 7, 7, 186, 10, kNoPrefix},
            {res::kNamePromptText, ControlKind::Edit, "", 7, 20, 186, 12,
             kAutoHScroll | kBorder | kTabStop, "Name"},
            {res::kOkCommand, ControlKind::PushButton, "Ok", 89, 41, 50, 14,
             kDefault | kTabStop | kGroup},
            {res::kCancelCommand, ControlKind::PushButton, "Cancel", 143, 41, 50, 14, kTabStop},
        },
    };
    return dialog;
}

// The pointer leads into a static string: it stays valid until the program ends and is not the
// caller's to free.
const char* AboutMenuText() {
    static const std::string text = std::string("&About ") + appinfo::kName + "...";
    return text.c_str();
}

// Goes through the left column, the buttons in the middle and then the right column. It holds
// exactly the ten controls that have kTabStop in InstallerDialogTemplate(); a new tab stop there
// needs a place here too.
const std::vector<int>& InstallerTabOrder() {
    static const std::vector<int> order{
        res::kAvailableList, res::kAvailableDescription, res::kInstallButton, res::kUninstallButton,
        res::kSaveButton,    res::kCancelButton,         res::kInstalledList, res::kUpButton,
        res::kDownButton,    res::kInstalledDescription,
    };
    return order;
}

const DialogTemplate& InstallerPicturesTemplate() {
    // The band: from below the description boxes (they end at 286) to above the group boxes'
    // bottom edges (290), as high as a picture of 128 pixels at 96 dpi (13 pixels to 8 units) and
    // the template's own gap of 4 units above it.
    constexpr int kBandTop = 288;
    // 79 units of picture and the gap of 4. The dialog grows from 294 to 377 and the group boxes'
    // bottom edges go from 290 to 373, which keeps the margin of 4 below them.
    constexpr int kBandHeight = 83;
    // Each frame in the band, under its description box (13 and 209 across, 154 wide), centred
    // at its template width (a frame takes its picture's size in pixels, left edge kept).
    constexpr int kFrameTop = 290;
    // The frames run from 290 to 369: 4 units below the description boxes and 4 above the
    // stretched group boxes' edges.
    constexpr int kFrameHeight = 79;
    static const DialogTemplate dialog = [] {
        // A copy, so that the plain template, which the dialog goes back to when the pictures are
        // hidden, stays as it is.
        DialogTemplate shown = InstallerDialogTemplate();
        shown.cy += kBandHeight;
        for (ControlTemplate& control : shown.controls) {
            // Tested first, because the frames' template places (536 and 537) lie beyond the
            // band's top and the next branch would only push them further down.
            if (control.id == res::kAvailablePreview || control.id == res::kInstalledPreview) {
                // Relies on both description boxes being in the template, as the result is used
                // without a check for the end. The reference stays good because the loop changes
                // controls but adds and removes none.
                const ControlTemplate& description = *std::find_if(
                    shown.controls.begin(), shown.controls.end(), [&](const ControlTemplate& c) {
                        return c.id == (control.id == res::kAvailablePreview
                                            ? res::kAvailableDescription
                                            : res::kInstalledDescription);
                    });
                // The available frame lands at 13 + (154 - 127) / 2 = 26, the halves being
                // dropped, and the installed one at 209 + (154 - 128) / 2 = 222.
                control.x = description.x + (description.cx - control.cx) / 2;
                control.y = kFrameTop;
                control.cy = kFrameHeight;
            } else if (control.y >= kBandTop) {
                // A control that starts below the band's top moves down whole. Apart from the
                // frames the template has none at present; the rule serves ones added there.
                control.y += kBandHeight;
            } else if (control.y + control.cy > kBandTop) {
                // A control that starts above the band and ends inside or below it is stretched.
                // That is the two group boxes, from 283 to 366 high; the description boxes end at
                // 286 and keep their size.
                control.cy += kBandHeight;
            }
        }
        return shown;
    }();
    return dialog;
}

// The box hangs directly under its list, as wide as the list. For the available cars that is y 22
// + 193 = 215 to 227, which covers the "Description" label (218 to 228) but stops short of the
// description box at 229.
ControlTemplate FindBoxPlace(int listId) {
    for (const ControlTemplate& control : InstallerDialogTemplate().controls) {
        if (control.id == listId) {
            constexpr int kHeight = 12;
            return {res::kFindBox,
                    ControlKind::Edit,
                    "",
                    control.x,
                    control.y + control.cy,
                    control.cx,
                    kHeight,
                    kAutoHScroll | kBorder | kTabStop,
                    "Find a car"};
        }
    }
    // An id that is no control of the main dialog gets a default template instead of a place.
    return {};
}

namespace {

// A text box's height, and the gap left between it and the list.
constexpr int kFilterBoxHeight = 12;
constexpr int kFilterBoxGap = 2;

// Returns a copy, which FilteredListPlace() can change without touching the shared template.
ControlTemplate ListPlace(int listId) {
    for (const ControlTemplate& control : InstallerDialogTemplate().controls) {
        if (control.id == listId) {
            return control;
        }
    }
    return {};
}

}  // namespace

// The box takes the top 12 units of the list's own place, so it is meant to be shown together with
// FilteredListPlace(), which clears that strip. Any id but the installed list's gives the
// available cars' box.
ControlTemplate FilterBoxPlace(int listId) {
    const ControlTemplate list = ListPlace(listId);
    const bool installed = listId == res::kInstalledList;
    return {installed ? res::kInstalledFilterBox : res::kAvailableFilterBox,
            ControlKind::Edit,
            "",
            list.x,
            list.y,
            list.cx,
            kFilterBoxHeight,
            kAutoHScroll | kBorder | kTabStop,
            installed ? "Filter installed cars" : "Filter available cars",
            "Shows only the cars whose name, driver or description holds the text. Escape shows "
            "them all again."};
}

ControlTemplate FilteredListPlace(int listId) {
    ControlTemplate list = ListPlace(listId);
    // The top goes down by 14 and the height shrinks by the same 14, so the bottom edge stays: the
    // available list goes from 22 and 193 high to 36 and 179 high, still ending at 215. The find
    // box, placed from the full list, therefore fits under the shortened one too.
    list.y += kFilterBoxHeight + kFilterBoxGap;
    list.cy -= kFilterBoxHeight + kFilterBoxGap;
    return list;
}

}  // namespace gh
