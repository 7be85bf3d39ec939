#include "fileio/AtomicOutputFile.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <optional>
#include <set>
#include <utility>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace gh {
namespace {
constexpr std::size_t kBufferSize = 64 * 1024;
std::atomic<unsigned> temporaryCounter{0};

// The folder that holds `file`: a bare relative name's is the current one, not "".
std::filesystem::path FolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
    // Built on the native name: going through a narrow string would garble it on Windows.
    const std::filesystem::path::string_type suffix =
        std::filesystem::path(".~gh" + std::to_string(sys::ProcessId()) + "-" +
                              std::to_string(temporaryCounter++))
            .native();
    // Both systems take 255 units in a name (bytes here, UTF-16 units on Windows): the target's
    // name is cut so that any name its target may have, the temporary may have too.
    constexpr std::size_t kMaxNameUnits = 255;
    std::filesystem::path::string_type name = target.filename().native();
    name.resize(std::min(name.size(), kMaxNameUnits - suffix.size()));
    return target.parent_path() / (name + suffix);
}
}  // namespace

AtomicOutputFile::AtomicOutputFile(std::filesystem::path target, std::string name,
                                   Placement placement)
    : target_(std::move(target)), name_(std::move(name)), placement_(placement) {
    for (int attempt = 0;; ++attempt) {
        temporary_ = TemporaryBeside(target_);
        const int rc = -sys::CreateExclusive(temporary_, handle_);
        if (rc == 0) {
            break;
        }
        handle_ = sys::kNoHandle;
        if (rc != EEXIST || attempt > 100) {
            finished_ = true;
            throw FileError::FromSystem(rc, name_, "create");
        }
    }
    sys::CopyPermissions(target_, handle_);
}

AtomicOutputFile::~AtomicOutputFile() {
    Abandon();
}

void AtomicOutputFile::Abandon() noexcept {
    if (finished_) {
        return;
    }
    finished_ = true;
    if (handle_ != sys::kNoHandle) {
        sys::Close(handle_);
        handle_ = sys::kNoHandle;
    }
    sys::Remove(temporary_);
}

void AtomicOutputFile::Fail(int systemError, std::string_view action) {
    Abandon();
    throw FileError::FromSystem(systemError, name_, action);
}

void AtomicOutputFile::Flush() {
    if (buffer_.empty()) {
        return;
    }
    const int rc = -sys::WriteAll(handle_, buffer_.data(), buffer_.size());
    buffer_.clear();
    if (rc != 0) {
        Fail(rc, "write");
    }
}

void AtomicOutputFile::Write(const void* data, std::size_t size) {
    if (finished_ || synced_) {
        throw FileError(FileCause::Generic, 0, name_, "write", "file already closed");
    }
    if (buffer_.size() + size <= kBufferSize) {
        if (buffer_.capacity() < kBufferSize) {
            buffer_.reserve(kBufferSize);
        }
        buffer_.append(static_cast<const char*>(data), size);
        return;
    }
    Flush();
    if (size < kBufferSize) {
        buffer_.append(static_cast<const char*>(data), size);
        return;
    }
    if (const int rc = -sys::WriteAll(handle_, data, size); rc != 0) {
        Fail(rc, "write");
    }
}

void AtomicOutputFile::FinishWriting() {
    Flush();
    std::string().swap(buffer_);
    // Written out while the next files are filled, the sync of them all waits the less.
    sys::StartWriteback(handle_);
}

void AtomicOutputFile::CloseWritten() {
    if (finished_ || synced_ || closed_) {
        throw FileError(FileCause::Generic, 0, name_, "write", "file already closed");
    }
    Flush();
    std::string().swap(buffer_);
    // A close can report what a write could not, so it is checked like one.
    const int rc = -sys::Close(handle_);
    handle_ = sys::kNoHandle;
    if (rc != 0) {
        Fail(rc, "write");
    }
    closed_ = true;
}

void AtomicOutputFile::Sync() {
    if (finished_) {
        throw FileError(FileCause::Generic, 0, name_, "write", "file already closed");
    }
    if (synced_) {
        return;
    }
    if (closed_) {
        if (const int rc = -sys::SyncFile(temporary_); rc != 0) {
            Fail(rc, "write");
        }
        synced_ = true;
        return;
    }
    Flush();
    if (const int rc = -sys::Sync(handle_); rc != 0) {
        Fail(rc, "write");
    }
    // A close can report what a write could not, so it is checked like one.
    const int rc = -sys::Close(handle_);
    handle_ = sys::kNoHandle;
    if (rc != 0) {
        Fail(rc, "write");
    }
    synced_ = true;
}

