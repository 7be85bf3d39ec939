/*
 * Wraps the code page conversions, of which only the one from UTF-8 can fail.
 */
#include "cli/ConsoleText.h"

#include "fileio/CodePage.h"

namespace gh::cli {

std::string ToUtf8(std::string_view gameText) {
    return Windows1252ToUtf8(gameText);
}

std::optional<std::string> ToGameText(std::string_view utf8) {
    return Utf8ToWindows1252(utf8);
}

std::string GameNameOf(const std::filesystem::path& path) {
    std::string native = path.string();
    // Falls back to the unconverted path, so an error can still name the file.
    return Utf8ToWindows1252(native).value_or(native);
}

}  // namespace gh::cli
