/*
 * Answers questions about folders outside the game through std::filesystem calls that take an
 * error_code, so a failed system call becomes false, an empty or partial list, or no value. Small
 * files are read through InputFile, whose FileError is caught here. The functions share no state
 * and can be called in any order.
 */
#include "fileio/HostFiles.h"

#include <cstdlib>
#include <system_error>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"

namespace gh {

namespace fs = std::filesystem;

bool IsHostFolder(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool IsHostFile(const fs::path& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

bool SameHostEntry(const fs::path& a, const fs::path& b) {
    std::error_code error;
    return fs::equivalent(a, b, error);
}

// Falls back in two steps: the path as given if it cannot be made absolute, and the absolute path
// if its links cannot be resolved.
fs::path HostRealPath(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) {
        return path;
    }
    fs::path real = fs::weakly_canonical(absolute, error);
    return error ? absolute : real;
}

std::vector<fs::path> HostFilesEnding(const fs::path& folder, std::string_view extension) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // The case of the extension must match, and a link to a regular file counts as a file.
        if (entry->path().extension() == extension && IsHostFile(entry->path())) {
            files.push_back(entry->path());
        }
    }
    return files;
}

std::vector<HostEntry> HostFolderEntries(const fs::path& folder) {
    std::vector<HostEntry> entries;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Kept apart from the loop's own error, so an entry whose type cannot be read is listed as
        // Other and does not end the listing.
        std::error_code statusError;
        const fs::file_type type = entry->symlink_status(statusError).type();
        HostEntryKind kind = HostEntryKind::Other;
        if (type == fs::file_type::regular) {
            kind = HostEntryKind::File;
        } else if (type == fs::file_type::directory) {
            kind = HostEntryKind::Folder;
        } else if (type == fs::file_type::symlink) {
            kind = HostEntryKind::Link;
        }
        entries.push_back({entry->path(), kind});
    }
    return entries;
}

std::optional<std::string> ReadSmallHostFile(const fs::path& path, std::size_t limit) {
    std::optional<InputFile> file = InputFile::OpenIfPossible(path, path.string());
    if (!file) {
        return std::nullopt;
    }
    try {
        // Turns a large file away before any of it is read.
        if (file->Size() > limit) {
            return std::nullopt;
        }
        std::string text;
        // One byte past the limit tells a file that grew since its size was taken.
        file->Read(text, limit + 1);
        if (text.size() > limit) {
            return std::nullopt;
        }
        return text;
    } catch (const FileError&) {
        return std::nullopt;
    }
}

std::optional<std::string> EnvironmentValue(const char* name) {
    // A variable set to nothing gives an empty string, not none.
    if (const char* value = std::getenv(name)) {
        return std::string(value);
    }
    return std::nullopt;
}

}  // namespace gh