void AtomicOutputFile::RenameIntoPlace() {
    if (placement_ == Placement::NewName) {
        const int rc = -sys::RenameNew(temporary_, target_);
        if (rc == EEXIST) {
            Abandon();
            throw FileError(FileCause::Refused, rc, name_, "create",
                            "another program made a file of that name meanwhile; it is left as "
                            "it is");
        }
        if (rc != 0) {
            Fail(rc, "create");
        }
    } else if (const int rc = -sys::Rename(temporary_, target_); rc != 0) {
        Fail(rc, "replace");
    }
    finished_ = true;
}

void AtomicOutputFile::Commit(Durability durability) {
    if (durability == Durability::Synced) {
        CommitAll({this});
        return;
    }
    if (finished_) {
        throw FileError(FileCause::Generic, 0, name_, "write", "file already closed");
    }
    if (!synced_ && !closed_) {
        Flush();
        const int rc = -sys::Close(handle_);
        handle_ = sys::kNoHandle;
        if (rc != 0) {
            Fail(rc, "write");
        }
    }
    RenameIntoPlace();
}

void AtomicOutputFile::CommitAll(const std::vector<AtomicOutputFile*>& files,
                                 const std::function<void(std::size_t)>& renamed) {
    // Every file whole on the disk before the first one takes its name. Files closed unsynced are
    // synced with one sync of their file system: a thousand syncs of one file each cost seconds.
    const auto unsynced = [](const AtomicOutputFile* file) {
        return file->closed_ && !file->synced_ && !file->finished_;
    };
    const auto closed = std::find_if(files.begin(), files.end(), unsynced);
    // One file alone is synced by itself: the whole file system may hold much more to write.
    if (std::count_if(files.begin(), files.end(), unsynced) > 1) {
        const int rc = -sys::SyncFileSystem(FolderOf((*closed)->temporary_));
        if (rc != 0 && rc != ENOSYS) {
            (*closed)->Fail(rc, "write");
        }
        if (rc == 0) {
            // Those of other folders may lie on another file system, and are synced one by one.
            const std::filesystem::path folder = FolderOf((*closed)->temporary_);
            for (AtomicOutputFile* file : files) {
                file->synced_ =
                    file->synced_ || (file->closed_ && FolderOf(file->temporary_) == folder);
            }
        }
    }
    for (AtomicOutputFile* file : files) {
        file->Sync();
    }
    // Each name is heard of only once its folder is synced: a name reported in place must still
    // be there after a crash, also when a later rename stops the commit part-way.
    std::size_t renamedCount = 0;
    const auto syncFolders = [&files, &renamedCount]() -> std::optional<FileError> {
        std::set<std::filesystem::path> folders;
        for (std::size_t i = 0; i < renamedCount; ++i) {
            folders.insert(FolderOf(files[i]->target_));
        }
        for (const std::filesystem::path& folder : folders) {
            if (const int rc = -sys::SyncDirectory(folder); rc != 0) {
                const AtomicOutputFile& first = **std::find_if(
                    files.begin(), files.end(), [&folder](const AtomicOutputFile* file) {
                        return FolderOf(file->target_) == folder;
                    });
                return FileError::FromSystem(rc, first.name_, "write");
            }
        }
        return std::nullopt;
    };
    // Those renamed, once their folders are synced. When that sync fails, a new name is taken back
    // (nothing was there before it, and it may not outlive a crash); a replaced file stays in
    // place, as its old bytes are gone, and is heard of all the same.
    const auto report = [&](bool durable) {
        for (std::size_t i = 0; i < renamedCount; ++i) {
            if (!durable && files[i]->placement_ == Placement::NewName) {
                sys::Remove(files[i]->target_);
            } else if (renamed) {
                renamed(i);
            }
        }
    };
    try {
        for (; renamedCount < files.size(); ++renamedCount) {
            files[renamedCount]->RenameIntoPlace();
        }
    } catch (const FileError&) {
        // What was renamed before the failure is made durable and told first; when that sync
        // fails too, its error is the one that goes on.
        const std::optional<FileError> syncError = syncFolders();
        report(!syncError);
        if (syncError) {
            throw *syncError;
        }
        throw;
    }
    const std::optional<FileError> syncError = syncFolders();
    report(!syncError);
    if (syncError) {
        throw *syncError;
    }
}

}  // namespace gh
