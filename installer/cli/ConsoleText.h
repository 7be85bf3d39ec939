#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gh::cli {

// The game's text is windows-1252 bytes; the console, the arguments and JSON are UTF-8.
std::string ToUtf8(std::string_view gameText);
// nullopt when the text holds a character the code page lacks (no game text can equal it).
std::optional<std::string> ToGameText(std::string_view utf8);
// A native path as file errors name it: in the game's code page, like game paths.
std::string GameNameOf(const std::filesystem::path& path);

}  // namespace gh::cli
