// Game paths on systems whose file names keep letter case: each component is looked for under the
// game's spelling, then in the folder's listing ignoring case.
#include <algorithm>
#include <cerrno>

#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/DirectoryIndex.h"
#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePathParts.h"
#include "fileio/SystemCalls.h"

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

// What one component of a game path names in `folder`: its UTF-8 spelling, else the game's own
// bytes (a folder unpacked byte for byte holds those), else either in another letter case, the
// first in byte order; "" when there is none, and nothing when the folder cannot be read.
// `nativeMissing` when the UTF-8 spelling is already known not to be there.
std::optional<std::string> EntryFor(DirectoryIndex& index, const std::filesystem::path& folder,
                                    std::string_view part, const std::string& native,
                                    bool nativeMissing = false) {
    if (!nativeMissing && sys::Exists(folder / native)) {
        return native;
    }
    if (native != part && sys::Exists(folder / std::string(part))) {
        return std::string(part);
    }
    return index.Find(folder, {native, part});
}

// Whether `look` holds for the file the game path names. A file under the game's own spelling is
// what Resolve() would find: one look suffices for it.
bool HoldsForFile(const GameFolder& folder, std::string_view gamePath,
                  bool (*look)(const std::filesystem::path&)) {
    try {
        return look(Spelled(folder.Root(), gamePath)) || look(folder.Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

}  // namespace

GameFolder::GameFolder(std::filesystem::path root)
    : root_(std::move(root)), index_(std::make_shared<DirectoryIndex>()) {}

std::filesystem::path GameFolder::ResolveNew(std::string_view name) const {
    // A folder on the way could be spelled otherwise.
    if (name.find('\\') != std::string_view::npos) {
        return Resolve(name);
    }
    return Spelled(root_, name);
}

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
    // Mostly only the file's own name is spelled otherwise, in a folder that is spelled right: that
    // folder alone answers, as the walk below would.
    const std::filesystem::path parent = spelled.parent_path();
    if (const std::optional<std::string> existing =
            EntryFor(*index_, parent, parts.back(), Windows1252ToUtf8(parts.back()), true)) {
        return existing->empty() ? spelled : parent / *existing;
    }
    std::filesystem::path path = root_;
    bool parentExists = true;
    for (std::string_view part : parts) {
        std::string native = Windows1252ToUtf8(part);
        if (parentExists) {
            const std::optional<std::string> existing = EntryFor(*index_, path, part, native);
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
    return HoldsForFile(*this, gamePath, sys::IsRegularFile);
}

bool GameFolder::CanRead(std::string_view gamePath) const {
    return HoldsForFile(*this, gamePath, sys::IsReadableFile);
}

InputFile GameFolder::Open(std::string_view gamePath) const {
    // As in HoldsForFile(): a file that opens under the game's own spelling is the one Resolve()
    // finds.
    const std::filesystem::path spelled = Spelled(root_, gamePath);
    int error = 0;
    if (std::optional<InputFile> file =
            InputFile::OpenIfPossible(spelled, std::string(gamePath), &error)) {
        return std::move(*file);
    }
    // Already waited for: opening it again would wait as long once more.
    if (error == sys::kInUse) {
        throw FileError::FromSystem(error, std::string(gamePath), "open");
    }
    return InputFile(error == ENOENT ? ResolveNotAsSpelled(gamePath, spelled) : Resolve(gamePath),
                     std::string(gamePath));
}

std::vector<std::string> GameFolder::FindEntries(std::string_view gameDirectory) const {
    std::vector<std::string> names;
    sys::ListDirectory(
        Resolve(gameDirectory),
        [](const char* native, sys::EntryKind, void* context) {
            static_cast<std::vector<std::string>*>(context)->push_back(
                Utf8ToWindows1252(native).value_or(native));
        },
        &names);
    return names;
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
