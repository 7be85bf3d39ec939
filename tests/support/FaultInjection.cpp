// The counting, failing and recording call table, put over the file layer's own before main() in
// every test program that uses the seam.
#include "support/FaultInjection.h"

#include <map>
#include <mutex>

#include "fileio/SystemCalls.h"

namespace gh::faults {
namespace {

struct Seam {
    std::mutex mutex;
    long armedAt = 0;
    long seen = 0;
    int armedError = 0;
    // The call the armed fault failed, and the last of its tries again that failed too.
    int failedKind = 0;
    std::filesystem::path failed;
    long lastFailedTry = 0;
    bool recording = false;
    std::vector<Operation> recorded;
    // Which file each open handle writes, so a record can name it.
    std::map<sys::Handle, std::filesystem::path> open;
    // Hold(): the n-th holdable call, the tries left to answer in use, the call being held.
    long holdAt = 0;
    long holdTries = 0;
    long holdableSeen = 0;
    long heldTries = 0;
    long waited = 0;
    bool holding = false;
    int heldKind = 0;
    std::filesystem::path held;
    std::string heldCall;  // the call held, for the tests' messages
    std::int64_t clockOffset = 0;
    std::int64_t directoryTimeGrain = 0;
    // The table the seam was put over: the calls it passes on to.
    sys::CallTable below;

    Seam();
};

Seam& TheSeam() {
    // Built on first use, so the table is in place by the time any caller holds the seam.
    static Seam seam;
    return seam;
}

// What CheckHeld() is told an open to read is: no Op, as no other seam counts it.
constexpr int kOpenKind = -1;
// What Check() is told of a call on a handle: never tried again.
constexpr int kNoKind = -2;

// 0 to go ahead, or the error the operation fails with. A fault stays: the file layer's tries again
// of the failed call (of `kind`, at `path`), made right after it, fail with it too, as they would
// on a failing disk.
int Check(int kind = kNoKind, const std::filesystem::path& path = {}) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    ++seam.seen;
    if (seam.armedAt == 0) {
        return 0;
    }
    if (seam.seen == seam.armedAt) {
        seam.failedKind = kind;
        seam.failed = path;
        seam.lastFailedTry = seam.seen;
        return seam.armedError;
    }
    if (seam.seen == seam.lastFailedTry + 1 && kind != kNoKind && kind == seam.failedKind &&
        path == seam.failed) {
        seam.lastFailedTry = seam.seen;
        return seam.armedError;
    }
    return 0;
}

// 0 to go ahead, or sys::kInUse while the call (of `kind`, at `path`) is held. The same call right
// after a held one is a try again: the file layer makes no other call between two tries.
int CheckHeld(int kind, const std::filesystem::path& path) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    if (seam.holdAt == 0) {
        return 0;
    }
    if (!(seam.holding && kind == seam.heldKind && path == seam.held)) {
        seam.holding = false;
        if (++seam.holdableSeen != seam.holdAt) {
            return 0;
        }
        seam.holding = true;
        seam.heldKind = kind;
        seam.held = path;
        seam.heldCall = std::string(kind == kOpenKind ? "open" : Name(static_cast<Op>(kind))) +
                        " " + path.filename().string();
    }
    if (seam.heldTries == seam.holdTries) {
        seam.holding = false;
        return 0;
    }
    ++seam.heldTries;
    return sys::kInUse;
}

void Record(Op op, const std::filesystem::path& path, const std::filesystem::path& to = {},
            const void* bytes = nullptr, std::size_t size = 0) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    if (seam.recording) {
        // Operations without data keep an empty `bytes`. The data is copied, since the caller's
        // buffer need not outlive the call.
        seam.recorded.push_back(
            {op, path, to, bytes ? std::string(static_cast<const char*>(bytes), size) : ""});
    }
}

// The file a handle was opened on, while recording.
std::filesystem::path FileOf(sys::Handle handle) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    const auto found = seam.open.find(handle);
    // A handle opened before recording began is not in the map and gives an empty path.
    return found != seam.open.end() ? found->second : std::filesystem::path();
}

void Opened(sys::Handle handle, const std::filesystem::path& path) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    if (seam.recording) {
        seam.open[handle] = path;
    }
}

