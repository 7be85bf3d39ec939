#pragma once

#include <string>
#include <string_view>

namespace gh {

// Letter case as the game's file names know it: only ASCII A-Z and a-z pair up; other bytes
// (the code page's accented letters included) compare as they are.
constexpr char AsciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

std::string AsciiLower(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix);
// Orders ignoring case first and bytewise between names equal ignoring case, so a listing has one
// deterministic order.
bool LessIgnoringCaseThenBytes(std::string_view a, std::string_view b);

}  // namespace gh
