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

std::string FormatRoster(const OpponentList& installed) {
    std::string text = std::to_string(installed.size()) + "\r\n\r\n";
    for (std::size_t i = 0; i < installed.size(); ++i) {
        text += "// Opponent " + std::to_string(i) + "\r\n";
        text += installed[i]->m_strText;
        text += "\r\n\r\n";
    }
    text += "END\r\n";
    return text;
}

}  // namespace gh
