#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

#include "fileio/InputFile.h"
#include "harness/FuzzChecks.h"
#include "harness/PlainEntryParser.h"
#include "harness/ScratchGame.h"
#include "roster/OpponentParser.h"

namespace gh::fuzz {
namespace {

// A lookup whose answer depends on the whole name, so a parser handing over the wrong name shows.
std::int32_t Lookup(const std::string& imageBaseName) {
    return static_cast<std::int32_t>(std::hash<std::string>{}(imageBaseName) % 1000) - 1;
}

// Entry after entry until the plain reading gives none: both parsers must give the same entry
// (or none) and leave their files at the same place after every call.
std::string Compare(InputFile& file, InputFile& plainFile, const char* how, bool observing) {
    std::size_t lines = 0;
    const LineObserver observer = [&lines](const ParsedLine&) { ++lines; };
    for (std::size_t index = 0;; ++index) {
        const auto expected = testing::ParsePlainEntry(plainFile, Lookup);
        const auto read = ParseOpponent(file, Lookup, observing ? observer : LineObserver());
        const std::string where = std::string(how) + ", entry " + std::to_string(index);
        if (!expected != !read) {
            return where + (read ? ": an entry where the plain reading gives none"
                                 : ": no entry where the plain reading gives one");
        }
        if (read) {
            if (std::string difference = testing::EntryDifference(*read, *expected);
                !difference.empty()) {
                return where + ": " + difference + ", " + Printable(read->m_strText) +
                       " where the plain reading gives " + Printable(expected->m_strText);
            }
        }
        if (file.Tell() != plainFile.Tell()) {
            return where + ": left the file at " + std::to_string(file.Tell()) +
                   " where the plain reading leaves it at " + std::to_string(plainFile.Tell());
        }
        if (!read) {
            return {};
        }
    }
}

// The text with a block's width of filler before each "//": a line with a few comments then
// spans as many of the one-pass reader's 64-byte blocks, which the fuzzer's short lines seldom do.
std::string Stretched(std::string_view text) {
    std::string stretched;
    std::size_t at = 0;
    for (std::size_t comment; (comment = text.find("//", at)) != std::string_view::npos;
         at = comment + 2) {
        stretched.append(text.substr(at, comment - at)).append(64, '-').append("//");
    }
    return stretched.append(text.substr(at));
}

}  // namespace

std::string CheckEntryParsers(std::string_view bytes, const std::filesystem::path& scratch) {
    if (bytes.empty()) {
        return {};
    }
    // The first byte chooses the file's block size, from one byte to a few typical lines.
    const std::size_t blockSize = 1 + static_cast<unsigned char>(bytes.front()) % 160;
    const std::string text(bytes.substr(1));

    for (bool observing : {false, true}) {
        InputFile inMemory = InputFile::FromBytes(text, "opponent.txt");
        InputFile plain = InputFile::FromBytes(text, "opponent.txt");
        if (std::string failure = Compare(
                inMemory, plain, observing ? "in memory, observed" : "in memory", observing);
            !failure.empty()) {
            return failure;
        }
    }

    if (text.find("//") != std::string::npos) {
        const std::string stretched = Stretched(text);
        InputFile inMemory = InputFile::FromBytes(stretched, "opponent.txt");
        InputFile plain = InputFile::FromBytes(stretched, "opponent.txt");
        if (std::string failure = Compare(inMemory, plain, "stretched, in memory", false);
            !failure.empty()) {
            return failure;
        }
    }

    const std::filesystem::path path = scratch / "entry-parsers.txt";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
    InputFile onDisk(path, "opponent.txt", blockSize);
    InputFile plain = InputFile::FromBytes(text, "opponent.txt");
    const std::string how = "from a file read " + std::to_string(blockSize) + " bytes at a time";
    return Compare(onDisk, plain, how.c_str(), false);
}

}  // namespace gh::fuzz
