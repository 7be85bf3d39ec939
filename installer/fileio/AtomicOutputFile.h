#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/FileHandle.h"

namespace gh {

// Writes a file so that it is never seen half-written: the bytes go to a temporary file beside
// the target, and Commit() renames it over the target. Until then (and after any failure) the
// target is exactly as it was and the temporary file is removed. A synced commit is durable: the
// file is synced before the rename and its folder after it, so a crash of the machine leaves the
// old file or the new one, and whatever the caller writes next comes after it on the disk.
class AtomicOutputFile {
  public:
    enum class Durability { Flushed, Synced };

    // What the target's name may hold when the file takes it: NewName refuses (FileCause::Refused)
    // anything another program put there since the name was found free, instead of replacing it.
    enum class Placement { Replace, NewName };

    // `name` is how errors name the file (e.g. its game path).
    AtomicOutputFile(std::filesystem::path target, std::string name,
                     Placement placement = Placement::Replace);
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;
    ~AtomicOutputFile();

    void Write(const void* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Flushed skips both syncs: for files nothing depends on (demo folders, measurements).
    void Commit(Durability durability = Durability::Synced);
    // Commits several files durably at once, faster than one by one: all synced, then all renamed,
    // then each folder synced once; `renamed` then hears of each, by index, in order. A failure
    // leaves the files not yet renamed as they were and throws FileError; those renamed before it
    // are made durable and heard of first. When a folder's sync fails, the new names (NewName)
    // are taken back unheard of, and the files that replaced others stay and are heard of.
    static void CommitAll(const std::vector<AtomicOutputFile*>& files,
                          const std::function<void(std::size_t)>& renamed = {});
    // Writes out what is buffered and lets go of the buffer, for a file kept open until a
    // CommitAll() with many others; nothing more may be written.
    void FinishWriting();
    // Writes out what is buffered and closes the file unsynced, for one of very many files that a
    // CommitAll() then syncs with one sync of the file system where the system has one (each file
    // on its own otherwise); nothing more may be written.
    void CloseWritten();
    // Makes what was written durable now, ahead of Commit(), for a caller that takes a last look
    // at the target just before it is replaced; Commit() then only renames (and syncs the folder).
    // Nothing more may be written.
    void Sync();
    // Drops everything written; the target stays as it was.
    void Abandon() noexcept;

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    void Flush();
    void RenameIntoPlace();
    [[noreturn]] void Fail(int systemError, std::string_view action);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string name_;
    Placement placement_;
    sys::Handle handle_ = sys::kNoHandle;
    std::string buffer_;
    bool finished_ = false;
    bool synced_ = false;  // written out, synced and closed
    bool closed_ = false;  // written out and closed, not synced
};

}  // namespace gh
