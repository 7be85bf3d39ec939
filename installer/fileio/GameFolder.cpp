#include "GameFolder.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "CaseFold.h"
#include "CodePage.h"
#ifndef _WIN32
#include "DirectoryIndex.h"
#endif
#include "FaultInjection.h"
#include "FileError.h"

namespace gh {
namespace {

std::vector<std::string_view> SplitGamePath(std::string_view gamePath) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= gamePath.size(); ++i) {
        if (i == gamePath.size() || gamePath[i] == '\\' || gamePath[i] == '/') {
            std::string_view part = gamePath.substr(start, i - start);
            if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = i + 1;
        }
    }
    return parts;
}

[[noreturn]] void RefuseLeaving(std::string_view gamePath) {
    throw FileError(FileCause::BadPath, 0, std::string(gamePath), "open",
                    "path leaves the game folder");
}

}  // namespace

GameFolder::GameFolder(std::filesystem::path root) : root_(std::move(root)) {
#ifndef _WIN32
    index_ = std::make_shared<DirectoryIndex>();
#endif
}

#ifdef _WIN32
// The file system ignores case itself, so components are joined as they are, in UTF-16 as the
// game's code page shows them (a narrow path would go through the ANSI code page instead).
std::filesystem::path GameFolder::Resolve(std::string_view gamePath) const {
    std::filesystem::path path = root_;
    for (std::string_view part : SplitGamePath(gamePath)) {
        if (part == "..") {
            RefuseLeaving(gamePath);
        }
        path /= Windows1252ToWide(part);
    }
    return path;
}
#else
std::filesystem::path GameFolder::Spelled(std::string_view gamePath) const {
    // Joined as text: appending to a path one component at a time costs more than the lookup.
    std::string path = root_.native();
    for (std::string_view part : SplitGamePath(gamePath)) {
        if (part == "..") {
            RefuseLeaving(gamePath);
        }
        if (!path.empty() && path.back() != '/') {
            path += '/';
        }
        path += Windows1252ToUtf8(part);
    }
    return path;
}

std::filesystem::path GameFolder::Resolve(std::string_view gamePath) const {
    // Most paths exist just as the game spells them, and the walk below would find the same.
    std::filesystem::path spelled = Spelled(gamePath);
    if (sys::Exists(spelled)) {
        return spelled;
    }
    std::filesystem::path path = root_;
    bool parentExists = true;
    for (std::string_view part : SplitGamePath(gamePath)) {
        // Names on this system are UTF-8; a folder unpacked byte for byte may hold the game's
        // own bytes instead, so both spellings are looked for.
        std::string native = Windows1252ToUtf8(part);
        if (parentExists) {
            if (sys::Exists(path / native)) {
                path /= native;
                continue;
            }
            if (native != part && sys::Exists(path / std::string(part))) {
                path /= std::string(part);
                continue;
            }
            std::string existing = index_->Find(path, {native, part});
            if (!existing.empty()) {
                path /= existing;
                continue;
            }
            parentExists = false;
        }
        path /= native;
    }
    return path;
}
#endif

bool GameFolder::CanOpen(std::string_view gamePath) const {
    try {
#ifndef _WIN32
        // A file under the game's own spelling is what Resolve() would find: one look suffices.
        if (sys::IsRegularFile(Spelled(gamePath))) {
            return true;
        }
#endif
        return sys::IsRegularFile(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

bool GameFolder::IsDirectory(std::string_view gamePath) const {
    try {
        return sys::IsDirectory(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

InputFile GameFolder::Open(std::string_view gamePath) const {
#ifndef _WIN32
    // As in CanOpen(): a file that opens under the game's own spelling is the one Resolve() finds.
    if (std::optional<InputFile> file =
            InputFile::OpenIfPossible(Spelled(gamePath), std::string(gamePath))) {
        return std::move(*file);
    }
#endif
    return InputFile(Resolve(gamePath), std::string(gamePath));
}

AtomicOutputFile GameFolder::Replace(std::string_view gamePath) const {
    return AtomicOutputFile(Resolve(gamePath), std::string(gamePath));
}

void GameFolder::Remove(std::string_view gamePath) const {
    std::filesystem::path path = Resolve(gamePath);
    int rc = faults::Check(faults::Op::Remove);
    if (rc == 0) {
        rc = -sys::Remove(path);
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, std::string(gamePath), "delete");
    }
}

void GameFolder::Rename(std::string_view fromGamePath, std::string_view toGamePath) const {
    std::filesystem::path from = Resolve(fromGamePath);
    std::filesystem::path to = Resolve(toGamePath);
    int rc = faults::Check(faults::Op::Rename);
    if (rc == 0) {
        rc = -sys::Rename(from, to);
    }
    if (rc != 0) {
        throw FileError::FromSystem(rc, std::string(fromGamePath), "rename");
    }
}

void GameFolder::MakeDirectories(std::string_view gameDirectory) const {
    std::string sofar;
    for (std::string_view part : SplitGamePath(gameDirectory)) {
        sofar = JoinGamePath(sofar, part);
        std::filesystem::path path = Resolve(sofar);
        if (sys::IsDirectory(path)) {
            continue;
        }
        int rc = faults::Check(faults::Op::MakeDirectory);
        if (rc == 0) {
            rc = -sys::MakeDirectory(path);
        }
        if (rc != 0 && !(rc == EEXIST && sys::IsDirectory(path))) {
            throw FileError::FromSystem(rc, sofar, "create directory");
        }
    }
}

std::vector<std::string> GameFolder::FindFiles(std::string_view gameDirectory,
                                               std::string_view suffix) const {
    std::vector<std::string> names;
    std::filesystem::path directory = Resolve(gameDirectory);
#ifdef _WIN32
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        // A name with a character the code page lacks cannot be asked for again by game bytes.
        std::optional<std::string> name = WideToWindows1252(it->path().filename().wstring());
        if (name && EndsWithIgnoringCase(*name, suffix) && it->is_regular_file(ec)) {
            names.push_back(std::move(*name));
        }
        ec.clear();
    }
#else
    // Straight from the system's listing: a collection's folder holds thousands of packages.
    struct Search {
        const std::filesystem::path& directory;
        std::string_view suffix;
        std::vector<std::string>& names;
    } query{directory, suffix, names};
    sys::ListDirectory(
        directory,
        [](const char* native, sys::EntryKind kind, void* context) {
            Search& search = *static_cast<Search*>(context);
            if (!EndsWithIgnoringCase(native, search.suffix) ||
                (kind == sys::EntryKind::Unknown ? !sys::IsRegularFile(search.directory / native)
                                                 : kind != sys::EntryKind::RegularFile)) {
                return;
            }
            search.names.push_back(Utf8ToWindows1252(native).value_or(native));
        },
        &query);
#endif
    std::sort(names.begin(), names.end(), LessIgnoringCaseThenBytes);
    return names;
}

std::string JoinGamePath(std::string_view directory, std::string_view name) {
    std::string path(directory);
    if (!path.empty() && path.back() != '\\') {
        path += '\\';
    }
    path += name;
    return path;
}

}  // namespace gh
