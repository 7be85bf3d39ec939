#pragma once

#include <string>
#include <string_view>

#include "fileio/FileError.h"
#include "fileio/InputFile.h"
#include "roster/EntryFormat.h"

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

// The value of a line: ValueOfTrimmed() of the line trimmed.
std::string StripComment(std::string_view line);
// The same as a view into `line`.
std::string_view CommentStripped(std::string_view line);

}  // namespace gh
