#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

// The entry format of car packages and the roster, as its readers, its writer and the check all
// know it. Includes nothing of the roster, so that everything in it can include this.
namespace gh {

// Eleven value lines, each known by its ordinal (1 to 11) alone.
inline constexpr int kValueLinesPerEntry = 11;
inline constexpr int kCarValue = 3;
inline constexpr int kImageValue = 7;
// What value line k is called in messages ("" when it has no meaning of its own), and what the
// summary shows of it: `summaryLabel` and the value, when `inSummary`.
struct ValueLabel {
    std::string_view name;
    std::string_view summaryLabel;
    bool inSummary;
};
inline constexpr ValueLabel kValueLabels[kValueLinesPerEntry + 1] = {
    {"", "", false},
    {"driver", "Driver: ", true},
    {"", "", false},
    {"car", "Car: ", true},
    {"strength", "Strength: ", true},
    {"cost", "Cost: ", true},
    {"network availability", "Network Availability: ", true},
    {"image file", "", false},
    {"", "", true},
    {"", "", true},
    {"", "", true},
    {"description", "Description: ", true},
};

// Space, tab, CR, LF, vertical tab and form feed.
constexpr bool IsWhiteSpace(char c) {
    // The first test alone settles nearly every character of a line.
    return static_cast<unsigned char>(c) <= ' ' && (c == ' ' || (c >= '\t' && c <= '\r'));
}

// White space off both ends.
inline std::string_view TrimWhiteSpace(std::string_view text) {
    // By hand: the library's search for any of a set of characters is slow on short lines, and
    // nearly every line has text at both ends.
    const char* first = text.data();
    const char* end = first + text.size();
    while (first != end && IsWhiteSpace(*first)) {
        ++first;
    }
    while (end != first && IsWhiteSpace(end[-1])) {
        --end;
    }
    return std::string_view(first, static_cast<std::size_t>(end - first));
}

// A comment runs from a line's first "//" to its end.
inline constexpr std::string_view kCommentStart = "//";
// Where the line's comment begins; npos for none.
inline std::size_t FindComment(std::string_view line) {
    return line.find(kCommentStart);
}

// The value of a line already trimmed, whose comment is at `comment` (npos for none): what stands
// before the comment, less the one character just before it, trimmed. Cutting that character is
// how roster text has always been read.
inline std::string_view ValueOfTrimmed(std::string_view trimmed, std::size_t comment) {
    if (comment == std::string_view::npos) {
        return trimmed;
    }
    return comment == 0 ? std::string_view() : TrimWhiteSpace(trimmed.substr(0, comment - 1));
}

// What the roster writer puts before each entry: this word, a space and the entry's number, from
// 0 ("// Opponent 4").
inline constexpr std::string_view kEntryHeaderWord = "// Opponent";
// A comment line that begins so is taken for an entry header and left out of the entry: the
// roster is saved with fresh, renumbered ones. It has always been told by these ten characters.
inline constexpr std::string_view kHeaderStart = kEntryHeaderWord.substr(0, 10);
// Whether a trimmed line is left out as a header.
inline bool IsLeftOutAsHeader(std::string_view trimmed) {
    return trimmed.starts_with(kHeaderStart);
}
// Whether a trimmed line is a header as the writer makes them, give or take the white space
// before the number; other lines left out as headers are comments that are lost.
inline bool IsNumberedHeader(std::string_view trimmed) {
    if (!trimmed.starts_with(kEntryHeaderWord)) {
        return false;
    }
    const std::string_view rest = trimmed.substr(kEntryHeaderWord.size());
    const std::string_view number = TrimWhiteSpace(rest);
    return !number.empty() && number.size() < rest.size() &&
           std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The name artwork is looked up by: the image file's name less its extension (".PIX").
inline std::string_view ImageBaseName(std::string_view imageValue) {
    return imageValue.size() > 4 ? imageValue.substr(0, imageValue.size() - 4) : std::string_view();
}

// Value lines 1 to 11 of an entry being read, as views of where they stand. Made for every entry,
// so not initialised: only the value lines read are looked at.
class EntryValues {
  public:
    void Set(int ordinal, std::string_view value) {
        data_[ordinal] = value.data();
        size_[ordinal] = value.size();
    }
    std::string_view operator[](int ordinal) const {
        return std::string_view(data_[ordinal], size_[ordinal]);
    }

  private:
    const char* data_[kValueLinesPerEntry + 1];
    std::size_t size_[kValueLinesPerEntry + 1];
};

namespace detail {

// The summary is put together in a scratch block, its short pieces copied in steps of this width
// that run past them, each overwritten by the next.
inline constexpr std::size_t kSummaryStep = 32;

struct PaddedLabels {
    char labels[kValueLinesPerEntry + 1][kSummaryStep];
};
inline constexpr PaddedLabels kPaddedLabels = [] {
    PaddedLabels padded{};
    for (int k = 0; k <= kValueLinesPerEntry; ++k) {
        const std::string_view label = kValueLabels[k].summaryLabel;
        for (std::size_t i = 0; i < label.size(); ++i) {
            padded.labels[k][i] = label[i];
        }
    }
    return padded;
}();

// memcpy() for the few bytes of a value, without the call.
inline char* CopyShort(char* to, std::string_view from) {
    const char* source = from.data();
    const std::size_t n = from.size();
    if (n > 16) {
        std::memcpy(to, source, n);
    } else if (n >= 8) {
        std::memcpy(to, source, 8);
        std::memcpy(to + n - 8, source + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, source, 4);
        std::memcpy(to + n - 4, source + n - 4, 4);
    } else if (n >= 2) {
        std::memcpy(to, source, 2);
        std::memcpy(to + n - 2, source + n - 2, 2);
    } else if (n == 1) {
        *to = *source;
    }
    return to + n;
}

template <int k>
inline bool InSummary(int from, int to) {
    return kValueLabels[k].inSummary && from <= k && k < to;
}

template <int k>
inline std::size_t SummarySize(const EntryValues& values, int from, int to) {
    if constexpr (kValueLabels[k].inSummary) {
        return InSummary<k>(from, to) ? kValueLabels[k].summaryLabel.size() + values[k].size() + 2
                                      : 0;
    }
    return 0;
}

// Room for kSummaryStep bytes at `at` is the caller's to give.
template <int k>
inline char* PutSummary(const EntryValues& values, int from, int to, const char* readable,
                        char* at) {
    if constexpr (kValueLabels[k].inSummary) {
        if (!InSummary<k>(from, to)) {
            return at;
        }
        constexpr std::string_view kLabel = kValueLabels[k].summaryLabel;
        static_assert(kLabel.size() <= kSummaryStep);
        std::memcpy(at, kPaddedLabels.labels[k], kSummaryStep);
        at += kLabel.size();
        const std::string_view value = values[k];
        if (readable != nullptr && value.size() <= kSummaryStep &&
            value.data() + kSummaryStep <= readable) {
            std::memcpy(at, value.data(), kSummaryStep);
            at += value.size();
        } else {
            at = CopyShort(at, value);
        }
        std::memcpy(at, "\r\n", 2);
        at += 2;
    }
    return at;
}

template <int k>
inline void AppendSummaryLine(const EntryValues& values, int from, int to, std::string& summary) {
    if constexpr (kValueLabels[k].inSummary) {
        if (InSummary<k>(from, to)) {
            summary.append(kValueLabels[k].summaryLabel);
            summary.append(values[k]);
            summary.append("\r\n");
        }
    }
}

template <class Take, int... k>
inline void TakeSummary(const EntryValues& values, int from, int to, const char* readable,
                        Take&& take, std::integer_sequence<int, k...>) {
    const std::size_t size = (SummarySize<k>(values, from, to) + ...);
    char scratch[512];
    if (size + kSummaryStep > sizeof scratch) {
        std::string summary;
        summary.reserve(size);
        (AppendSummaryLine<k>(values, from, to, summary), ...);
        take(std::string_view(summary));
        return;
    }
    char* at = scratch;
    ((at = PutSummary<k>(values, from, to, readable, at)), ...);
    take(std::string_view(scratch, size));
}

}  // namespace detail

// Hands `take` (once, as a std::string_view) what value lines [from, to) give the entry's summary:
// for each line shown there, its label, its value and CR LF. Where the bytes just past a value may
// be read too, up to `readable` (nullptr for nowhere), a short value is copied in one step of a
// fixed width.
template <class Take>
inline void TakeSummary(const EntryValues& values, int from, int to, const char* readable,
                        Take&& take) {
    detail::TakeSummary(values, from, to, readable, take,
                        std::make_integer_sequence<int, kValueLinesPerEntry + 1>());
}

// The same appended to `summary`.
inline void AppendSummary(const EntryValues& values, int from, int to, const char* readable,
                          std::string& summary) {
    TakeSummary(values, from, to, readable,
                [&summary](std::string_view piece) { summary.append(piece); });
}

}  // namespace gh
