/*
 * Turns a game path into a host path, asking whether it can be opened before resolving it.
 */
#include "form/GameFiles.h"

namespace launcher {

std::optional<std::filesystem::path> FindGameFile(const gh::GameFolder& folder,
                                                  std::string_view gamePath) {
    if (!folder.CanOpen(gamePath)) {
        return std::nullopt;
    }
    return folder.Resolve(gamePath);
}

}  // namespace launcher
