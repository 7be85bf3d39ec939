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

// As another program would hold a file for a while: the n-th call that opens, creates, renames,
// removes, links or syncs a file by its name (opening one to read included, which Arm() does not
// count), and every try of it again, answers sys::kInUse until it has answered so `tries` times;
// the next try goes through. The waits between the tries pass at once and are only added up.
// Disarm() ends it.
void Hold(long n, long tries);
// Calls seen that Hold() may answer, since the last Hold() or Disarm(); tries again not counted.
long HoldableCount();
// How many tries Hold() answered, and the waits the file layer asked for meanwhile.
long HeldTries();
long WaitedMilliseconds();
// The call Hold() held last: what it did and the file's name.
std::string HeldCall();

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
