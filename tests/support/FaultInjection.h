#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace gh::faults {

// Tests' seam over the file layer's call table (fileio/SystemCalls.h): in a test program that
// uses it, every create, write, sync, close, rename, remove, directory creation, directory
// sync and link passes through it, so no write path can escape it. When armed, the n-th of them
// fails with the given system error instead. When recording, each one that happened is kept, with
// the bytes written, for tests that check what a write path did and in which order. A link records
// its source as `path` and its new name as `to`; a sync by name records the file.
enum class Op {
    Create,
    Write,
    Sync,
    Close,
    Rename,
    Remove,
    MakeDirectory,
    SyncDirectory,
    Link,
    SyncFileSystem
};

struct Operation {
    Op op;
    std::filesystem::path path;  // the file or directory; a rename's source
    std::filesystem::path to;    // a rename's target
    std::string bytes;           // what a write wrote
};

void Arm(long n, int systemError);
void Disarm();
// Operations seen since the last Arm() or Disarm().
long Count();

// Starts a new record (and keeps recording until StopRecording()).
void StartRecording();
void StopRecording();
const std::vector<Operation>& Recorded();

// Moves the clock the file layer reads (for how long a directory has been unchanged) by this
// much; 0 puts it back.
void SetClockOffset(std::int64_t nanoseconds);
// Makes the file layer see directories' times rounded down to this grain, as on a file system
// that keeps whole seconds (or two, on FAT); 0 puts back the times as they are.
void SetDirectoryTimeGrain(std::int64_t nanoseconds);

const char* Name(Op op);

}  // namespace gh::faults
