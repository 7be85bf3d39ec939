#include "ui/DialogKeys.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "fileio/CodePage.h"

namespace gh {
namespace {

// Where a key binding holds.
enum Where : unsigned {
    kAvailable = 1u << 0,
    kInstalled = 1u << 1,
    kFindBox = 1u << 2,
    kElsewhere = 1u << 3,
    kFilterBox = 1u << 4,
    kLists = kAvailable | kInstalled,
    // The find and filter boxes keep the keys a text box has of its own (Ctrl+A, Ctrl+Z,
    // Alt+arrows).
    kNotFindBox = kLists | kElsewhere,
    kAnywhere = kNotFindBox | kFindBox | kFilterBox,
};

// The modifiers say what must be up as well as what must be down: Ctrl+Shift+F does not match the
// row for Ctrl+F.
struct Binding {
    Key key;
    bool shift;
    bool ctrl;
    bool alt;
    unsigned where;
    KeyCommand command;
};

// Enter and Escape are absent outside the find box: there they press "Ok" and "Can" as always.
constexpr Binding kBindings[] = {
    {Key::Delete, false, false, false, kInstalled, KeyCommand::Uninstall},
    {Key::Up, false, false, true, kNotFindBox, KeyCommand::MoveUp},
    {Key::Down, false, false, true, kNotFindBox, KeyCommand::MoveDown},
    {Key::A, false, true, false, kLists, KeyCommand::SelectAll},
    {Key::F, false, true, false, kAnywhere, KeyCommand::OpenFind},
    {Key::F3, false, false, false, kAnywhere, KeyCommand::FindNext},
    {Key::F3, true, false, false, kAnywhere, KeyCommand::FindPrevious},
    {Key::Escape, false, false, false, kFindBox, KeyCommand::CloseFind},
    {Key::Enter, false, false, false, kFindBox, KeyCommand::CloseFind},
    {Key::L, false, true, false, kAnywhere, KeyCommand::OpenFilter},
    // Escape in a filter box is the dialog's (it clears the filter), wherever the focus is.
    {Key::Enter, false, false, false, kFilterBox, KeyCommand::LeaveFilter},
    {Key::Z, false, true, false, kNotFindBox, KeyCommand::Undo},
    {Key::Y, false, true, false, kNotFindBox, KeyCommand::Redo},
    {Key::Z, true, true, false, kNotFindBox, KeyCommand::Redo},
    {Key::F1, false, false, false, kAnywhere, KeyCommand::About},
};

unsigned WhereOf(KeyFocus focus) {
    switch (focus) {
        case KeyFocus::AvailableList:
            return kAvailable;
        case KeyFocus::InstalledList:
            return kInstalled;
        case KeyFocus::FindBox:
            return kFindBox;
        case KeyFocus::FilterBox:
            return kFilterBox;
        case KeyFocus::Elsewhere:
            break;
    }
    return kElsewhere;
}

}  // namespace

KeyCommand CommandForKey(KeyFocus focus, KeyPress key) {
    const unsigned where = WhereOf(focus);
    const auto binding =
        std::find_if(std::begin(kBindings), std::end(kBindings), [&](const Binding& b) {
            // Ctrl+Z in the find box matches the key of Undo, but its places are 11 and the focus
            // is 4, which share no bit, so the text box keeps the key for its own undo.
            return b.key == key.key && b.shift == key.shift && b.ctrl == key.ctrl &&
                   b.alt == key.alt && (b.where & where) != 0;
        });
    return binding == std::end(kBindings) ? KeyCommand::None : binding->command;
}

std::optional<char> TypeAheadChar(char32_t typed) {
    // Control characters (C0, DEL and C1) type nothing; the rest is what windows-1252 holds.
    if (typed < 0x20 || (typed >= 0x7F && typed <= 0x9F)) {
        return std::nullopt;
    }
    return Windows1252ByteOf(typed);
}

}  // namespace gh
