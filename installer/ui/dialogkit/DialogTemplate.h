#pragma once

#include <vector>

namespace gh::dialogkit {

// A dialog described the way the game's original resource scripts describe one: controls in tab
// order, placed in dialog units so the layout follows the dialog font.

enum class ControlKind {
    PushButton,
    ListBox,
    Edit,
    GroupBox,
    StaticText,
    BlackFrame,
    Icon,  // a static picture of the dialog's icon
};

// Style flags of a control; only those a kind understands take effect.
enum ControlStyle : unsigned {
    kTabStop = 1u << 0,
    kGroup = 1u << 1,
    kDefault = 1u << 2,     // push button: pressed by Enter when no other button has the focus
    kNotify = 1u << 3,      // list box: reports selection changes and double-clicks
    kSort = 1u << 4,        // list box: keeps its rows sorted
    kNoIntegral = 1u << 5,  // list box: exactly the given height, not whole rows
    kVScroll = 1u << 6,
    kHScroll = 1u << 7,
    kBorder = 1u << 8,
    kMultiLine = 1u << 9,
    kReadOnly = 1u << 10,
    kAutoHScroll = 1u << 11,        // edit: long lines scroll instead of wrapping
    kNoPrefix = 1u << 12,           // static text: "&" is shown, not taken as a mnemonic
    kExtendedSelection = 1u << 13,  // list box: Shift and Ctrl select several rows
};

// Window styles of the dialog itself.
enum DialogStyle : unsigned {
    kCaption = 1u << 0,
    kSysMenu = 1u << 1,
    kMinimizeBox = 1u << 2,
    kModalFrame = 1u << 3,
    kAppWindow = 1u << 4,  // has its own task bar entry
};

// Controls without an id of their own (labels, group boxes).
inline constexpr int kNoId = -1;

struct ControlTemplate {
    int id = kNoId;
    ControlKind kind = ControlKind::StaticText;
    const char* text = "";
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    unsigned style = 0;
    // What a screen reader calls the control; "" leaves it to the control's text or label.
    const char* accessibleName = "";
    // What a screen reader adds when the name alone does not say what the control is for.
    const char* accessibleDescription = "";
};

struct DialogTemplate {
    int id = 0;
    const char* caption = "";
    int cx = 0;  // client size in dialog units
    int cy = 0;
    const char* fontFace = "";
    int pointSize = 8;
    unsigned style = 0;
    std::vector<ControlTemplate> controls;
};

}  // namespace gh::dialogkit
