/*
 * Converts text between windows-1252 and UTF-8 or wide strings. Both directions share kHigh:
 * CodePointOf indexes it by byte, and ByteOf searches it for a code point. Decoding the code page
 * has a result for every byte, whereas encoding gives up with nullopt at the first character that
 * has no byte, so partial text is never returned.
 */
#include "fileio/CodePage.h"

#include <array>
#include <cstdint>

namespace gh {
namespace {

// Code points of bytes 0x80-0x9F; the rest of the upper half is Latin-1.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Byte 0x80 takes entry 0, 0x20AC, while 0xE9 lies outside the table's range and stays 0xE9.
char32_t CodePointOf(unsigned char byte) {
    return byte >= 0x80 && byte < 0xA0 ? kHigh[byte - 0x80] : byte;
}

// Three bytes at most, which is enough up to 0xFFFF: 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Code points 0x80 to 0x9F are not passed straight through but must be found in the table: 0x81 is
// there and gives byte 0x81, 0x80 is not and gives nullopt.
std::optional<unsigned char> ByteOf(char32_t cp) {
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) {
        return static_cast<unsigned char>(cp);
    }
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == cp) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<char> Windows1252ByteOf(char32_t cp) {
    const std::optional<unsigned char> byte = ByteOf(cp);
    return byte ? std::optional<char>(static_cast<char>(*byte)) : std::nullopt;
}

std::string Windows1252ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        AppendUtf8(out, CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> Utf8ToWindows1252(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
        // byte or a four-byte lead gives 0 and is refused.
        int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : 0;
        // The second test catches a sequence cut off by the end of the text, which the loop below
        // would read past.
        if (length == 0 || i + length > utf8.size()) {
            return std::nullopt;
        }
        // Keeps the lead's payload bits; each following byte then adds six more. C3 A9 starts as 3
        // and becomes 3 * 64 + 0x29 = 0xE9.
        char32_t cp = length == 1 ? lead : length == 2 ? (lead & 0x1F) : (lead & 0x0F);
        for (int k = 1; k < length; ++k) {
            unsigned char next = static_cast<unsigned char>(utf8[i + k]);
            if ((next >> 6) != 2) {
                return std::nullopt;
            }
            cp = (cp << 6) | (next & 0x3F);
        }
        // Overlong forms would give two spellings of one name.
        if ((length == 2 && cp < 0x80) || (length == 3 && cp < 0x800)) {
            return std::nullopt;
        }
        std::optional<unsigned char> byte = ByteOf(cp);
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
        i += length;
    }
    return out;
}

std::wstring Windows1252ToWide(std::string_view bytes) {
    std::wstring out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        // Fits a 16-bit wchar_t too, as the table's largest entry is 0x2122.
        out += static_cast<wchar_t>(CodePointOf(static_cast<unsigned char>(c)));
    }
    return out;
}

std::optional<std::string> WideToWindows1252(std::wstring_view wide) {
    std::string out;
    out.reserve(wide.size());
    for (wchar_t c : wide) {
        // Units are looked up one at a time; half of a surrogate pair matches no byte, so such
        // text is refused.
        std::optional<unsigned char> byte = ByteOf(static_cast<char32_t>(c));
        if (!byte) {
            return std::nullopt;
        }
        out += static_cast<char>(*byte);
    }
    return out;
}

}  // namespace gh
