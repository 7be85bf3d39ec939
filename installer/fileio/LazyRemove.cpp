/*
 * Resolves the game path, removes that file and reports failure under the game's own spelling of
 * the path.
 */
#include "fileio/LazyRemove.h"

#include <string>

#include "fileio/FileError.h"
#include "fileio/SystemCalls.h"

namespace gh {

void RemoveLazily(const GameFolder& folder, std::string_view gamePath) {
    if (const int rc = -sys::Remove(folder.Resolve(gamePath)); rc != 0) {
        throw FileError::FromSystem(rc, std::string(gamePath), "delete");
    }
}

}  // namespace gh
