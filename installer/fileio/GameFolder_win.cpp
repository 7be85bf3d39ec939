// Game paths on Windows: the file system ignores letter case itself, so components are joined as
// they are, in UTF-16 as the game's code page shows them (a narrow path would go through the
// ANSI code page instead).
#include <algorithm>
#include <system_error>

#include "fileio/CaseFold.h"
#include "fileio/CodePage.h"
#include "fileio/FileError.h"
#include "fileio/GameFolder.h"
#include "fileio/GamePathParts.h"
#include "fileio/SystemCalls.h"

namespace gh {

// No index of listings: there is nothing to look up in them.
GameFolder::GameFolder(std::filesystem::path root) : root_(std::move(root)) {}

// The system ignores letter case itself: nothing is read to resolve a name.
std::filesystem::path GameFolder::ResolveNew(std::string_view name) const {
    return Resolve(name);
}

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

bool GameFolder::CanOpen(std::string_view gamePath) const {
    try {
        return sys::IsRegularFile(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

bool GameFolder::CanRead(std::string_view gamePath) const {
    try {
        return sys::IsReadableFile(Resolve(gamePath));
    } catch (const FileError&) {
        return false;
    }
}

InputFile GameFolder::Open(std::string_view gamePath) const {
    return InputFile(Resolve(gamePath), std::string(gamePath));
}

std::vector<std::string> GameFolder::FindEntries(std::string_view gameDirectory) const {
    std::vector<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(Resolve(gameDirectory), ec), end; !ec && it != end;
         it.increment(ec)) {
        if (std::optional<std::string> name = WideToWindows1252(it->path().filename().wstring())) {
            names.push_back(std::move(*name));
        }
    }
    return names;
}

std::vector<std::string> GameFolder::FindFiles(std::string_view gameDirectory,
                                               std::string_view suffix) const {
    std::vector<std::string> names;
    const std::filesystem::path directory = Resolve(gameDirectory);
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
    std::sort(names.begin(), names.end(), LessIgnoringCaseThenBytes);
    return names;
}

}  // namespace gh
