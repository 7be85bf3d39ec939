/*
 * Deletes the file a game path resolves to, turning a negative system result into a thrown
 * FileError.
 */
#include "LazyRemove.h"

#include <string>

#include "FileError.h"
#include "SystemCalls.h"

namespace gh {

void RemoveLazily(const GameFolder& folder, std::string_view gamePath) {
    if (const int rc = -sys::Remove(folder.Resolve(gamePath)); rc != 0) {
        throw FileError::FromSystem(rc, std::string(gamePath), "delete");
    }
}

}  // namespace gh
