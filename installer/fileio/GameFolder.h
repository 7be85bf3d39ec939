#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "fileio/AtomicOutputFile.h"
#include "fileio/InputFile.h"

namespace gh {

// The game folder, and the one place where a game path ("data\opponent.txt": backslashes,
// letter case not significant, as on Windows) becomes a path of this file system.
//
// Resolution walks the path component by component: a component that exists with that exact
// spelling is taken; otherwise an existing entry equal to it ignoring ASCII case is (the first in
// byte order when several are); otherwise the component keeps its spelling, so a new file takes
// the name as the game spells it while a file that exists in another case is reused. Paths that
// would leave the folder ("..") are refused. Directories are read for names in another case only
// as often as they change (see DirectoryIndex.h). Each system has its own GameFolder_*.cpp.
class DirectoryIndex;

class GameFolder {
  public:
    explicit GameFolder(std::filesystem::path root);

    const std::filesystem::path& Root() const { return root_; }

    // Native path of a game path; throws FileError (BadPath) for ".." components.
    std::filesystem::path Resolve(std::string_view gamePath) const;

    // Whether the game path names a regular file (one that could be opened for reading, were it
    // not for its permissions).
    bool CanOpen(std::string_view gamePath) const;
    // Whether Open() of the game path would succeed, asked without opening it.
    bool CanRead(std::string_view gamePath) const;
    // Whether anything is there under the game path, readable or not (a file that cannot be read
    // is not missing).
    bool Exists(std::string_view gamePath) const;
    bool IsDirectory(std::string_view gamePath) const;
    InputFile Open(std::string_view gamePath) const;
    // A file that replaces (or creates) the game path when committed.
    AtomicOutputFile Replace(std::string_view gamePath) const;
    // The same for a file of the folder itself whose name the caller knows to be free in every
    // letter case, from a listing of its own: named as the game spells it, the folder not read
    // again. Adding a thousand files would otherwise read it a thousand times. A file another
    // program puts under the name meanwhile is never replaced: the commit is refused.
    AtomicOutputFile ReplaceNew(std::string_view name) const;
    void Remove(std::string_view gamePath) const;
    void Rename(std::string_view fromGamePath, std::string_view toGamePath) const;
    // Renames to a name that must be free in the folder it goes to (its folder exists): false,
    // changing nothing, when anything holds it. Both folders are synced, the new name's first, so
    // a crash leaves the file under at least one of its names.
    bool RenameNew(std::string_view fromGamePath, std::string_view toGamePath) const;
    // Creates the directory (and missing parents) unless it exists in some letter case.
    void MakeDirectories(std::string_view gameDirectory) const;

    // Names of the regular files in a directory (game path, "" for the folder itself) whose names
    // end with `suffix` ignoring case, ordered ignoring case and then bytewise.
    std::vector<std::string> FindFiles(std::string_view gameDirectory,
                                       std::string_view suffix) const;
    // Every name in a directory, files or not, in no order.
    std::vector<std::string> FindEntries(std::string_view gameDirectory) const;

  private:
    // Resolve() of a name ReplaceNew() is given; each system has its own.
    std::filesystem::path ResolveNew(std::string_view name) const;
#ifndef _WIN32
    // Resolve() of a game path that does not exist under its own spelling, `spelled`.
    std::filesystem::path ResolveNotAsSpelled(std::string_view gamePath,
                                              const std::filesystem::path& spelled) const;
#endif

    std::filesystem::path root_;
    // Shared by copies, which look in the same folder; none where the system ignores case itself.
    std::shared_ptr<DirectoryIndex> index_;
};

// Joins game path pieces with a backslash ("data" + "opponent.txt").
std::string JoinGamePath(std::string_view directory, std::string_view name);

}  // namespace gh
