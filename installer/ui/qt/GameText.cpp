#include "GameText.h"

#include "fileio/CodePage.h"

namespace gh::qt {

QString FromGameText(std::string_view bytes) {
    const std::string utf8 = Windows1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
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
