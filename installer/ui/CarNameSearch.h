#pragma once

#include <string>
#include <string_view>

namespace gh {

// Car names compared as the game compares them: blind to letter case in windows-1252, the
// accented capitals (0xC0-0xDE, and the code page's Š, Œ, Ž, Ÿ) included.
char FoldCarNameByte(char c);
std::string FoldCarName(std::string_view name);
// `folded` is already folded.
bool StartsWithFolded(std::string_view name, std::string_view folded);
bool ContainsFolded(std::string_view name, std::string_view folded);

}  // namespace gh
