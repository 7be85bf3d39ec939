/*
 * Turns a command line argument into a native path and the name that messages show.
 */
#include "cli/FileArgument.h"

#include <optional>

#include "cli/ConsoleText.h"
#include "cli/Utf8Arguments.h"

namespace gh::cli {

FileArgument ResolveFileArgument(const GameFolder& folder, const std::string& argument) {
    std::filesystem::path path = PathFromArgument(argument);
    bool leaves = false;
    // Compares whole parts, so "a/../b" counts as leaving while "a..b" does not.
    for (const auto& part : path) {
        leaves = leaves || part == "..";
    }
    std::optional<std::string> gamePath = ToGameText(argument);
    if (path.is_relative() && !leaves && gamePath) {
        return {folder.Resolve(*gamePath), *gamePath};
    }
    // An absolute path replaces the root in this join and stays as given.
    return {folder.Root() / path, GameNameOf(path)};
}

}  // namespace gh::cli
