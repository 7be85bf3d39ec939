#include "roster/LineReader.h"

namespace gh {
namespace {
constexpr std::string_view kWhiteSpace = " \t\r\n\v\f";
}

std::string ReadLine(InputFile& file) {
    std::string line;
    for (;;) {
        int byte = file.ReadByte();
        if (byte < 0) {
            if (!line.empty()) {
                return line;
            }
            throw FileError::EndOfFile();
        }
        if (byte == '\n') {
            return line;
        }
        if (byte != '\r') {
            line.push_back(static_cast<char>(byte));
        }
    }
}

bool IsEndOfFile(const FileError& error) {
    return error.Cause() == FileCause::None && error.SystemError() == 0 &&
           error.FileName() == "EOF";
}

std::string StripComment(std::string_view line) {
    std::size_t p = line.find("//");
    if (p != std::string_view::npos) {
        line = line.substr(0, p == 0 ? 0 : p - 1);
    }
    return std::string(TrimWhiteSpace(line));
}

std::string_view TrimWhiteSpace(std::string_view text) {
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) {
        return {};
    }
    std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

}  // namespace gh
