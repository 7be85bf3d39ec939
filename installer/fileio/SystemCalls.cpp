// The calls that change the disk, between the file layer and the system: each is counted and, in
// tests, failed or recorded here (FaultInjection.h), so no caller can forget to.
#include <map>
#include <mutex>

#include "FaultInjection.h"
#include "SystemCalls.h"

namespace gh {
namespace faults {
namespace {

// One state shared by both halves of the code: the control functions in `faults` set it, and the
// wrappers in `sys` consult it around each native call. A wrapper first asks Check(), then makes
// the native call, and records it only if it succeeded, so the record holds just what took effect.
// Every function that takes the mutex lets it go before a native call, so slow disk work never
// holds up other threads here.
struct Seam {
    std::mutex mutex;
    // Which operation fails, counted from 1 since Arm(); 0 means none.
    long armedAt = 0;
    long seen = 0;
    // Positive, as errno; the wrappers negate it.
    int armedError = 0;
    bool recording = false;
    std::vector<Operation> recorded;
    // Which file each open handle writes, so a record can name it.
    std::map<sys::Handle, std::filesystem::path> open;
    // Nanoseconds added to the system's clock by Now(); may be negative.
    std::int64_t clockOffset = 0;
};

Seam& TheSeam() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static Seam seam;
    return seam;
}

// 0 to go ahead, or the error the operation fails with.
int Check() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    ++seam.seen;
    // Equality makes the failure a single one: after Arm(3, ENOSPC) the first two calls get 0, the
    // third ENOSPC, and the fourth 0 again.
    return seam.armedAt > 0 && seam.seen == seam.armedAt ? seam.armedError : 0;
}

void Record(Op op, const std::filesystem::path& path, const std::filesystem::path& to = {},
            const void* bytes = nullptr, std::size_t size = 0) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    if (seam.recording) {
        // The bytes are copied, since the caller's buffer need not outlive the call.
        seam.recorded.push_back(
            {op, path, to, bytes ? std::string(static_cast<const char*>(bytes), size) : ""});
    }
}

// The file a handle was opened on, while recording.
std::filesystem::path FileOf(sys::Handle handle) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    const auto found = seam.open.find(handle);
    // Empty for a file opened before recording began.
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
    // Done even when not recording; erasing an absent handle does nothing.
    seam.open.erase(handle);
}

}  // namespace

void Arm(long n, int systemError) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.armedAt = n;
    seam.armedError = systemError;
    // Restarts the count, so `n` is relative to this call.
    seam.seen = 0;
}

void Disarm() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.armedAt = 0;
    // Count() reads 0 from here on, so take the number before disarming.
    seam.seen = 0;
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
    seam.open.clear();
}

void StopRecording() {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.recording = false;
    // Only the handle names go; the operations stay for Recorded() until the next
    // StartRecording().
    seam.open.clear();
}

const std::vector<Operation>& Recorded() {
    return TheSeam().recorded;
}

void SetClockOffset(std::int64_t nanoseconds) {
    Seam& seam = TheSeam();
    const std::lock_guard<std::mutex> lock(seam.mutex);
    seam.clockOffset = nanoseconds;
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
    }
    return "?";
}

}  // namespace faults

namespace sys {

using faults::Op;

int CreateExclusive(const std::filesystem::path& path, Handle& handle) {
    // Set before the check, so an injected failure leaves no stale handle with the caller.
    handle = kNoHandle;
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::CreateExclusive(path, handle);
    if (rc == 0) {
        faults::Opened(handle, path);
        faults::Record(Op::Create, path);
    }
    return rc;
}

// Counts as one operation however many system writes it takes. A failed call leaves no record,
// even if part of the bytes were written.
int WriteAll(Handle handle, const void* data, std::size_t size) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::WriteAll(handle, data, size);
    if (rc == 0) {
        // FileOf() has released the mutex before Record() locks it; the mutex is not recursive, so
        // neither may call the other while holding it.
        faults::Record(Op::Write, faults::FileOf(handle), {}, data, size);
    }
    return rc;
}

int Sync(Handle handle) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::Sync(handle);
    if (rc == 0) {
        faults::Record(Op::Sync, faults::FileOf(handle));
    }
    return rc;
}

int Close(Handle handle) {
    // A failed close still lets go of the handle; only its error is made up.
    const int injected = faults::Check();
    // Looked up now, because Closed() drops the entry. That in turn comes before the native close,
    // after which the system may give the same handle value to another thread's new file, whose
    // entry would then be erased.
    const std::filesystem::path file = faults::FileOf(handle);
    faults::Closed(handle);
    const int rc = native::Close(handle);
    if (injected != 0) {
        return -injected;
    }
    if (rc == 0) {
        faults::Record(Op::Close, file);
    }
    return rc;
}

// Neither counted nor recorded, so reading files does not shift which operation an armed failure
// hits.
void CloseReading(Handle handle) {
    native::Close(handle);
}

int SyncDirectory(const std::filesystem::path& directory) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::SyncDirectory(directory);
    if (rc == 0) {
        faults::Record(Op::SyncDirectory, directory);
    }
    return rc;
}

int Rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::Rename(from, to);
    if (rc == 0) {
        faults::Record(Op::Rename, from, to);
    }
    return rc;
}

int Remove(const std::filesystem::path& path) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::Remove(path);
    if (rc == 0) {
        faults::Record(Op::Remove, path);
    }
    return rc;
}

int MakeDirectory(const std::filesystem::path& path) {
    if (const int injected = faults::Check()) {
        return -injected;
    }
    const int rc = native::MakeDirectory(path);
    if (rc == 0) {
        faults::Record(Op::MakeDirectory, path);
    }
    return rc;
}

std::int64_t Now() {
    // The lambda confines the lock to reading the offset. Asking the time is not counted as an
    // operation.
    const std::int64_t offset = [] {
        faults::Seam& seam = faults::TheSeam();
        const std::lock_guard<std::mutex> lock(seam.mutex);
        return seam.clockOffset;
    }();
    return native::Now() + offset;
}

}  // namespace sys
}  // namespace gh
