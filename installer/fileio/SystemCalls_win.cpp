// The file layer's system calls on Windows. Paths arrive as std::filesystem::path, whose native
// form there is UTF-16, and go to the wide (...W) functions unchanged. Failures are reported as
// negative errno-style codes, like on every other system, so the layer above stays the same.
#include <windows.h>

#include <algorithm>
#include <cerrno>

#include "fileio/SystemCalls.h"

namespace gh::sys {
namespace {

int ErrnoFrom(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
            return ENOENT;
        // Another program has the file open without sharing it, or has locked part of it.
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return kInUse;
        case ERROR_ACCESS_DENIED:
        case ERROR_CURRENT_DIRECTORY:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_INVALID_NAME:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_DIR_NOT_EMPTY:
            return ENOTEMPTY;
        // What a hard link meets where it cannot be made: the caller copies instead.
        case ERROR_NOT_SAME_DEVICE:
            return EXDEV;
        case ERROR_INVALID_FUNCTION:
        case ERROR_NOT_SUPPORTED:
            return ENOTSUP;
        case ERROR_TOO_MANY_LINKS:
            return EMLINK;
        default:
            return EIO;
    }
}

int LastError() {
    return -ErrnoFrom(::GetLastError());
}

// Windows answers a rename over a file that another program holds with "access denied", as it does
// a file we may not change and one being deleted: an open of it for deletion, as the rename makes,
// tells the held file apart.
int DeniedOrInUse(const std::filesystem::path& path) {
    const DWORD error = ::GetLastError();
    if (error != ERROR_ACCESS_DENIED) {
        return -ErrnoFrom(error);
    }
    HANDLE h =
        ::CreateFileW(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return -EACCES;
    }
    const int probe = LastError();
    return probe == -kInUse ? probe : -EACCES;
}

HANDLE Native(Handle handle) {
    return static_cast<HANDLE>(handle);
}

// One ReadFile/WriteFile moves at most a DWORD; stay well below it.
constexpr std::size_t kMaxChunk = std::size_t{1} << 30;

DWORD Attributes(const std::filesystem::path& path) {
    return ::GetFileAttributesW(path.c_str());
}

}  // namespace

// The system's own calls, for the table below.
namespace native {

int OpenForReading(const std::filesystem::path& path, Handle& handle, std::uint64_t& size) {
    handle = kNoHandle;
    size = kUnknownSize;
    DWORD attributes = Attributes(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return -EISDIR;
    }
    // Others may go on reading, writing, renaming or deleting it, as they could on POSIX.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_READ,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    handle = h;
    return 0;
}

int CreateExclusive(const std::filesystem::path& path, Handle& handle) {
    handle = kNoHandle;
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    handle = h;
    return 0;
}

}  // namespace native

void CloseReading(Handle handle) {
    ::CloseHandle(Native(handle));
}

// Windows writes a file's cached bytes out on its own soon enough; nothing to start.
void StartWriteback(Handle) {}

long long ReadAt(Handle handle, void* buffer, std::size_t size, std::uint64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset & 0xFFFFFFFFu);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD done = 0;
    DWORD want = static_cast<DWORD>(std::min(size, kMaxChunk));
    if (!::ReadFile(Native(handle), buffer, want, &done, &at)) {
        // Reading at or past the end of a file is no error, just nothing.
        return ::GetLastError() == ERROR_HANDLE_EOF ? 0 : LastError();
    }
    return static_cast<long long>(done);
}

namespace native {

int WriteAll(Handle handle, const void* data, std::size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        DWORD done = 0;
        DWORD want = static_cast<DWORD>(std::min(size, kMaxChunk));
        if (!::WriteFile(Native(handle), p, want, &done, nullptr)) {
            return LastError();
        }
        if (done == 0) {
            return -EIO;
        }
        p += done;
        size -= done;
    }
    return 0;
}

