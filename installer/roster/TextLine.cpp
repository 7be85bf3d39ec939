#include "roster/TextLine.h"

#include <algorithm>
#include <iterator>

namespace gh {

bool ReadTextLine(InputFile& file, std::string& spill, TextLine& line) {
    if (ReadBufferedTextLine(file, line)) {
        return true;
    }
    if (!file.ReadUntil('\n', spill, line.raw)) {
        return false;
    }
    const bool ended = line.raw.back() == '\n';
    std::string scratch;
    const std::string_view text = UntrimmedLine(line, scratch);
    // Only CR bytes before the end of the file: no line at all.
    if (!ended && text.empty()) {
        return false;
    }
    // `raw` may lie in `spill`: both go into it, the raw bytes and after them the line.
    std::string both;
    both.reserve(line.raw.size() + text.size());
    both.append(line.raw);
    both.append(text);
    spill = std::move(both);
    const std::string_view all = spill;
    line.raw = all.substr(0, all.size() - text.size());
    line.trimmed = TrimWhiteSpace(all.substr(line.raw.size()));
    line.comment = FindComment(line.trimmed);
    return true;
}

std::string_view UntrimmedLine(const TextLine& line, std::string& scratch) {
    std::string_view text = line.raw;
    if (!text.empty() && text.back() == '\n') {
        text.remove_suffix(1);
    }
    if (text.find('\r') == std::string_view::npos) {
        return text;
    }
    scratch.clear();
    std::remove_copy(text.begin(), text.end(), std::back_inserter(scratch), '\r');
    return scratch;
}

}  // namespace gh
