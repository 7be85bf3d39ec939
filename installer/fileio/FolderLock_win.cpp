#include <windows.h>

#include <string>

#include "fileio/FolderLock.h"

namespace gh {

FolderLock::FolderLock(const GameFolder& folder) {
    // A named mutex for the folder's identity (its volume and file index): a kernel object that
    // goes with the last program holding it, so no file is left behind.
    HANDLE directory = ::CreateFileW(folder.Root().c_str(), 0,
                                     FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                     nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (directory == INVALID_HANDLE_VALUE) {
        return;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = ::GetFileInformationByHandle(directory, &info) != 0;
    ::CloseHandle(directory);
    if (!known) {
        return;
    }
    const std::wstring name = L"Local\\Gearhoard-" + std::to_wstring(info.dwVolumeSerialNumber) +
                              L"-" + std::to_wstring(info.nFileIndexHigh) + L"-" +
                              std::to_wstring(info.nFileIndexLow);
    HANDLE mutex = ::CreateMutexW(nullptr, FALSE, name.c_str());
    if (mutex == nullptr) {
        return;
    }
    if (::GetLastError() == ERROR_ALREADY_EXISTS) {
        ::CloseHandle(mutex);
        state_ = State::HeldElsewhere;
        return;
    }
    state_ = State::Held;
    handle_ = reinterpret_cast<std::intptr_t>(mutex);
}

FolderLock::~FolderLock() {
    if (state_ == State::Held) {
        ::CloseHandle(reinterpret_cast<HANDLE>(handle_));
    }
}

}  // namespace gh
