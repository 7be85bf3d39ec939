#pragma once

#include <string>
#include <string_view>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"

namespace gh {

// One line of roster text. CR bytes are dropped wherever they stand and LF ends the line; the
// file is left just past the LF, never read ahead, so a caller may step back to a line's start.
// At the end of the file a line that holds anything is returned; otherwise FileError::EndOfFile()
// is thrown. Other read failures pass on as they are.
std::string ReadLine(InputFile& file);
// The same into `line`, whose memory is reused, with false instead of the end-of-file error: for
// readers of many lines.
bool ReadLine(InputFile& file, std::string& line);

// Whether an error is ReadLine's end of file rather than a failing file.
bool IsEndOfFile(const FileError& error);

// The value of a line: what stands before a "//" comment, less the one character just before
// the comment, trimmed. Cutting that character is how roster text has always been read.
std::string StripComment(std::string_view line);
// The same as a view into `line`.
std::string_view CommentStripped(std::string_view line);

// Space, tab, CR, LF, vertical tab and form feed off both ends.
inline std::string_view TrimWhiteSpace(std::string_view text) {
    // By hand: the library's search for any of a set of characters is slow on short lines, and
    // nearly every line has text at both ends.
    const auto white = [](char c) {
        return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r'));
    };
    const char* first = text.data();
    const char* end = first + text.size();
    while (first != end && white(*first)) {
        ++first;
    }
    while (end != first && white(end[-1])) {
        --end;
    }
    return std::string_view(first, static_cast<std::size_t>(end - first));
}

// CommentStripped() of a line already trimmed, whose first "//" is at `comment` (npos for none).
inline std::string_view ValueOfTrimmed(std::string_view trimmed, std::size_t comment) {
    if (comment == std::string_view::npos) {
        return trimmed;
    }
    return comment == 0 ? std::string_view() : TrimWhiteSpace(trimmed.substr(0, comment - 1));
}

}  // namespace gh
