#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace gh {

// The game's text is 8-bit windows-1252. These convert it to and from UTF-8 (for file names on
// this system, JSON and the user interface) without loss: the five bytes the code page leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of the same number.
std::string Windows1252ToUtf8(std::string_view bytes);
// nullopt when the text is not valid UTF-8 or holds a character the code page lacks.
std::optional<std::string> Utf8ToWindows1252(std::string_view utf8);

// The code page's byte for one character; nullopt when the code page lacks it.
std::optional<char> Windows1252ByteOf(char32_t cp);

// The same for wide text, which is how Windows names files (UTF-16 there; every character of the
// code page is a single UTF-16 unit).
std::wstring Windows1252ToWide(std::string_view bytes);
std::optional<std::string> WideToWindows1252(std::wstring_view wide);

// Whether a byte of text is a control character (below 0x20, or DEL): one that garbles a terminal
// and that no name of ours may hold.
constexpr bool IsControlByte(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

}  // namespace gh
