#include "roster/OpponentParser.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "roster/LineReader.h"

namespace gh {
namespace {

constexpr int kValueLines = 11;
constexpr std::string_view kHeaderStart = "// Opponen";

void ApplyValue(COpponent& entry, int ordinal, const std::string& value) {
    switch (ordinal) {
        case 1:
            entry.m_strSummary += "Driver: " + value + "\r\n";
            break;
        case 3:
            entry.m_strSummary += "Car: " + value + "\r\n";
            entry.m_strCar = value;
            break;
        case 4:
            entry.m_strSummary += "Strength: " + value + "\r\n";
            break;
        case 5:
            entry.m_strSummary += "Cost: " + value + "\r\n";
            break;
        case 6:
            entry.m_strSummary += "Network Availability: " + value + "\r\n";
            break;
        case 7:
            // The image file name less its extension (".PIX").
            entry.m_strImageName = value.size() > 4 ? value.substr(0, value.size() - 4) : "";
            break;
        case 8:
        case 9:
        case 10:
            entry.m_strSummary += value + "\r\n";
            break;
        case 11:
            entry.m_strSummary += "Description: " + value + "\r\n";
            break;
        default:
            break;
    }
}

}  // namespace

std::unique_ptr<COpponent> ParseOpponent(InputFile& file, const PreviewLookup& previewLookup,
                                         const LineObserver& observer) {
    auto entry = std::make_unique<COpponent>();
    int count = 0;
    std::uint64_t lineStart = file.Tell();
    while (count <= kValueLines) {
        lineStart = file.Tell();
        std::string line;
        try {
            line = ReadLine(file);
        } catch (const FileError& error) {
            if (!IsEndOfFile(error)) {
                throw;
            }
            if (count < kValueLines) {
                return nullptr;
            }
            break;  // a car package ends right after its eleventh value line
        }
        std::string value = StripComment(line);
        if (!value.empty()) {
            ++count;
            ApplyValue(*entry, count, value);
        }
        std::string_view trimmed = TrimWhiteSpace(line);
        // Headers are left out: the roster is saved with fresh, renumbered ones.
        bool kept = !trimmed.empty() && count <= kValueLines && !trimmed.starts_with(kHeaderStart);
        if (kept) {
            entry->m_strText.append(trimmed);
            entry->m_strText += "\r\n";
        }
        if (observer) {
            observer(ParsedLine{lineStart, line, value, value.empty() ? 0 : count, kept});
        }
    }
    // The twelfth value line is the next entry's first; leave it to be read again.
    file.Seek(lineStart);
    entry->m_nImage = previewLookup ? previewLookup(entry->m_strImageName) : -1;
    return entry;
}

}  // namespace gh
