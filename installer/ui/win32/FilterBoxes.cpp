/*
 * Creates a hidden edit for each of two lists and shortens a list while its edit is visible. Show
 * reveals or hides an edit, moves the focus and calls LayOut, which reads the edit's own
 * visibility instead of a separate flag. Places come from the templates in dialog units and become
 * pixels in Place. The edits are looked up by control id each time, so one that could not be
 * created is simply not found.
 */
#include "ui/win32/FilterBoxes.h"

#include "ui/DialogTemplates.h"
#include "ui/ResourceIds.h"
#include "ui/win32/AccessibleNames.h"
#include "ui/win32/DialogDpiScaling.h"
#include "ui/win32/dialogkit/WideText.h"

namespace gh::win32 {

FilterBoxes::FilterBoxes(HWND dialog) : dialog_(dialog) {
    dialogkit::DialogTemplate boxes;
    for (const int listId : {res::kAvailableList, res::kInstalledList}) {
        const dialogkit::ControlTemplate place = FilterBoxPlace(listId);
        boxes.controls.push_back(place);
        // Made without WS_VISIBLE and with no size; Show gives the box its real place just before
        // revealing it.
        HWND box = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"",
                                   WS_CHILD | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL, 0, 0, 0, 0,
                                   dialog_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(place.id)),
                                   GetModuleHandleW(nullptr), nullptr);
        if (box == nullptr) {
            continue;
        }
        // A control made by CreateWindowExW does not take on the dialog's font, so it is passed on
        // here.
        SendMessageW(box, WM_SETFONT, SendMessageW(dialog_, WM_GETFONT, 0, 0), FALSE);
        // Tab follows the z-order: the box comes just before its list.
        const std::vector<int>& order = InstallerTabOrder();
        HWND before = HWND_TOP;
        // SetWindowPos puts the box right behind `before`, so that has to be the control preceding
        // the list. The loop starts at 1 because it reads order[i - 1]; a list that is first or
        // absent in the order leaves HWND_TOP, the front of the tab order.
        for (std::size_t i = 1; i < order.size(); ++i) {
            if (order[i] == listId) {
                before = GetDlgItem(dialog_, order[i - 1]);
            }
        }
        SetWindowPos(box, before, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    NameControls(dialog_, boxes);
}

HWND FilterBoxes::BoxOf(int listId) const {
    return GetDlgItem(dialog_, FilterBoxPlace(listId).id);
}

int FilterBoxes::ListOf(int id) {
    if (id == res::kAvailableFilterBox) {
        return res::kAvailableList;
    }
    return id == res::kInstalledFilterBox ? res::kInstalledList : 0;
}

void FilterBoxes::Place(HWND control, int x, int y, int cx, int cy) const {
    // The edges are converted, not the size: x 10 and cx 50 become left 10 and right 60, and the
    // pixel width is their difference afterwards.
    RECT place{x, y, x + cx, y + cy};
    MapDialogUnits(dialog_, place);
    SetWindowPos(control, nullptr, place.left, place.top, place.right - place.left,
                 place.bottom - place.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void FilterBoxes::Show(int listId, bool shown) {
    HWND box = BoxOf(listId);
    HWND list = GetDlgItem(dialog_, listId);
    if (box == nullptr) {
        return;
    }
    if (shown) {
        const dialogkit::ControlTemplate place = FilterBoxPlace(listId);
        Place(box, place.x, place.y, place.cx, place.cy);
        ShowWindow(box, SW_SHOWNA);
        LayOut();
        // WM_NEXTDLGCTL lets the dialog manager move the focus, which keeps its default button
        // state right where a bare SetFocus would not.
        SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(box), TRUE);
        return;
    }
    // The focus moves first: hiding the focused box would hand it to the dialog itself.
    SendMessageW(dialog_, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(list), TRUE);
    ShowWindow(box, SW_HIDE);
    // The edit sends EN_CHANGE before SetWindowTextW returns, so the flag is still up while the
    // dialog handles it and Filling() can tell it from typing.
    filling_ = true;
    SetWindowTextW(box, L"");
    filling_ = false;
    LayOut();
}

void FilterBoxes::LayOut() {
    for (const int listId : {res::kAvailableList, res::kInstalledList}) {
        HWND box = BoxOf(listId);
        const dialogkit::ControlTemplate list = FilteredListPlace(listId);
        // IsWindowVisible also looks at the parents, so the box counts as hidden while the dialog
        // itself is not shown.
        if (box != nullptr && IsWindowVisible(box) != FALSE) {
            Place(GetDlgItem(dialog_, listId), list.x, list.y, list.cx, list.cy);
        } else {
            const int top = FilterBoxPlace(listId).y;
            // The list starts at the box's top and keeps its lower edge: with the box at y 20 and
            // the list at y 34, 100 high, the height is 34 + 100 - 20 = 114 and the bottom stays
            // at 134.
            Place(GetDlgItem(dialog_, listId), list.x, top, list.cx, list.y + list.cy - top);
        }
    }
}

std::string FilterBoxes::Text(int listId) const {
    HWND box = BoxOf(listId);
    // One unit more than the length leaves room for the terminating null; the count GetWindowTextW
    // returns leaves it out, so the resize cuts it off again.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
    text.resize(
        static_cast<std::size_t>(GetWindowTextW(box, text.data(), static_cast<int>(text.size()))));
    return WideToUtf8(text);
}

}  // namespace gh::win32
