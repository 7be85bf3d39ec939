#include "roster/RemovedPackages.h"

#include <string_view>

#include "fileio/CaseFold.h"
#include "fileio/GamePaths.h"
#include "roster/PackageName.h"

namespace gh {

std::string MoveToRemoved(const GameFolder& folder, const std::string& name) {
    folder.MakeDirectories(kRemovedFolder);
    std::string_view stem = name;
    if (EndsWithIgnoringCase(stem, kPackageExtension)) {
        stem.remove_suffix(std::string_view(kPackageExtension).size());
    }
    std::string moved;
    // A name another program takes meanwhile is refused by the rename itself: the next is tried.
    FirstPackageFileName(
        stem,
        [&](const std::string& candidate) {
            moved = JoinGamePath(kRemovedFolder, candidate);
            return !folder.Exists(moved) && folder.RenameNew(name, moved);
        },
        name);
    return moved;
}

}  // namespace gh
