/*
 * Cuts roster text into lines and lines into values; the throwing ReadLine wraps the bool one, so
 * both treat line ends alike.
 */
#include "roster/LineReader.h"

#include <algorithm>

namespace gh {

std::string ReadLine(InputFile& file) {
    std::string line;
    if (!ReadLine(file, line)) {
        throw FileError::EndOfFile();
    }
    return line;
}

bool ReadLine(InputFile& file, std::string& line) {
    line.clear();
    if (!file.ReadUntil('\n', line)) {
        return false;
    }
    const bool ended = line.back() == '\n';
    if (ended) {
        line.pop_back();
    }
    // The LF is already off here, so "a\rb\r\n" comes out as "ab".
    if (line.find('\r') != std::string::npos) {
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    }
    // Only CR bytes before the end of the file: no line at all.
    return ended || !line.empty();
}

bool IsEndOfFile(const FileError& error) {
    // A cause or a system error marks a real failure, whatever the name.
    return error.Cause() == FileCause::None && error.SystemError() == 0 &&
           error.FileName() == "EOF";
}

std::string StripComment(std::string_view line) {
    return std::string(CommentStripped(line));
}

std::string_view CommentStripped(std::string_view line) {
    const std::string_view trimmed = TrimWhiteSpace(line);
    // The comment's offset counts from the trimmed text: "  5 // x" gives "5 // x", offset 2,
    // value "5".
    return ValueOfTrimmed(trimmed, FindComment(trimmed));
}

}  // namespace gh
