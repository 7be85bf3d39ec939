#pragma once

#include <string>
#include <string_view>

namespace gh {

// Text in double quotes, for a one-line message. Control bytes are shown as escapes ("\x1B"), so
// that a name taken from a file cannot garble or rewrite the terminal line it is printed on. Other
// bytes pass unchanged, so the text stays in whichever code page it came in.
inline std::string Quoted(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string quoted = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            quoted += "\\x";
            quoted += kHex[byte >> 4];
            quoted += kHex[byte & 0x0F];
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace gh
