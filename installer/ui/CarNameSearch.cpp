/*
 * Compares windows-1252 names without regard to letter case, through one 256-byte table that maps
 * a capital to its small letter. Searched-for texts are folded once beforehand, while the names
 * are folded byte by byte during the comparison, so no copy of them is made. FoldedSearch also
 * works out which raw bytes can begin a match.
 */
#include "ui/CarNameSearch.h"

#include <algorithm>
#include <array>
#include <utility>

namespace gh {
namespace {

// One table for every comparison, as the lookups below run for each byte of 20,000 names.
constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (unsigned c = 0; c < 256; ++c) {
        table[c] = static_cast<unsigned char>(c);
    }
    for (unsigned c = 'A'; c <= 'Z'; ++c) {
        table[c] = static_cast<unsigned char>(c + 0x20);
    }
    // These capitals lie 0x20 below their small letters. Were 0xD7 not left out, × would match ÷
    // (0xF7).
    for (unsigned c = 0xC0; c <= 0xDE; ++c) {
        if (c != 0xD7) {  // × has no small letter
            table[c] = static_cast<unsigned char>(c + 0x20);
        }
    }
    // These four break the 0x20 distance: the first three are 0x10 apart, the last 0x60.
    table[0x8A] = 0x9A;  // Š
    table[0x8C] = 0x9C;  // Œ
    table[0x8E] = 0x9E;  // Ž
    table[0x9F] = 0xFF;  // Ÿ
    return table;
}

constexpr std::array<unsigned char, 256> kFold = MakeFoldTable();

bool SameFolded(char fromName, char folded) {
    return FoldCarNameByte(fromName) == folded;
}

}  // namespace

char FoldCarNameByte(char c) {
    // Where char is signed, bytes from 0x80 up would be negative indexes without the cast.
    return static_cast<char>(kFold[static_cast<unsigned char>(c)]);
}

std::string FoldCarName(std::string_view name) {
    std::string folded(name);
    for (char& c : folded) {
        c = FoldCarNameByte(c);
    }
    return folded;
}

bool StartsWithFolded(std::string_view name, std::string_view folded) {
    // The size is checked first because std::equal reads as many bytes of the name as `folded`
    // has.
    return name.size() >= folded.size() &&
           std::equal(folded.begin(), folded.end(), name.begin(),
                      [](char f, char n) { return SameFolded(n, f); });
}

bool ContainsFolded(std::string_view name, std::string_view folded) {
    return std::search(name.begin(), name.end(), folded.begin(), folded.end(), SameFolded) !=
           name.end();
}

FoldedSearch::FoldedSearch(std::string folded) : folded_(std::move(folded)) {
    // With no first bytes AnyIn() finds nothing, whereas ContainsFolded() finds an empty text in
    // any name that is not empty.
    if (folded_.empty()) {
        return;
    }
    const auto first = static_cast<unsigned char>(folded_.front());
    // At most two bytes fold to the same one ('A' and 'a' to 'a'), so firsts_ has room. A text
    // starting with an unfolded capital would get none and never be found.
    for (unsigned c = 0; c < 256 && firstCount_ < static_cast<int>(sizeof firsts_); ++c) {
        if (kFold[c] == first) {
            firsts_[firstCount_++] = static_cast<char>(c);
        }
    }
}

bool FoldedSearch::HoldsRestAt(std::string_view text, std::size_t at) const {
    // AnyIn() has already matched byte 0 and keeps `at` low enough for the whole text to fit.
    for (std::size_t i = 1; i < folded_.size(); ++i) {
        if (kFold[static_cast<unsigned char>(text[at + i])] !=
            static_cast<unsigned char>(folded_[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace gh
