/*
 * Writes a dialog description out as the run of 16-bit words that Windows expects. The constructor
 * does it all in one pass: the header, then each control, with the styles and classes translated
 * by the helpers above it. The fields have no names or offsets in the result, so the order of the
 * calls is the format, and adding or moving one shifts everything after it.
 */
#include "ui/win32/dialogkit/TemplateBytes.h"

#include "ui/win32/dialogkit/WideText.h"

namespace gh::dialogkit {

namespace {

// The dialog manager's predefined classes, named in a template by atom.
constexpr WORD kButtonClass = 0x0080;
constexpr WORD kEditClass = 0x0081;
constexpr WORD kStaticClass = 0x0082;
constexpr WORD kListBoxClass = 0x0083;

bool Has(unsigned style, unsigned flag) {
    return (style & flag) != 0;
}

// Gives 0 for an absent flag, so the results can be joined with |.
DWORD If(unsigned style, unsigned flag, DWORD windowsStyle) {
    return Has(style, flag) ? windowsStyle : 0;
}

// WS_VISIBLE shows the dialog without a ShowWindow call. DS_SETFONT promises a point size and a
// font name after the caption, which the constructor must therefore write.
DWORD WindowsDialogStyle(unsigned style) {
    return WS_POPUP | WS_VISIBLE | DS_SETFONT | If(style, kCaption, WS_CAPTION) |
           If(style, kSysMenu, WS_SYSMENU) | If(style, kMinimizeBox, WS_MINIMIZEBOX) |
           If(style, kModalFrame, DS_MODALFRAME);
}

DWORD WindowsControlStyle(const ControlTemplate& control) {
    const unsigned s = control.style;
    DWORD style = WS_CHILD | WS_VISIBLE | If(s, kTabStop, WS_TABSTOP) | If(s, kGroup, WS_GROUP) |
                  If(s, kVScroll, WS_VSCROLL) | If(s, kHScroll, WS_HSCROLL) |
                  If(s, kBorder, WS_BORDER);
    switch (control.kind) {
        case ControlKind::PushButton:
            // The button types are values of one field and not separate flags, so exactly one is
            // chosen.
            return style | (Has(s, kDefault) ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        case ControlKind::ListBox:
            return style | If(s, kNotify, LBS_NOTIFY) | If(s, kSort, LBS_SORT) |
                   If(s, kExtendedSelection, LBS_EXTENDEDSEL) |
                   If(s, kNoIntegral, LBS_NOINTEGRALHEIGHT);
        case ControlKind::Edit:
            return style | ES_LEFT | If(s, kMultiLine, ES_MULTILINE) |
                   If(s, kReadOnly, ES_READONLY) | If(s, kAutoHScroll, ES_AUTOHSCROLL);
        case ControlKind::GroupBox:
            return style | BS_GROUPBOX;
        case ControlKind::StaticText:
            // SS_NOPREFIX shows an & as it is; without it the & vanishes and underlines the next
            // letter.
            return style | SS_LEFT | If(s, kNoPrefix, SS_NOPREFIX);
        case ControlKind::BlackFrame:
            return style | SS_BLACKFRAME;
        case ControlKind::Icon:
            return style | SS_ICON;
    }
    return style;
}

// Group boxes are buttons to Windows, and frames and icons are statics; the style from
// WindowsControlStyle tells them apart.
WORD ControlClass(ControlKind kind) {
    switch (kind) {
        case ControlKind::PushButton:
        case ControlKind::GroupBox:
            return kButtonClass;
        case ControlKind::ListBox:
            return kListBoxClass;
        case ControlKind::Edit:
            return kEditClass;
        case ControlKind::StaticText:
        case ControlKind::BlackFrame:
        case ControlKind::Icon:
            return kStaticClass;
    }
    return kStaticClass;
}

}  // namespace

TemplateBytes::TemplateBytes(const DialogTemplate& dialog, int iconId) {
    DoubleWord(WindowsDialogStyle(dialog.style));
    DoubleWord(Has(dialog.style, kAppWindow) ? WS_EX_APPWINDOW : 0);
    // The dialog manager reads exactly this many items, so the loop below must write one for each
    // control.
    Word(static_cast<unsigned>(dialog.controls.size()));
    Word(0);  // x, y: where the dialog manager puts it
    Word(0);
    Word(static_cast<unsigned>(dialog.cx));
    Word(static_cast<unsigned>(dialog.cy));
    Word(0);  // no menu
    Word(0);  // the dialog class
    Text(dialog.caption);
    Word(static_cast<unsigned>(dialog.pointSize));
    Text(dialog.fontFace);

    for (const ControlTemplate& control : dialog.controls) {
        // Each item must start on a DWORD boundary, and the texts before it may end on an odd
        // word. With the font "Tahoma" the caption "Hi" makes a header of 22 words, which needs
        // nothing; "Hey" makes 23 and gets one word of padding.
        AlignToDoubleWord();
        DoubleWord(WindowsControlStyle(control));
        // No extended style.
        DoubleWord(0);
        Word(static_cast<unsigned>(control.x));
        Word(static_cast<unsigned>(control.y));
        Word(static_cast<unsigned>(control.cx));
        Word(static_cast<unsigned>(control.cy));
        Word(static_cast<unsigned>(control.id));  // kNoId (-1) is the dialog manager's "none" too
        // 0xFFFF says that a class atom follows and not a class name.
        Word(0xFFFF);
        Word(ControlClass(control.kind));
        if (control.kind == ControlKind::Icon) {
            // Here 0xFFFF says that a resource number follows in place of the text.
            Word(0xFFFF);
            Word(static_cast<unsigned>(iconId));
        } else {
            Text(control.text);
        }
        Word(0);  // no creation data
    }
}

void TemplateBytes::DoubleWord(DWORD value) {
    // Low word first, as a DWORD lies in memory on Windows.
    Word(LOWORD(value));
    Word(HIWORD(value));
}

void TemplateBytes::Text(const char* utf8) {
    for (wchar_t unit : win32::Utf8ToWide(utf8)) {
        Word(static_cast<WORD>(unit));
    }
    // The closing zero is written for an empty text too, where it alone stands for "no text".
    Word(0);
}

void TemplateBytes::AlignToDoubleWord() {
    if (words_.size() % 2 != 0) {
        Word(0);
    }
}

}  // namespace gh::dialogkit