void Closed(sys::Handle handle) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    // Erases whether or not recording is on; an unknown handle is simply not found.
    seam.open.erase(handle);
}

int OpenForReading(const std::filesystem::path& path, sys::Handle& handle, std::uint64_t& size) {
    handle = sys::kNoHandle;
    if (const int held = CheckHeld(kOpenKind, path)) {
        return -held;
    }
    return TheSeam().below.openForReading(path, handle, size);
}

int CreateExclusive(const std::filesystem::path& path, sys::Handle& handle) {
    handle = sys::kNoHandle;
    if (const int held = CheckHeld(static_cast<int>(Op::Create), path)) {
        return -held;
    }
    if (const int injected = Check(static_cast<int>(Op::Create), path)) {
        return -injected;
    }
    const int rc = TheSeam().below.createExclusive(path, handle);
    if (rc == 0) {
        Opened(handle, path);
        Record(Op::Create, path);
    }
    return rc;
}

int WriteAll(sys::Handle handle, const void* data, std::size_t size) {
    // One call counts as one operation whatever its size, and an injected failure writes none of
    // the bytes.
    if (const int injected = Check()) {
        return -injected;
    }
    const int rc = TheSeam().below.writeAll(handle, data, size);
    if (rc == 0) {
        Record(Op::Write, FileOf(handle), {}, data, size);
    }
    return rc;
}

// Fails the call when armed; otherwise makes it, and records it when it succeeded. A call by name
// may be held first.
template <typename Call>
int Passed(Op op, const std::filesystem::path& path, const std::filesystem::path& to, Call call,
           bool byName = false) {
    if (byName) {
        if (const int held = CheckHeld(static_cast<int>(op), path)) {
            return -held;
        }
    }
    if (const int injected = byName ? Check(static_cast<int>(op), path) : Check()) {
        return -injected;
    }
    const int rc = call(TheSeam().below);
    if (rc == 0) {
        Record(op, path, to);
    }
    return rc;
}

int Sync(sys::Handle handle) {
    return Passed(Op::Sync, FileOf(handle), {},
                  [handle](const sys::CallTable& below) { return below.sync(handle); });
}

int Close(sys::Handle handle) {
    // A failed close still lets go of the handle; only its error is made up.
    const int injected = Check();
    // The name is looked up before Closed() forgets it, and the entry goes before the real close.
    // Once closed, the system may give the same handle value to another thread's new file, whose
    // entry a later erase would remove.
    const std::filesystem::path file = FileOf(handle);
    Closed(handle);
    const int rc = TheSeam().below.close(handle);
    // The injected error wins over the real result, and the close is not recorded although the
    // handle is gone.
    if (injected != 0) {
        return -injected;
    }
    if (rc == 0) {
        Record(Op::Close, file);
    }
    return rc;
}

int SyncDirectory(const std::filesystem::path& directory) {
    return Passed(Op::SyncDirectory, directory, {}, [&directory](const sys::CallTable& below) {
        return below.syncDirectory(directory);
    });
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Passed(
        Op::Rename, from, to, [&](const sys::CallTable& below) { return below.rename(from, to); },
        true);
}

// To the tests, and to the crash model, a rename like any other.
int RenameNew(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Passed(
        Op::Rename, from, to,
        [&](const sys::CallTable& below) { return below.renameNew(from, to); }, true);
}

int Remove(const std::filesystem::path& path) {
    return Passed(
        Op::Remove, path, {}, [&path](const sys::CallTable& below) { return below.remove(path); },
        true);
}

int MakeDirectory(const std::filesystem::path& path) {
    return Passed(Op::MakeDirectory, path, {},
                  [&path](const sys::CallTable& below) { return below.makeDirectory(path); });
}

int Link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return Passed(
        Op::Link, from, to, [&](const sys::CallTable& below) { return below.link(from, to); },
        true);
}

int SyncFileSystem(const std::filesystem::path& directory) {
    return Passed(Op::SyncFileSystem, directory, {}, [&directory](const sys::CallTable& below) {
        return below.syncFileSystem(directory);
    });
}

