#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "fileio/InputFile.h"
#include "roster/COpponent.h"
#include "roster/LineReader.h"

namespace gh::testing {

// The entry format read the plain way, a line at a time through ReadLine(), with its rules
// written out here on their own: the measure for the parser that reads lines in place. It gives
// what ParseOpponent() gives, and leaves the file where ParseOpponent() leaves it.
inline std::unique_ptr<COpponent> ParsePlainEntry(InputFile& file, const PreviewLookup& lookup) {
    static const char* const kLabels[] = {
        "", "Driver: ", "", "Car: ", "Strength: ",   "Cost: ", "Network Availability: ",
        "", "",         "", "",      "Description: "};
    auto entry = std::make_unique<COpponent>();
    std::string summary;
    std::string text;
    int count = 0;
    std::uint64_t start = file.Tell();
    while (count <= 11) {
        start = file.Tell();
        std::string line;
        if (!ReadLine(file, line)) {
            if (count < 11) {
                return nullptr;
            }
            break;
        }
        const std::string value = StripComment(line);
        if (!value.empty()) {
            ++count;
            if (count <= 11 && count != 2 && count != 7) {
                summary += kLabels[count] + value + "\r\n";
            }
            if (count == 3) {
                entry->m_strCar = value;
            }
            if (count == 7) {
                entry->m_strImageName = value.size() > 4 ? value.substr(0, value.size() - 4) : "";
            }
        }
        const std::string_view trimmed = TrimWhiteSpace(line);
        if (!trimmed.empty() && count <= 11 && !trimmed.starts_with("// Opponen")) {
            text += std::string(trimmed) + "\r\n";
        }
    }
    file.Seek(start);
    entry->m_strSummary = SharedText(summary);
    entry->m_strText = SharedText(text);
    entry->m_nImage = lookup ? lookup(entry->m_strImageName) : -1;
    return entry;
}

// What two entries differ in, "" when they are the same.
inline std::string EntryDifference(const COpponent& read, const COpponent& expected) {
    const auto differs = [](const char* field, std::string_view a, std::string_view b) {
        return a == b ? std::string() : std::string(field) + " differs";
    };
    for (const std::string& difference :
         {differs("text", read.m_strText, expected.m_strText),
          differs("summary", read.m_strSummary, expected.m_strSummary),
          differs("car", read.m_strCar, expected.m_strCar),
          differs("image name", read.m_strImageName, expected.m_strImageName)}) {
        if (!difference.empty()) {
            return difference;
        }
    }
    return read.m_nImage == expected.m_nImage ? "" : "preview index differs";
}

}  // namespace gh::testing
