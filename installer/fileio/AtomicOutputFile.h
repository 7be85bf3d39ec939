#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "FileHandle.h"

namespace gh {

// Writes a file so that it is never seen half-written: the bytes go to a temporary file beside
// the target, and Commit() renames it over the target. Until then (and after any failure) the
// target is exactly as it was and the temporary file is removed.
class AtomicOutputFile {
  public:
    enum class Durability { Flushed, Synced };

    // `name` is how errors name the file (e.g. its game path).
    AtomicOutputFile(std::filesystem::path target, std::string name);
    AtomicOutputFile(const AtomicOutputFile&) = delete;
    AtomicOutputFile& operator=(const AtomicOutputFile&) = delete;
    ~AtomicOutputFile();

    void Write(const void* data, std::size_t size);
    void Write(std::string_view text) { Write(text.data(), text.size()); }
    // Synced files reach the disk before they replace the target; worth it for the small files a
    // player cares about, not for bulk data that can be unpacked again.
    void Commit(Durability durability = Durability::Synced);
    // Drops everything written; the target stays as it was.
    void Abandon() noexcept;

    const std::filesystem::path& Target() const { return target_; }
    const std::filesystem::path& TemporaryPath() const { return temporary_; }

  private:
    void Flush();
    [[noreturn]] void Fail(int systemError, std::string_view action);

    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::string name_;
    sys::Handle handle_ = sys::kNoHandle;
    std::string buffer_;
    bool finished_ = false;
};

}  // namespace gh