int SyncFile(const std::filesystem::path& path) {
    return Passed(
        Op::Sync, path, {}, [&path](const sys::CallTable& below) { return below.syncFile(path); },
        true);
}

std::int64_t Now() {
    Seam& seam = TheSeam();
    const std::int64_t offset = [&seam] {
        const std::lock_guard<std::mutex> lock(seam.mutex);
        return seam.clockOffset;
    }();
    return seam.below.now() + offset;
}

// No time passes: a test holds a file for as many tries as it likes without waiting for them.
void Sleep(int milliseconds) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.waited += milliseconds;
}

#ifndef _WIN32
int StampOf(const std::filesystem::path& directory, sys::DirectoryStamp& stamp) {
    Seam& seam = TheSeam();
    const std::int64_t grain = [&seam] {
        const std::lock_guard<std::mutex> lock(seam.mutex);
        return seam.directoryTimeGrain;
    }();
    const int rc = seam.below.stampOf(directory, stamp);
    if (grain > 0) {
        stamp.modified -= stamp.modified % grain;
        stamp.changed -= stamp.changed % grain;
    }
    return rc;
}
#endif

Seam::Seam() : below(sys::calls) {
    sys::calls = {
        .openForReading = OpenForReading,
        .createExclusive = CreateExclusive,
        .writeAll = WriteAll,
        .sync = Sync,
        .close = Close,
        .syncDirectory = SyncDirectory,
        .rename = Rename,
        .renameNew = RenameNew,
        .remove = Remove,
        .makeDirectory = MakeDirectory,
        .link = Link,
        .syncFile = SyncFile,
        .syncFileSystem = SyncFileSystem,
        .now = Now,
        .sleep = Sleep,
#ifndef _WIN32
        .stampOf = StampOf,
#endif
    };
}

// Put over the file layer's table before main(), so that no thread a test starts sees it change.
[[maybe_unused]] const Seam& installed = TheSeam();

}  // namespace

void Arm(long n, int systemError) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.armedAt = n;
    seam.armedError = systemError;
    seam.seen = 0;
    // A new attempt: its first call is no try again of the last attempt's failed one.
    seam.lastFailedTry = 0;
    seam.failedKind = kNoKind;
    seam.failed.clear();
}

void Disarm() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.armedAt = 0;
    seam.seen = 0;
    seam.holdAt = 0;
    seam.holding = false;
}

void Hold(long n, long tries) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.holdAt = n;
    seam.holdTries = tries;
    seam.holdableSeen = 0;
    seam.heldTries = 0;
    seam.waited = 0;
    seam.holding = false;
    seam.heldCall.clear();
}

long HoldableCount() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.holdableSeen;
}

long HeldTries() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.heldTries;
}

std::string HeldCall() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.heldCall;
}

long WaitedMilliseconds() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.waited;
}

long Count() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    return seam.seen;
}

void StartRecording() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.recording = true;
    seam.recorded.clear();
    // Files already open are forgotten, so their later writes are recorded with an empty path.
    seam.open.clear();
}

void StopRecording() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.recording = false;
    // The record itself is kept for Recorded() to return; just the handle names are dropped.
    seam.open.clear();
}

const std::vector<Operation>& Recorded() {
    // Refers to the live record, which the next StartRecording() empties; copy what must outlast
    // that.
    return TheSeam().recorded;
}

void SetClockOffset(std::int64_t nanoseconds) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.clockOffset = nanoseconds;
}

void SetDirectoryTimeGrain(std::int64_t nanoseconds) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.directoryTimeGrain = nanoseconds;
}

const char* Name(Op op) {
    switch (op) {
        case Op::Create:
            return "create";
        case Op::Write:
            return "write";
        case Op::Sync:
            return "sync";
        case Op::Close:
            return "close";
        case Op::Rename:
            return "rename";
        case Op::Remove:
            return "remove";
        case Op::MakeDirectory:
            return "mkdir";
        case Op::SyncDirectory:
            return "sync directory";
        case Op::Link:
            return "link";
        case Op::SyncFileSystem:
            return "sync file system";
    }
    // Reached just for a value outside the enumerators. With no default label, compilers can warn
    // when a new Op lacks a name here.
    return "?";
}

}  // namespace gh::faults
