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

// Whether an error is ReadLine's end of file rather than a failing file.
bool IsEndOfFile(const FileError& error);

// The value of a line: what stands before a "//" comment, less the one character just before
// the comment, trimmed. Cutting that character is how roster text has always been read.
std::string StripComment(std::string_view line);

// Space, tab, CR, LF, vertical tab and form feed off both ends.
std::string_view TrimWhiteSpace(std::string_view text);

}  // namespace gh
