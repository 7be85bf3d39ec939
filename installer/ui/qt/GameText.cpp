#include "ui/qt/GameText.h"

#include <array>
#include <string>

#include "fileio/CodePage.h"

namespace gh::qt {

QString FromGameText(std::string_view bytes) {
    // Every byte of the code page is one UTF-16 unit: one table, made once from the core's own
    // decoding, and one allocation a text (lists of 20,000 rows are filled through here).
    static const std::array<char16_t, 256> kUnits = [] {
        std::array<char16_t, 256> units{};
        for (std::size_t byte = 0; byte < units.size(); ++byte) {
            const std::string utf8 = Windows1252ToUtf8(std::string(1, static_cast<char>(byte)));
            units[byte] = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
                              .front()
                              .unicode();
        }
        return units;
    }();
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        *out++ = QChar(kUnits[static_cast<unsigned char>(byte)]);
    }
    return text;
}

std::optional<std::string> ToGameText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return Utf8ToWindows1252(
        std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

QString SummaryText(std::string_view bytes) {
    QString text = FromGameText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace gh::qt
