#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <QString>

namespace gh::qt {

// The game's text is windows-1252 bytes. The dialog shows it decoded and keeps the bytes as they
// are; nothing shown is ever encoded back. The five bytes the code page leaves undefined (0x81,
// 0x8D, 0x8F, 0x90, 0x9D) show as the control characters of the same number, as browsers do.
QString FromGameText(std::string_view bytes);

// What the user typed, as the game's bytes; nullopt when it holds a character the code page lacks.
std::optional<std::string> ToGameText(const QString& text);

// The program's own texts (UTF-8), as Qt shows them.
inline QString FromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A summary as a description box shows it: its CR LF line ends become line breaks.
QString SummaryText(std::string_view bytes);

}  // namespace gh::qt
