#include "ui/ChoicesFile.h"

#include <string>
#include <vector>

#include "fileio/CaseFold.h"
#include "fileio/FileError.h"

namespace gh {

namespace {

// A choices file is a few short lines; anything bigger, or holding a zero byte, is not one.
constexpr std::size_t kMaxSize = 64 * 1024;

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Whether `line` gives a value for `name`, and which.
bool Names(std::string_view line, std::string_view name, std::string_view& value) {
    const auto equals = line.find('=');
    if (equals == std::string_view::npos ||
        !EqualsIgnoringCase(Trimmed(line.substr(0, equals)), name)) {
        return false;
    }
    value = Trimmed(line.substr(equals + 1));
    return true;
}

// The file's lines without their line ends; none when there is no file or it is damaged. A file
// that is there and cannot be read throws, unless `missingOnError`.
std::vector<std::string> ReadLines(const GameFolder& folder, bool missingOnError) {
    std::string bytes;
    try {
        if (!folder.Exists(kChoicesPath)) {
            return {};
        }
        InputFile file = folder.Open(kChoicesPath);
        file.Read(bytes, kMaxSize + 1);
    } catch (const FileError&) {
        if (missingOnError) {
            return {};
        }
        throw;
    }
    if (bytes.size() > kMaxSize || bytes.find('\0') != std::string::npos) {
        return {};
    }
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < bytes.size()) {
        std::size_t end = bytes.find('\n', from);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        std::string line = bytes.substr(from, end - from);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
        from = end + 1;
    }
    return lines;
}

}  // namespace

std::optional<bool> ChoicesFile::Read(std::string_view name) const {
    for (const std::string& line : ReadLines(folder_, true)) {
        std::string_view value;
        if (Names(line, name, value)) {
            // The first line naming it decides, as Keep() leaves only that one.
            if (value == "1") {
                return true;
            }
            if (value == "0") {
                return false;
            }
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void ChoicesFile::Keep(std::string_view name, bool value) const {
    const std::string kept = std::string(name) + (value ? "=1" : "=0");
    std::string text;
    bool written = false;
    for (const std::string& line : ReadLines(folder_, false)) {
        std::string_view old;
        if (Names(line, name, old)) {
            if (written) {
                continue;
            }
            text += kept + "\r\n";
            written = true;
        } else {
            text += line + "\r\n";
        }
    }
    if (!written) {
        text += kept + "\r\n";
    }
    AtomicOutputFile file = folder_.Replace(kChoicesPath);
    file.Write(text);
    file.Commit();
}

}  // namespace gh
