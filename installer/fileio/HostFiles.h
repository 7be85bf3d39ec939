#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gh {

// Looking at this system's own folders, outside any game folder: where other programs (Wine and
// the tools that manage its prefixes) keep their files. These are other programs' files, read
// only as hints, so nothing here throws: what cannot be read counts as not there.

bool IsHostFolder(const std::filesystem::path& path);
bool IsHostFile(const std::filesystem::path& path);
// Whether both name the same file or folder, through links and other spellings.
bool SameHostEntry(const std::filesystem::path& a, const std::filesystem::path& b);
// The path made absolute, with links and "." and ".." resolved as far as it exists.
std::filesystem::path HostRealPath(const std::filesystem::path& path);
// The files directly in `folder` whose names end in `extension` (".yml"), in no set order.
std::vector<std::filesystem::path> HostFilesEnding(const std::filesystem::path& folder,
                                                   std::string_view extension);
// What an entry of a folder is, a link taken as itself and not as what it points to.
enum class HostEntryKind { File, Folder, Link, Other };
struct HostEntry {
    std::filesystem::path path;
    HostEntryKind kind;
};
// The entries directly in `folder` (a link to a folder is listed through), in no set order; none
// when it cannot be read.
std::vector<HostEntry> HostFolderEntries(const std::filesystem::path& folder);
// A small text file's bytes; none when it cannot be read or holds over `limit` bytes.
std::optional<std::string> ReadSmallHostFile(const std::filesystem::path& path, std::size_t limit);
// A variable of this program's environment; none when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace gh
