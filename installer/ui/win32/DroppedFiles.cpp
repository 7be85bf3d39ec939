/*
 * Turns the shell's drop handle into a list of paths and then frees the handle, so each drop can
 * be read once.
 */
#include "ui/win32/DroppedFiles.h"

#include <shellapi.h>

#include <string>

namespace gh::win32 {

void AcceptDroppedFiles(HWND window) {
    DragAcceptFiles(window, TRUE);
}

std::vector<std::filesystem::path> TakeDroppedFiles(HDROP drop) {
    std::vector<std::filesystem::path> files;
    const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
        const UINT length = DragQueryFileW(drop, i, nullptr, 0);
        if (length == 0) {
            continue;
        }
        // One extra character holds the terminating null, which the resize cuts off again.
        std::wstring name(length + 1, L'\0');
        name.resize(DragQueryFileW(drop, i, name.data(), length + 1));
        files.emplace_back(name);
    }
    DragFinish(drop);
    return files;
}

}  // namespace gh::win32
