#include "GameText.h"

#include "fileio/CodePage.h"

namespace gh::qt {

QString FromGameText(std::string_view bytes) {
    const std::string utf8 = Windows1252ToUtf8(bytes);
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QString SummaryText(std::string_view bytes) {
    QString text = FromGameText(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

}  // namespace gh::qt
