#include "roster/OpponentParser.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "roster/BufferedEntry.h"
#include "roster/EntryFormat.h"
#include "roster/TextLine.h"

namespace gh {
namespace {

// Whether the line stands in the file as `value` followed by CR LF.
bool IsKeptAsItStands(std::string_view value, const TextLine& line) {
    return value.data() == line.raw.data() && value.size() + 2 == line.raw.size() &&
           line.raw[value.size()] == '\r';
}

// The texts of the entry being read. Its lines and values are held as views of the file's buffer
// as long as it holds them, and copied out in one go: the usual entry's text is a single run of
// the file, and its summary is put together in one go. The entry gets them at the end.
class EntryTexts {
  public:
    explicit EntryTexts(COpponent& entry) : entry_(entry) {}

    // A line kept in the entry's text; `inBuffer` when it was read from the file's buffer.
    void Keep(std::string_view trimmed, const TextLine& line, bool inBuffer) {
        if (inBuffer && IsKeptAsItStands(trimmed, line)) {
            if (line.raw.data() != runEnd_) {
                FlushRun();
                runBegin_ = line.raw.data();
            }
            runEnd_ = line.raw.data() + line.raw.size();
            return;
        }
        FlushRun();
        text_.append(trimmed);
        text_.append("\r\n");
    }

    // Value line `ordinal` (1 to 11).
    void Value(int ordinal, std::string_view value, bool inBuffer) {
        values_.Set(ordinal, value);
        pendingEnd_ = ordinal + 1;
        if (!inBuffer) {
            FlushValues();  // it lies in the spill, which the next line may take
        }
    }

    // Copies out what is held as views: before the file is read in a way that may refill its
    // buffer, and at the end.
    void Flush() {
        FlushRun();
        FlushValues();
    }

    // Flush() and hand the entry its summary and text.
    void Finish() {
        Flush();
        entry_.m_strSummary = SharedText(summary_);
        entry_.m_strText = SharedText(text_);
    }

  private:
    void FlushRun() {
        if (runBegin_ != runEnd_) {
            text_.append(runBegin_, static_cast<std::size_t>(runEnd_ - runBegin_));
            runBegin_ = runEnd_ = nullptr;
        }
    }

    void FlushValues() {
        if (pendingBegin_ == pendingEnd_) {
            return;
        }
        AppendSummary(values_, pendingBegin_, pendingEnd_, nullptr, summary_);
        if (pendingBegin_ <= kCarValue && kCarValue < pendingEnd_) {
            entry_.m_strCar = std::string(values_[kCarValue]);
        }
        if (pendingBegin_ <= kImageValue && kImageValue < pendingEnd_) {
            entry_.m_strImageName = std::string(ImageBaseName(values_[kImageValue]));
        }
        pendingBegin_ = pendingEnd_;
    }

    COpponent& entry_;
    std::string summary_;
    std::string text_;
    const char* runBegin_ = nullptr;
    const char* runEnd_ = nullptr;
    EntryValues values_;
    int pendingBegin_ = 1;  // value lines [begin, end) are held as views
    int pendingEnd_ = 1;
};

// ParseOpponent() a line at a time, for any entry, with the lines shown to an observer; the
// preview index is left to the caller.
std::unique_ptr<COpponent> ParseLineByLine(InputFile& file, const LineObserver& observer) {
    // Not make_unique: that would zero the whole record before constructing it.
    std::unique_ptr<COpponent> entry(new COpponent);
    EntryTexts texts(*entry);
    int count = 0;
    std::string spill;
    TextLine line;
    const bool observing = static_cast<bool>(observer);
    // Where the last line read began: just before its bytes, which were all handed out.
    const auto lineStart = [&] { return file.Tell() - line.raw.size(); };
    while (count <= kValueLinesPerEntry) {
        bool inBuffer = ReadBufferedTextLine(file, line);
        if (!inBuffer) {
            // Reading on may refill the buffer that the texts still look at.
            texts.Flush();
            // The end of the file comes back as false here, not as ReadLine's error: a car
            // package ends that way every time.
            const std::uint64_t before = file.Tell();
            if (!ReadTextLine(file, spill, line)) {
                if (count < kValueLinesPerEntry) {
                    return nullptr;
                }
                // A last line of CR bytes alone is no line, yet it was read: step back before
                // it, as before any line read past the entry.
                file.Seek(before);
                line.raw = {};
                break;  // a car package ends right after its eleventh value line
            }
        }
        const std::string_view trimmed = line.trimmed;
        const std::string_view value = ValueOfTrimmed(line.trimmed, line.comment);
        if (!value.empty()) {
            ++count;
            if (count <= kValueLinesPerEntry) {
                texts.Value(count, value, inBuffer);
            }
        }
        // Headers are left out: the roster is saved with fresh, renumbered ones.
        bool kept = !trimmed.empty() && count <= kValueLinesPerEntry &&
                    !(line.comment == 0 && IsLeftOutAsHeader(trimmed));
        if (kept) {
            texts.Keep(trimmed, line, inBuffer);
        }
        if (observing) {
            std::string scratch;
            observer(ParsedLine{lineStart(), UntrimmedLine(line, scratch), value,
                                value.empty() ? 0 : count, kept});
        }
    }
    texts.Finish();
    // The twelfth value line is the next entry's first; leave it to be read again.
    file.Seek(lineStart());
    return entry;
}

}  // namespace

std::unique_ptr<COpponent> ParseOpponent(InputFile& file, const PreviewLookup& previewLookup,
                                         const LineObserver& observer) {
    // The usual entry of a roster is read in one pass over the file's buffer; the others, and
    // every entry an observer watches, a line at a time.
    std::unique_ptr<COpponent> entry = observer ? nullptr : ParseBufferedEntry(file);
    if (!entry) {
        entry = ParseLineByLine(file, observer);
    }
    if (entry) {
        entry->m_nImage = previewLookup ? previewLookup(entry->m_strImageName) : -1;
    }
    return entry;
}

}  // namespace gh
