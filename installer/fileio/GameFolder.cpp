#include "GameFolder.h"

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "CaseFold.h"
#include "CodePage.h"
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

#ifndef _WIN32
// The existing entry of `directory` equal to one of `spellings` ignoring case, the first in byte
// order.
std::string FindIgnoringCase(const std::filesystem::path& directory,
                             std::initializer_list<std::string_view> spellings) {
    std::string best;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::string entry = it->path().filename().string();
        bool matches = false;
        for (std::string_view spelling : spellings) {
            matches = matches || EqualsIgnoringCase(entry, spelling);
        }
        if (matches && (best.empty() || entry < best)) {
            best = std::move(entry);
        }
    }
    return best;
}
#endif

}  // namespace

GameFolder::GameFolder(std::filesystem::path root) : root_(std::move(root)) {}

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
std::filesystem::path GameFolder::Resolve(std::string_view gamePath) const {
    std::filesystem::path path = root_;
    bool parentExists = true;
    for (std::string_view part : SplitGamePath(gamePath)) {
        if (part == "..") {
            RefuseLeaving(gamePath);
        }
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
            std::string existing = FindIgnoringCase(path, {native, part});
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
    std::error_code ec;
    for (std::filesystem::directory_iterator it(directory, ec), end; !ec && it != end;
         it.increment(ec)) {
#ifdef _WIN32
        // A name with a character the code page lacks cannot be asked for again by game bytes.
        std::optional<std::string> name = WideToWindows1252(it->path().filename().wstring());
        if (name && EndsWithIgnoringCase(*name, suffix) && it->is_regular_file(ec)) {
            names.push_back(std::move(*name));
        }
#else
        std::string native = it->path().filename().string();
        if (EndsWithIgnoringCase(native, suffix) && it->is_regular_file(ec)) {
            names.push_back(Utf8ToWindows1252(native).value_or(native));
        }
#endif
        ec.clear();
    }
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
