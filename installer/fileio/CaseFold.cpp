/*
 * Compares and lowers text byte by byte through the header's single-character AsciiLower, so the
 * locale plays no part.
 */
#include "fileio/CaseFold.h"

#include <algorithm>

namespace gh {

std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        c = AsciiLower(c);
    }
    return lower;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return AsciiLower(x) == AsciiLower(y);
           });
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
    // The size check must come first: with a longer suffix the subtraction would wrap around and
    // substr would throw.
    return text.size() >= suffix.size() &&
           EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool LessIgnoringCaseThenBytes(std::string_view a, std::string_view b) {
    // As unsigned char, bytes from 0x80 up sort after ASCII even where char is signed.
    auto folded = [](char c) { return static_cast<unsigned char>(AsciiLower(c)); };
    std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (folded(a[i]) != folded(b[i])) {
            return folded(a[i]) < folded(b[i]);
        }
    }
    if (a.size() != b.size()) {
        return a.size() < b.size();
    }
    // Reached only by names equal ignoring case: "Car" precedes "car", as 0x43 is below 0x63.
    return a < b;
}

}  // namespace gh
