#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <iterator>

#include "fileio/FileHandle.h"

// The handful of operating-system calls the file layer needs, in one place so that a port
// changes only its SystemCalls_*.cpp. Each returns 0 (or a count) on success and a negative
// errno-style code on failure; none throws. Only the file layer includes this header, and the
// tests: their fault seam (tests/support/FaultInjection.h) swaps the call table below, and some
// name what a held file answers.
namespace gh::sys {

#ifndef _WIN32
// What tells whether a directory's entries may have changed: its identity and the times of its
// last change. Entries can only have changed when the stamp differs.
struct DirectoryStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;
    friend bool operator==(const DirectoryStamp&, const DirectoryStamp&) = default;
};
#endif

// What a call answers while another program holds the file (on Windows, a sharing or lock
// violation). No POSIX call of the table answers it: a file there is never held that way.
constexpr int kInUse = ETXTBSY;

// The calls that change the disk, the clock and directories' stamps, the opening of a file to
// read and the wait before trying a held file again: the file layer makes them through this
// table, which points straight at the system's calls. Tests put a table of their own in its place
// to fail, count, hold or record each one; a shipped program never does.
struct CallTable {
    // Opens an existing file for reading; `size` is its size then, or kUnknownSize where the
    // system does not tell it for nothing.
    int (*openForReading)(const std::filesystem::path& path, Handle& handle, std::uint64_t& size);
    // Creates a new file that must not exist yet, for writing.
    int (*createExclusive)(const std::filesystem::path& path, Handle& handle);
    // Writes all bytes (retrying short writes); 0 or -errno.
    int (*writeAll)(Handle handle, const void* data, std::size_t size);
    int (*sync)(Handle handle);
    // Closes a file written through createExclusive; the handle is gone even when this fails.
    int (*close)(Handle handle);
    // Makes the directory's entries (a rename, create or remove inside it) durable.
    int (*syncDirectory)(const std::filesystem::path& directory);
    // Renames over an existing file atomically.
    int (*rename)(const std::filesystem::path& from, const std::filesystem::path& to);
    // Renames to a name that must be free: -EEXIST, changing nothing, when anything holds it.
    int (*renameNew)(const std::filesystem::path& from, const std::filesystem::path& to);
    int (*remove)(const std::filesystem::path& path);
    int (*makeDirectory)(const std::filesystem::path& path);
    // Gives an existing file a second name (a hard link); `to` must not exist.
    int (*link)(const std::filesystem::path& from, const std::filesystem::path& to);
    // Makes an existing file's bytes durable, by its name.
    int (*syncFile)(const std::filesystem::path& path);
    // Makes everything written to the file system that holds `directory` durable at once, files'
    // bytes and directories' entries alike; -ENOSYS where the system cannot.
    int (*syncFileSystem)(const std::filesystem::path& directory);
    // The wall clock, in nanoseconds since the epoch (the clock file times are kept by).
    std::int64_t (*now)();
    // Waits this long before a held file is tried again.
    void (*sleep)(int milliseconds);
#ifndef _WIN32
    // Tests make its times as coarse as some file systems keep them.
    int (*stampOf)(const std::filesystem::path& directory, DirectoryStamp& stamp);
#endif
};

// Defined in SystemCalls_*.cpp, before any code runs, so no file operation ever finds it empty.
extern CallTable calls;

// Whether a link failed only because this disk or system gives none here: not every file system
// links (FAT, some shares), nor across devices, nor where the system forbids linking another's
// file. `error` is positive, as errno.
inline bool CannotLinkHere(int error) {
    switch (error) {
        case EXDEV:
        case EPERM:
        case ENOTSUP:
#if EOPNOTSUPP != ENOTSUP
        case EOPNOTSUPP:
#endif
        case EMLINK:
        case ENOSYS:
            return true;
        default:
            return false;
    }
}

// The waits between tries of a file another program holds, in milliseconds: short at first, as a
// scanner or indexer lets go within moments, and under two seconds in all before the error is
// told.
constexpr int kInUseWaits[] = {10, 20, 50, 100, 200, 300, 400, 400, 500};
constexpr int kMostTries = static_cast<int>(std::size(kInUseWaits)) + 1;

// The table's calls, as the file layer makes them. Those that open, replace, rename or remove a
// file by its name try again while it is held (SystemCalls.cpp); the others go straight through.
int OpenForReading(const std::filesystem::path& path, Handle& handle, std::uint64_t& size);
int CreateExclusive(const std::filesystem::path& path, Handle& handle);
inline int WriteAll(Handle handle, const void* data, std::size_t size) {
    return calls.writeAll(handle, data, size);
}
inline int Sync(Handle handle) {
    return calls.sync(handle);
}
inline int Close(Handle handle) {
    return calls.close(handle);
}
inline int SyncDirectory(const std::filesystem::path& directory) {
    return calls.syncDirectory(directory);
}
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
int RenameNew(const std::filesystem::path& from, const std::filesystem::path& to);
int Remove(const std::filesystem::path& path);
inline int MakeDirectory(const std::filesystem::path& path) {
    return calls.makeDirectory(path);
}
int Link(const std::filesystem::path& from, const std::filesystem::path& to);
int SyncFile(const std::filesystem::path& path);
inline int SyncFileSystem(const std::filesystem::path& directory) {
    return calls.syncFileSystem(directory);
}
inline std::int64_t Now() {
    return calls.now();
}
#ifndef _WIN32
inline int StampOf(const std::filesystem::path& directory, DirectoryStamp& stamp) {
    return calls.stampOf(directory, stamp);
}
#endif

// Reads up to `size` bytes at `offset`; returns the count (0 at the end) or -errno.
long long ReadAt(Handle handle, void* buffer, std::size_t size, std::uint64_t offset);
// Asks the system to start writing the file's bytes to the disk without waiting, so that a later
// Sync() of many files finds most of them written. Only a hint: nothing is reported.
void StartWriteback(Handle handle);
// Closes a file opened for reading: nothing on the disk changes, so it is no call of the table.
void CloseReading(Handle handle);
// Size of an open file; -errno on failure.
long long SizeOf(Handle handle);
// Gives `to` the permission bits of `from` when `from` exists (for a file that replaces another).
void CopyPermissions(const std::filesystem::path& from, Handle to);
// Whether the path names a regular file (following links).
bool IsRegularFile(const std::filesystem::path& path);
// Whether OpenForReading() would open it, found out without opening it where that is cheaper.
bool IsReadableFile(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// Of this process, to tell its temporary files from another's.
unsigned long ProcessId();

#ifndef _WIN32
// What a directory listing says of an entry; for links and where the file system does not say,
// only a look at the entry itself tells.
enum class EntryKind { RegularFile, Other, Unknown };
// Calls `entry` with each name in the directory but "." and "..".
int ListDirectory(const std::filesystem::path& directory,
                  void (*entry)(const char* name, EntryKind kind, void* context), void* context);
#endif

}  // namespace gh::sys
