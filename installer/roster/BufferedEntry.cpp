#include "roster/BufferedEntry.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "roster/EntryFormat.h"
#include "roster/SharedText.h"

namespace gh {
namespace {

constexpr std::size_t kBlock = 64;
constexpr std::size_t kNone = std::string_view::npos;

// Bit i says whether byte i of a block of 64 is an LF, a CR or a slash.
struct BlockMasks {
    std::uint64_t lf;
    std::uint64_t cr;
    std::uint64_t slash;
};

BlockMasks MasksOf(const char* block) {
#if defined(__SSE2__)
    const __m128i lfs = _mm_set1_epi8('\n');
    const __m128i crs = _mm_set1_epi8('\r');
    const __m128i slashes = _mm_set1_epi8('/');
    BlockMasks masks{0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block) + i);
        const auto bits = [&](__m128i byte) {
            return static_cast<std::uint64_t>(
                       static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, byte))))
                   << (16 * i);
        };
        masks.lf |= bits(lfs);
        masks.cr |= bits(crs);
        masks.slash |= bits(slashes);
    }
    return masks;
#else
    BlockMasks masks{0, 0, 0};
    for (std::size_t i = 0; i < kBlock; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << i;
        masks.lf |= block[i] == '\n' ? bit : 0;
        masks.cr |= block[i] == '\r' ? bit : 0;
        masks.slash |= block[i] == '/' ? bit : 0;
    }
    return masks;
#endif
}

// Where the lowest bit of a word that has one stands.
inline std::size_t LowestBit(std::uint64_t word) {
#if defined(__GNUC__)
    return static_cast<std::size_t>(__builtin_ctzll(word));  // no case for 0 to test first
#else
    return static_cast<std::size_t>(std::countr_zero(word));
#endif
}

// A line of the bytes: [start, lf], and where its first "//" is (kNone for none).
struct ScannedLine {
    std::size_t start;
    std::size_t lf;
    std::size_t comment;
};

// The lines of the bytes ahead, found block by block from bit masks: each byte is looked at once,
// and a line costs a few bit operations. Only whole blocks are looked at, and only bytes whose CRs
// all stand before an LF; where that ends, so do the lines, and the line-by-line reading takes
// over.
class LineScanner {
  public:
    explicit LineScanner(std::string_view bytes) : data_(bytes.data()), size_(bytes.size()) {}

    const char* Data() const { return data_; }
    std::size_t Size() const { return size_; }

    bool Next(ScannedLine& line) {
        std::size_t comment = kNone;
        while (lf_ == 0) {
            // The line goes on into the next block: a "//" in this one is its first.
            if (comment == kNone && pairs_ != 0) {
                comment = base_ + LowestBit(pairs_);
            }
            if (!LoadNextBlock()) {
                return false;
            }
        }
        const std::uint64_t first = lf_ & (0 - lf_);
        if (const std::uint64_t before = pairs_ & (first - 1); before != 0 && comment == kNone) {
            comment = base_ + LowestBit(before);
        }
        // The LF and every bit before it are taken (all of them when the LF is bit 63).
        const std::uint64_t taken = (first << 1) - 1;
        const std::size_t lf = base_ + LowestBit(lf_);
        lf_ &= ~taken;
        pairs_ &= ~taken;
        line = {start_, lf, comment};
        start_ = lf + 1;
        return true;
    }

  private:
    bool LoadNextBlock() {
        base_ = next_;
        if (base_ + kBlock > size_) {
            return false;
        }
        next_ = base_ + kBlock;
        const BlockMasks masks = MasksOf(data_ + base_);
        const bool more = next_ < size_;
        const char after = more ? data_[next_] : '\0';
        // A CR must stand just before an LF; the last one may have its LF in the next block.
        const std::uint64_t lastBit = std::uint64_t{1} << (kBlock - 1);
        const std::uint64_t lfAfter = after == '\n' ? lastBit : 0;
        if ((masks.cr & ~((masks.lf >> 1) | lfAfter)) != 0) {
            return false;
        }
        lf_ = masks.lf;
        // A "//" is known by its first slash; the second may be the next block's first byte.
        pairs_ = masks.slash & ((masks.slash >> 1) | (after == '/' ? lastBit : 0));
        return true;
    }

    const char* data_;
    std::size_t size_;
    std::size_t base_ = 0;     // where the block of the masks starts
    std::size_t next_ = 0;     // where the next block starts
    std::size_t start_ = 0;    // where the next line starts
    std::uint64_t lf_ = 0;     // the block's LFs not taken yet
    std::uint64_t pairs_ = 0;  // the block's "//" not taken yet
};

