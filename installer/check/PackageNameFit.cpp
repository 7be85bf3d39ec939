/*
 * Judges whether a package's file name tells which car is inside. Both names are cut into
 * lower-case words, and the words of each are sought in the other name run together, so spaces and
 * punctuation do not matter. Names too short for that must be equal.
 */
#include "check/PackageNameFit.h"

#include <string>
#include <vector>

#include "fileio/CaseFold.h"

namespace gh {
namespace {

// Shorter words are not searched for, since one or two characters turn up in unrelated names by
// chance.
constexpr std::size_t kWordLength = 3;

// The code page's accented letters (0x80 and up) count as letters.
bool IsWordByte(char c) {
    auto byte = static_cast<unsigned char>(c);
    return (byte >= '0' && byte <= '9') || (byte >= 'a' && byte <= 'z') ||
           (byte >= 'A' && byte <= 'Z') || byte >= 0x80;
}

std::vector<std::string> Words(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (char c : text) {
        if (IsWordByte(c)) {
            word.push_back(AsciiLower(c));
        } else if (!word.empty()) {
            words.push_back(std::move(word));
            // A moved-from string has no specified content, so it is emptied before the next word
            // is gathered.
            word.clear();
        }
    }
    if (!word.empty()) {
        words.push_back(std::move(word));
    }
    return words;
}

std::string RunTogether(const std::vector<std::string>& words) {
    std::string joined;
    for (const std::string& word : words) {
        joined += word;
    }
    return joined;
}

bool AnyWordIn(const std::vector<std::string>& words, const std::string& text) {
    for (const std::string& word : words) {
        if (word.size() >= kWordLength && text.find(word) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool FileNameFitsCar(std::string_view fileName, std::string_view car) {
    if (std::size_t slash = fileName.find_last_of("/\\"); slash != std::string_view::npos) {
        fileName.remove_prefix(slash + 1);
    }
    // Without a dot rfind gives npos and the whole name stays. The folders are cut off first, so a
    // dot in a folder name is not taken for the extension's.
    fileName = fileName.substr(0, fileName.rfind('.'));
    const std::vector<std::string> fileWords = Words(fileName);
    const std::vector<std::string> carWords = Words(car);
    const std::string file = RunTogether(fileWords);
    const std::string named = RunTogether(carWords);
    if (named.empty()) {
        return true;  // a car name of punctuation alone: nothing to compare
    }
    if (AnyWordIn(carWords, file) || AnyWordIn(fileWords, named)) {
        return true;
    }
    // With "R5.C2C" and the car "R 5" both sides are "r5" and fit; an empty file name fits no car
    // here.
    if (file.size() < kWordLength || named.size() < kWordLength) {
        return file == named;
    }
    // Catches names made of short words: the car "R 5 GT" has no word of three characters, but its
    // "r5gt" stands in "myr5gt".
    return file.find(named) != std::string::npos || named.find(file) != std::string::npos;
}

}  // namespace gh
