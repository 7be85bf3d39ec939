/*
 * Reads a zip front to back through libarchive and turns its failures into FileError. The opener
 * makes a LibarchiveZip, which opens the file at once; the caller then calls Next for each member
 * and, if it wants the contents, Read before the following Next. All calls share one archive
 * handle, whose position and last error they use, so they must keep to that order.
 */
#include "zip/LibarchiveZip.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <string>

#include "fileio/CodePage.h"
#include "fileio/FileError.h"

namespace gh {
namespace {

// Serves both as the block size for reading the file and as the largest piece Read hands out.
constexpr std::size_t kBlockSize = 64 * 1024;

// Owns the handle, which is never null once the constructor has finished. Copying is barred
// because two owners would free it twice.
class LibarchiveZip : public IArchiveMembers {
  public:
    LibarchiveZip(const std::filesystem::path& path, std::string name)
        : archive_(archive_read_new()), name_(std::move(name)) {
        if (!archive_) {
            throw FileError(FileCause::Generic, 0, name_, "open", "out of memory");
        }
        // No other format is enabled, so libarchive does not recognise other kinds of archive.
        archive_read_support_format_zip(archive_);
        if (Open(path) != ARCHIVE_OK) {
            // The error is built first because its text comes from the handle. The handle is freed
            // by hand, as the destructor does not run when a constructor throws.
            const FileError error = Error("open");
            archive_read_free(archive_);
            throw error;
        }
    }
    LibarchiveZip(const LibarchiveZip&) = delete;
    LibarchiveZip& operator=(const LibarchiveZip&) = delete;
    ~LibarchiveZip() override { archive_read_free(archive_); }

    bool Next(Member& member) override {
        // The entry belongs to the archive and is used again for the next header, so what is
        // needed is copied into `member` and nothing is freed.
        archive_entry* entry = nullptr;
        const int rc = archive_read_next_header(archive_, &entry);
        if (rc == ARCHIVE_EOF) {
            return false;
        }
        // Failed and fatal results lie below ARCHIVE_WARN. After a mere warning the entry can
        // still be used.
        if (rc < ARCHIVE_WARN) {
            Fail("read");
        }
        const char* utf8 = archive_entry_pathname_utf8(entry);
        const char* raw = archive_entry_pathname(entry);
        // The UTF-8 name is null when libarchive cannot convert it; then the bytes stored in the
        // zip are taken, so the name is not sure to be UTF-8.
        member.name = utf8 ? utf8 : raw ? raw : "";
        // 0 means either empty or not stated: a zip written as a stream may give the size only
        // after the data. Read therefore counts for itself.
        member.size = archive_entry_size_is_set(entry) && archive_entry_size(entry) > 0
                          ? static_cast<std::uint64_t>(archive_entry_size(entry))
                          : 0;
        member.regularFile = archive_entry_filetype(entry) == AE_IFREG;
        return true;
    }

    // Hands the current member out in pieces, each valid only during its call because the buffer
    // is used again. Pieces given out before a failure are not taken back, so the receiver must
    // discard them itself.
    void Read(const std::function<void(const void* data, std::size_t size)>& piece,
              std::uint64_t limit) override {
        std::array<char, kBlockSize> block;
        std::uint64_t total = 0;
        for (;;) {
            const la_ssize_t got = archive_read_data(archive_, block.data(), block.size());
            if (got == 0) {
                return;
            }
            if (got < 0) {
                // A warning still hands out no bytes; only a fatal or failed read ends the member.
                if (got == ARCHIVE_WARN || got == ARCHIVE_RETRY) {
                    continue;
                }
                Fail("read");
            }
            const auto size = static_cast<std::size_t>(got);
            // `total` never passes `limit`, so the subtraction cannot wrap, as adding could. With
            // a limit of 100000 a first piece of 65536 leaves 34464: a second of 34464 still
            // passes, a larger one throws before it is handed out.
            if (size > limit - total) {
                throw FileError(
                    FileCause::Refused, 0, name_, "read",
                    "a member unpacks to more than " + std::to_string(limit) + " bytes");
            }
            total += size;
            piece(block.data(), size);
        }
    }

  private:
    // Windows names files in UTF-16, which the narrow call would take in the code page.
    int Open(const std::filesystem::path& path) {
#ifdef _WIN32
        return archive_read_open_filename_w(archive_, path.c_str(), kBlockSize);
#else
        return archive_read_open_filename(archive_, path.c_str(), kBlockSize);
#endif
    }
    std::string Reason() const {
        const char* text = archive_error_string(archive_);
        return text ? std::string(text) : std::string("not a zip that can be read");
    }
    [[noreturn]] void Fail(std::string_view action) {
        throw Error(action);
    }
    // libarchive reports a damaged zip with errno values of its own choosing too: only the
    // causes a disk gives are taken as the system's.
    FileError Error(std::string_view action) const {
        // Not every failure has an errno: libarchive gives -1 for those without one, which count
        // as damage.
        const int systemError = archive_errno(archive_);
        const FileCause cause =
            systemError > 0 ? CauseFromSystemError(systemError) : FileCause::Damaged;
        switch (cause) {
            case FileCause::NotFound:
            case FileCause::AccessDenied:
            case FileCause::TooManyOpenFiles:
            case FileCause::DiskFull:
            case FileCause::HardIO:
            case FileCause::InUse:
                return FileError(cause, systemError, name_, action, Reason());
            default:
                // The number is dropped, so that no system message is looked up for a code the
                // system did not give.
                return FileError(FileCause::Damaged, 0, name_, action, Reason());
        }
    }

    archive* archive_;
    std::string name_;
};

}  // namespace

// The file is opened when the returned function is called, and a failure there throws FileError;
// it does not return null.
ArchiveOpener OpenZipWithLibarchive() {
    return [](const std::filesystem::path& path) -> std::unique_ptr<IArchiveMembers> {
        const std::u8string utf8 = path.u8string();
        const std::string text(reinterpret_cast<const char*>(utf8.data()), utf8.size());
        // The text serves only to name the file in errors, and stays UTF-8 when windows-1252
        // cannot hold it. The file itself is opened by `path`.
        return std::make_unique<LibarchiveZip>(path, Utf8ToWindows1252(text).value_or(text));
    };
}

}  // namespace gh