// The entry's text, as pieces of the buffer: runs of lines kept as they stand, and trimmed lines
// that get a CR LF of their own. The usual entry is a single run.
class TextPieces {
  public:
    // False when there are more pieces than kept here.
    bool AddRun(const char* begin, const char* end) {
        if (begin == runEnd_) {
            runEnd_ = end;
            return true;
        }
        if (!CloseRun()) {
            return false;
        }
        runBegin_ = begin;
        runEnd_ = end;
        return true;
    }
    bool AddLine(std::string_view trimmed) {
        if (!CloseRun() || count_ == pieces_.size()) {
            return false;
        }
        pieces_[count_++] = {trimmed.data(), trimmed.size(), true};
        runBegin_ = runEnd_ = nullptr;
        return true;
    }

    // The text in one buffer of its own, copied once.
    SharedText Text() const {
        const std::size_t run = static_cast<std::size_t>(runEnd_ - runBegin_);
        if (count_ == 0) {
            return SharedText(std::string_view(runBegin_, run));
        }
        std::size_t size = run;
        for (std::size_t i = 0; i < count_; ++i) {
            size += pieces_[i].size + (pieces_[i].crlf ? 2 : 0);
        }
        return SharedText::Made(size, [this, run](char* at) {
            for (std::size_t i = 0; i < count_; ++i) {
                std::memcpy(at, pieces_[i].data, pieces_[i].size);
                at += pieces_[i].size;
                if (pieces_[i].crlf) {
                    std::memcpy(at, "\r\n", 2);
                    at += 2;
                }
            }
            if (run != 0) {
                std::memcpy(at, runBegin_, run);
            }
        });
    }

  private:
    struct Piece {
        const char* data;
        std::size_t size;
        bool crlf;
    };
    bool CloseRun() {
        if (runBegin_ == runEnd_) {
            return true;
        }
        if (count_ == pieces_.size()) {
            return false;
        }
        pieces_[count_++] = {runBegin_, static_cast<std::size_t>(runEnd_ - runBegin_), false};
        return true;
    }

    const char* runBegin_ = nullptr;  // the run still growing
    const char* runEnd_ = nullptr;
    std::size_t count_ = 0;
    // Not initialised: only pieces added are read.
    std::array<Piece, 24> pieces_;
};

}  // namespace

std::unique_ptr<COpponent> ParseBufferedEntry(InputFile& file) {
    LineScanner lines(file.Buffered());
    const char* const data = lines.Data();
    EntryValues values;
    TextPieces text;
    int count = 0;
    ScannedLine line;
    for (;;) {
        if (!lines.Next(line)) {
            return nullptr;
        }
        std::size_t end = line.lf;
        if (end > line.start && data[end - 1] == '\r') {
            --end;
        }
        // The usual line: a value as it stands, ended by CR LF, without a comment or white space
        // around it. Told apart with one branch, as most lines of an entry are such.
        const auto* bytes = reinterpret_cast<const unsigned char*>(data);
        if ((end > line.start) & (line.comment == kNone) & (end + 1 == line.lf) &&
            (bytes[line.start] > ' ') & (bytes[end - 1] > ' ')) {
            if (++count > kValueLinesPerEntry) {
                break;  // the next entry's first value line
            }
            values.Set(count, std::string_view(data + line.start, end - line.start));
            if (!text.AddRun(data + line.start, data + line.lf + 1)) {
                return nullptr;
            }
            continue;
        }
        const std::string_view trimmed =
            TrimWhiteSpace(std::string_view(data + line.start, end - line.start));
        const std::size_t trimmedAt = static_cast<std::size_t>(trimmed.data() - data);
        // A slash is not white space, so the comment lies within the trimmed line.
        const std::size_t comment = line.comment == kNone ? kNone : line.comment - trimmedAt;
        const std::string_view value = ValueOfTrimmed(trimmed, comment);
        if (!value.empty()) {
            if (++count > kValueLinesPerEntry) {
                break;  // the next entry's first value line
            }
            values.Set(count, value);
        }
        if (!trimmed.empty() && !(comment == 0 && IsLeftOutAsHeader(trimmed))) {
            const bool asItStands =
                trimmedAt == line.start && trimmedAt + trimmed.size() == end && end + 1 == line.lf;
            if (!(asItStands ? text.AddRun(data + line.start, data + line.lf + 1)
                             : text.AddLine(trimmed))) {
                return nullptr;
            }
        }
    }
    // Not initialised with braces: that clears the whole record before constructing it.
    std::unique_ptr<COpponent> entry(new COpponent);
    entry->m_strCar.append(values[kCarValue]);
    entry->m_strImageName.append(ImageBaseName(values[kImageValue]));
    TakeSummary(values, 1, kValueLinesPerEntry + 1, data + lines.Size(),
                [&entry](std::string_view summary) { entry->m_strSummary = SharedText(summary); });
    entry->m_strText = text.Text();
    file.Skip(line.start);
    return entry;
}

}  // namespace gh
