#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "FileHandle.h"

// The handful of operating-system calls the file layer needs, in one place so that a port
// changes only its SystemCalls_*.cpp. Each returns 0 (or a count) on success and a negative
// errno-style code on failure; none throws. Only the file layer includes this header.
//
// The calls that change the disk pass through the fault seam (FaultInjection.h) on their way.
namespace gh::sys {

// Opens an existing file for reading; `size` is its size then, or kUnknownSize where the
// system does not tell it for nothing.
int OpenForReading(const std::filesystem::path& path, Handle& handle, std::uint64_t& size);
// Creates a new file that must not exist yet, for writing.
int CreateExclusive(const std::filesystem::path& path, Handle& handle);
// Reads up to `size` bytes at `offset`; returns the count (0 at the end) or -errno.
long long ReadAt(Handle handle, void* buffer, std::size_t size, std::uint64_t offset);
// Writes all bytes (retrying short writes); 0 or -errno.
int WriteAll(Handle handle, const void* data, std::size_t size);
int Sync(Handle handle);
// Asks the system to start writing the file's bytes to the disk without waiting, so that a later
// Sync() of many files finds most of them written. Only a hint: nothing is reported.
void StartWriteback(Handle handle);
// Closes a file written through CreateExclusive().
int Close(Handle handle);
// Closes a file opened for reading: nothing on the disk changes, so nothing is counted.
void CloseReading(Handle handle);
// Makes the directory's entries (a rename, create or remove inside it) durable.
int SyncDirectory(const std::filesystem::path& directory);
// Size of an open file; -errno on failure.
long long SizeOf(Handle handle);
// Gives `to` the permission bits of `from` when `from` exists (for a file that replaces another).
void CopyPermissions(const std::filesystem::path& from, Handle to);
// Renames over an existing file atomically.
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
int Remove(const std::filesystem::path& path);
int MakeDirectory(const std::filesystem::path& path);
// Whether the path names a regular file (following links).
bool IsRegularFile(const std::filesystem::path& path);
// Whether OpenForReading() would open it, found out without opening it where that is cheaper.
bool IsReadableFile(const std::filesystem::path& path);
bool IsDirectory(const std::filesystem::path& path);
bool Exists(const std::filesystem::path& path);
// Of this process, to tell its temporary files from another's.
unsigned long ProcessId();
// The wall clock, in nanoseconds since the epoch (the clock file times are kept by).
std::int64_t Now();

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
int StampOf(const std::filesystem::path& directory, DirectoryStamp& stamp);
// What a directory listing says of an entry; for links and where the file system does not say,
// only a look at the entry itself tells.
enum class EntryKind { RegularFile, Other, Unknown };
// Calls `entry` with each name in the directory but "." and "..".
int ListDirectory(const std::filesystem::path& directory,
                  void (*entry)(const char* name, EntryKind kind, void* context), void* context);
#endif

// The same calls as the system makes them, beneath the fault seam; only the seam calls these.
namespace native {
int CreateExclusive(const std::filesystem::path& path, Handle& handle);
int WriteAll(Handle handle, const void* data, std::size_t size);
int Sync(Handle handle);
// Closes a file written through CreateExclusive().
int Close(Handle handle);
// Closes a file opened for reading: nothing on the disk changes, so nothing is counted.
void CloseReading(Handle handle);
int SyncDirectory(const std::filesystem::path& directory);
int Rename(const std::filesystem::path& from, const std::filesystem::path& to);
int Remove(const std::filesystem::path& path);
int MakeDirectory(const std::filesystem::path& path);
std::int64_t Now();
}  // namespace native

}  // namespace gh::sys
