// Game paths on systems whose file names keep letter case: each component is looked for under the
// game's spelling, then in the folder's listing ignoring case.
#include <algorithm>
#include <cerrno>

#include "CaseFold.h"
#include "CodePage.h"
#include "DirectoryIndex.h"
#include "FileError.h"
#include "GameFolder.h"
#include "GamePathParts.h"
#include "SystemCalls.h"

namespace gh {
namespace {

// The game path joined as it is spelled, nothing looked up; throws like Resolve() for "..".
std::filesystem::path Spelled(const std::filesystem::path& root, std::string_view gamePath) {
    // Joined as text: appending to a path one component at a time costs more than the lookup.
    std::string path = root.native();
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

}  // namespace

GameFolder::GameFolder(std::filesystem::path root)
    : root_(std::move(root)), index_(std::make_shared<DirectoryIndex>()) {}

std::filesystem::path GameFolder::Resolve(std::string_view gamePath) const {
    // Most paths exist just as the game spells them, and the walk below would find the same.
    std::filesystem::path spelled = Spelled(root_, gamePath);
    if (sys::Exists(spelled)) {
        return spelled;
    }
    return ResolveNotAsSpelled(gamePath, spelled);
}

std::filesystem::path GameFolder::ResolveNotAsSpelled(std::string_view gamePath,
                                                      const std::filesystem::path& spelled) const {
    const std::vector<std::string_view> parts = SplitGamePath(gamePath);
    if (parts.empty()) {
        return spelled;
    }
    // Mostly only the file's own name is spelled otherwise, in a folder that is spelled right: its
    // listing alone answers, as the walk below would.
    const std::string_view last = parts.back();
    const std::string lastNative = Windows1252ToUtf8(last);
    const std::filesystem::path parent = spelled.parent_path();
    if (lastNative != last && sys::Exists(parent / std::string(last))) {
        return parent / std::string(last);
    }
    if (const std::optional<std::string> existing = index_->Find(parent, {lastNative, last})) {
        return existing->empty() ? spelled : parent / *existing;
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
            const std::optional<std::string> existing = index_->Find(path, {native, part});
            if (existing && !existing->empty()) {
                path /= *existing;
                continue;
            }
            parentExists = false;
        }
        path /= native;
    }
    return path;
}

bool GameFolder::CanOpen(std::string_view gamePath) const {
    try {
        // A file under the game's own spelling is what Resolve() would find: one look suffices.
        return sys::IsRegularFile(Spelled(root_, gamePath)) ||
               sys::IsRegularFile(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

bool GameFolder::CanRead(std::string_view gamePath) const {
    try {
        return sys::IsReadableFile(Spelled(root_, gamePath)) ||
               sys::IsReadableFile(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

InputFile GameFolder::Open(std::string_view gamePath) const {
    // As in CanOpen(): a file that opens under the game's own spelling is the one Resolve() finds.
    const std::filesystem::path spelled = Spelled(root_, gamePath);
    int error = 0;
    if (std::optional<InputFile> file =
            InputFile::OpenIfPossible(spelled, std::string(gamePath), &error)) {
        return std::move(*file);
    }
    return InputFile(error == ENOENT ? ResolveNotAsSpelled(gamePath, spelled) : Resolve(gamePath),
                     std::string(gamePath));
}

std::vector<std::string> GameFolder::FindFiles(std::string_view gameDirectory,
                                               std::string_view suffix) const {
    std::vector<std::string> names;
    const std::filesystem::path directory = Resolve(gameDirectory);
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
    std::sort(names.begin(), names.end(), LessIgnoringCaseThenBytes);
    return names;
}

}  // namespace gh
