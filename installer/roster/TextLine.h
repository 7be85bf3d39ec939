#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "fileio/InputFile.h"
#include "roster/EntryFormat.h"

namespace gh {

// A line as the entry parser takes it: ReadLine()'s line, trimmed, with its comment found, read
// without copying it out of the file's buffer. A roster of tens of thousands of entries is read a
// line at a time, so this is where the time of reading one goes.
struct TextLine {
    std::string_view raw;      // the bytes as they stand in the file, up to the LF that ended them
    std::string_view trimmed;  // ReadLine()'s line, trimmed of white space
    std::size_t comment = 0;   // where "//" begins in `trimmed`; npos where it does not
};

// Reads the next line, false at the end of the file (where ReadLine() would throw). The views
// last until the file is read again; `spill` holds the line where the file's buffer cannot.
bool ReadTextLine(InputFile& file, std::string& spill, TextLine& line);

// The same for the usual line, one that the file's buffer already holds whole and that has no
// CR inside: read from there without reading the file again, so views of earlier lines stay good.
// False, with nothing read, for any other line.
inline bool ReadBufferedTextLine(InputFile& file, TextLine& line);

// ReadLine()'s line itself: CR bytes dropped, not trimmed; in `scratch` where it has to be.
std::string_view UntrimmedLine(const TextLine& line, std::string& scratch);

namespace detail {

// Fills in the line whose bytes, ended by an LF, are `raw`: no CR stands in it but maybe one just
// before the LF, and its first "//" is at `comment` (npos for none). Hands the bytes out.
inline void TakeTextLine(InputFile& file, TextLine& line, std::string_view raw,
                         std::size_t comment) {
    file.Skip(raw.size());
    line.raw = raw;
    std::string_view text = raw.substr(0, raw.size() - 1);
    if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    line.trimmed = TrimWhiteSpace(text);
    line.comment = comment == std::string_view::npos
                       ? comment
                       : comment - static_cast<std::size_t>(line.trimmed.data() - text.data());
}

// ReadBufferedTextLine() with the library's searches, for the last few bytes of the buffer.
inline bool ReadBufferedTextLineBytewise(InputFile& file, TextLine& line) {
    const std::string_view ahead = file.Buffered();
    const auto* lf = static_cast<const char*>(std::memchr(ahead.data(), '\n', ahead.size()));
    if (lf == nullptr) {
        return false;
    }
    const std::string_view raw = ahead.substr(0, static_cast<std::size_t>(lf - ahead.data()) + 1);
    const std::size_t cr = raw.find('\r');
    if (cr != std::string_view::npos && cr + 2 != raw.size()) {
        return false;
    }
    TakeTextLine(file, line, raw, FindComment(raw));
    return true;
}

}  // namespace detail

#if defined(__SSE2__)
// Thirty-two bytes at a time, most lines in one step: where the LF is, whether a CR other than the
// one before it is, and where the first "//" is, all from comparisons and bit masks.
[[gnu::always_inline]] inline bool ReadBufferedTextLine(InputFile& file, TextLine& line) {
    const std::string_view ahead = file.Buffered();
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i slashes = _mm_set1_epi8('/');
    const auto mask = [](__m128i low, __m128i high, __m128i byte) {
        return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(low, byte))) |
               static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(high, byte))) << 16;
    };
    // Most lines fit in the first sixteen bytes: one comparison of each kind does for them.
    if (ahead.size() >= 16) {
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(ahead.data()));
        const auto lf = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, lfs)));
        if (lf != 0) {
            const auto cr =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, crs)));
            const auto slash =
                static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(first, slashes)));
            const std::uint32_t firstLf = lf & (0u - lf);
            const std::uint32_t inLine = firstLf - 1;
            if ((cr & inLine & ~(firstLf >> 1)) != 0) {
                return false;
            }
            const std::uint32_t pairs = slash & (slash >> 1) & (inLine >> 1);
            const std::size_t end = static_cast<std::size_t>(std::countr_zero(lf)) + 1;
            detail::TakeTextLine(file, line, ahead.substr(0, end),
                                 pairs != 0 ? static_cast<std::size_t>(std::countr_zero(pairs))
                                            : std::string_view::npos);
            return true;
        }
    }
    std::size_t comment = std::string_view::npos;
    bool slashEnded = false;  // whether the previous thirty-two bytes ended with a slash
    bool crEnded = false;     // ... or with a CR
    for (std::size_t at = 0; at + 32 <= ahead.size(); at += 32) {
        const auto* bytes = reinterpret_cast<const __m128i*>(ahead.data() + at);
        const __m128i low = _mm_loadu_si128(bytes);
        const __m128i high = _mm_loadu_si128(bytes + 1);
        const std::uint32_t lf = mask(low, high, lfs);
        const std::uint32_t cr = mask(low, high, crs);
        const std::uint32_t slash = mask(low, high, slashes);
        const std::uint32_t firstLf = lf & (0u - lf);
        // The bytes of the line among these: those before the LF.
        const std::uint32_t inLine = lf != 0 ? firstLf - 1 : ~0u;
        // A CR may stand only just before the LF, which may be the first of the next bytes.
        const std::uint32_t allowedCr = lf != 0 ? firstLf >> 1 : 0x80000000u;
        if ((crEnded && (lf & 1u) == 0) || (cr & inLine & ~allowedCr) != 0) {
            return false;
        }
        if (comment == std::string_view::npos) {
            if (slashEnded && (slash & inLine & 1u) != 0) {
                comment = at - 1;
            } else if (const std::uint32_t pairs = slash & (slash >> 1) & (inLine >> 1);
                       pairs != 0) {
                comment = at + static_cast<std::size_t>(std::countr_zero(pairs));
            }
        }
        if (lf != 0) {
            const std::size_t end = at + static_cast<std::size_t>(std::countr_zero(lf)) + 1;
            detail::TakeTextLine(file, line, ahead.substr(0, end), comment);
            return true;
        }
        slashEnded = (slash >> 31) != 0;
        crEnded = (cr >> 31) != 0;
    }
    // Too few bytes left for thirty-two at a time: the last lines of a file, such as a package's.
    return detail::ReadBufferedTextLineBytewise(file, line);
}
#else
inline bool ReadBufferedTextLine(InputFile& file, TextLine& line) {
    return detail::ReadBufferedTextLineBytewise(file, line);
}
#endif

}  // namespace gh
