/*
 * Skips the count line when a roster is read, and puts a whole roster together as one string
 * through WriteRoster when it is written.
 */
#include "roster/RosterFormat.h"

#include "fileio/FileError.h"
#include "roster/LineReader.h"

namespace gh {

std::string SkipCountLine(InputFile& file) {
    try {
        std::string line;
        while ((line = ReadLine(file)).empty()) {
        }
        return line;
    } catch (const FileError& error) {
        if (!IsEndOfFile(error)) {
            throw;
        }
        throw FileError(FileCause::EndOfFile, 0, file.Name(), "read", "the roster holds no lines");
    }
}

std::string FormatRoster(const OpponentList& installed, std::string_view countNote) {
    // An estimate with room for the count, headers, line ends and END, to spare reallocations; the
    // text may still outgrow it.
    std::size_t size = 32 + countNote.size();
    for (const auto& entry : installed) {
        size += 40 + entry->m_strText.Size();
    }
    std::string text;
    text.reserve(size);
    WriteRoster(
        installed, [&text](std::string_view piece) { text += piece; }, countNote);
    return text;
}

}  // namespace gh