int Sync(Handle handle) {
    return ::FlushFileBuffers(Native(handle)) ? 0 : LastError();
}

int Close(Handle handle) {
    return ::CloseHandle(Native(handle)) ? 0 : LastError();
}

int SyncDirectory(const std::filesystem::path&) {
    // Nothing to do: Rename() below moves with MOVEFILE_WRITE_THROUGH, which returns only once
    // the rename is on the disk, and Windows offers no way to flush a directory itself.
    return 0;
}

}  // namespace native

long long SizeOf(Handle handle) {
    LARGE_INTEGER size{};
    return ::GetFileSizeEx(Native(handle), &size) ? static_cast<long long>(size.QuadPart)
                                                  : LastError();
}

void CopyPermissions(const std::filesystem::path&, Handle) {
    // A new file inherits the folder's access rights, as the file it replaces did; the one
    // permission bit Windows keeps per file (read-only) would make the replacement fail.
}

namespace native {

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Replaces an existing target in one step, and is on the disk before it returns.
    return ::MoveFileExW(from.c_str(), to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)
               ? 0
               : DeniedOrInUse(to);
}

int RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Without MOVEFILE_REPLACE_EXISTING, a name taken meanwhile fails the move.
    return ::MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_WRITE_THROUGH) ? 0 : LastError();
}

int Remove(const std::filesystem::path& path) {
    return ::DeleteFileW(path.c_str()) ? 0 : DeniedOrInUse(path);
}

int MakeDirectory(const std::filesystem::path& path) {
    return ::CreateDirectoryW(path.c_str(), nullptr) ? 0 : LastError();
}

int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::CreateHardLinkW(to.c_str(), from.c_str(), nullptr) ? 0 : LastError();
}

// Flushing a whole volume needs an administrator's handle to it.
int SyncFileSystem(const std::filesystem::path&) {
    return -ENOSYS;
}

int SyncFile(const std::filesystem::path& path) {
    // FlushFileBuffers wants a handle that may write.
    HANDLE h = ::CreateFileW(path.c_str(), GENERIC_WRITE,
                             FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        return LastError();
    }
    const int rc = ::FlushFileBuffers(h) ? 0 : LastError();
    ::CloseHandle(h);
    return rc;
}

std::int64_t Now() {
    // 100-nanosecond intervals since 1601 to nanoseconds since 1970, as on every other system.
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    const std::int64_t ticks =
        static_cast<std::int64_t>(now.dwHighDateTime) << 32 | now.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
}

void Sleep(int milliseconds) {
    ::Sleep(static_cast<DWORD>(milliseconds));
}

}  // namespace native

constinit CallTable calls{
    .openForReading = native::OpenForReading,
    .createExclusive = native::CreateExclusive,
    .writeAll = native::WriteAll,
    .sync = native::Sync,
    .close = native::Close,
    .syncDirectory = native::SyncDirectory,
    .rename = native::Rename,
    .renameNew = native::RenameNew,
    .remove = native::Remove,
    .makeDirectory = native::MakeDirectory,
    .link = native::Link,
    .syncFile = native::SyncFile,
    .syncFileSystem = native::SyncFileSystem,
    .now = native::Now,
    .sleep = native::Sleep,
};

bool IsRegularFile(const std::filesystem::path& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

// Sharing and access rules decide: only opening tells.
bool IsReadableFile(const std::filesystem::path& path) {
    Handle handle = kNoHandle;
    std::uint64_t size = 0;
    if (OpenForReading(path, handle, size) != 0) {
        return false;
    }
    CloseReading(handle);
    return true;
}

bool IsDirectory(const std::filesystem::path& path) {
    DWORD attributes = Attributes(path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool Exists(const std::filesystem::path& path) {
    return Attributes(path) != INVALID_FILE_ATTRIBUTES;
}

unsigned long ProcessId() {
    return ::GetCurrentProcessId();
}

}  // namespace gh::sys
