#pragma once

#include <string>
#include <string_view>

#include "fileio/CodePage.h"

namespace gh {

// `text` with each control byte, and each byte of `alsoEscaped`, written as an escape ("\x1B"), so
// that a name taken from a file cannot garble or rewrite the terminal line it is printed on. Other
// bytes pass unchanged, so the text stays in whichever code page it came in.
inline std::string EscapedText(std::string_view text, std::string_view alsoEscaped = {}) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string escaped;
    for (char c : text) {
        if (IsControlByte(c) || alsoEscaped.find(c) != std::string_view::npos) {
            const auto byte = static_cast<unsigned char>(c);
            escaped += "\\x";
            escaped += kHex[byte >> 4];
            escaped += kHex[byte & 0x0F];
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Text in double quotes, for a one-line message, escaped as above.
inline std::string Quoted(std::string_view text) {
    return "\"" + EscapedText(text) + "\"";
}

}  // namespace gh
