/*
 * Checks packages and rosters by running the installer's parser over them and comparing the lines
 * it took with what the text seems to mean, so that findings tell what a load or save would lose.
 * Parse records one parser call as an Attempt, and Report turns attempts into findings, with line
 * numbers worked out from byte offsets. CheckPackage also remembers the car it found in `cars_`.
 * Duplicates are worked out in Findings, from the cars gathered so far and on a copy of the stored
 * findings, so it should be called after the packages are in and may be called again.
 */
#include "check/RosterCheck.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "check/PackageNameFit.h"
#include "fileio/CodePage.h"
#include "fileio/FileError.h"
#include "fileio/QuotedText.h"
#include "previews/CarImagePaths.h"
#include "roster/EntryFormat.h"
#include "roster/LineReader.h"
#include "roster/OpponentParser.h"
#include "roster/PackageName.h"
#include "roster/PackageTwins.h"
#include "roster/RemovedPackages.h"
#include "roster/RosterFormat.h"
#include "roster/WholeFile.h"

namespace gh {
namespace {

using Severity = Finding::Severity;

// One line as the parser took it.
struct SeenLine {
    // Where the line is in the file, in bytes; LineNumbers turns it into a line number.
    std::uint64_t offset;
    // Both texts are copies, as they are used after the parser call has ended.
    std::string line;
    std::string value;
    // From 1 for the entry's value lines; kValueLinesPerEntry + 1 for the value line found after a
    // complete entry; not above 0 for a line without a value, such as a comment.
    int ordinal;
    bool kept;
};

// One call of the parser: the lines it read and the entry it gave, if any.
struct Attempt {
    std::vector<SeenLine> lines;
    // Null when the parser found too few value lines for an entry.
    std::unique_ptr<COpponent> entry;

    // The line that gave value `ordinal`, or null when the parse did not get that far. For a
    // complete entry the ordinals up to kValueLinesPerEntry are there, and callers rely on it. The
    // pointer is into `lines`.
    const SeenLine* Value(int ordinal) const {
        auto found = std::find_if(lines.begin(), lines.end(),
                                  [&](const SeenLine& seen) { return seen.ordinal == ordinal; });
        return found != lines.end() ? &*found : nullptr;
    }
    // The line after a complete entry is not counted, so the number can be set against
    // kValueLinesPerEntry in messages.
    int ValueCount() const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const SeenLine& seen) {
            return seen.ordinal > 0 && seen.ordinal <= kValueLinesPerEntry;
        }));
    }
};

Attempt Parse(InputFile& file, const PreviewLookup& lookup) {
    Attempt attempt;
    attempt.entry = ParseOpponent(file, lookup, [&attempt](const ParsedLine& seen) {
        attempt.lines.push_back({seen.offset, std::string(seen.line), std::string(seen.value),
                                 seen.ordinal, seen.kept});
    });
    return attempt;
}

// The parses of a roster after its count line: every entry, then the parse that gave none.
struct RosterAttempts {
    std::vector<Attempt> entries;
    Attempt last;
};

// Each parse goes on in the same file where the one before stopped. The first that gives no entry
// ends the loop and is kept, since its lines show what a load would leave behind.
RosterAttempts ParseRoster(InputFile& file, const PreviewLookup& lookup) {
    RosterAttempts roster;
    for (;;) {
        Attempt attempt = Parse(file, lookup);
        if (!attempt.entry) {
            roster.last = std::move(attempt);
            return roster;
        }
        roster.entries.push_back(std::move(attempt));
    }
}

// Line numbers as ReadLine splits the bytes: a line ends at each LF.
class LineNumbers {
  public:
    explicit LineNumbers(std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (bytes[i] == '\n') {
                // The next line begins after the LF. A CR before it belongs to the line it ends.
                starts_.push_back(i + 1);
            }
        }
    }
    std::uint64_t Of(std::uint64_t offset) const {
        return static_cast<std::uint64_t>(std::upper_bound(starts_.begin(), starts_.end(), offset) -
                                          starts_.begin());
    }

  private:
    std::vector<std::uint64_t> starts_{0};
};

std::string ValueName(int ordinal) {
    std::string name = "value " + std::to_string(ordinal);
    // The range is tested before the table is indexed; an ordinal outside it, or one without a
    // label, is named by its number alone.
    if (ordinal >= 1 && ordinal <= kValueLinesPerEntry && !kValueLabels[ordinal].name.empty()) {
        name += " (" + std::string(kValueLabels[ordinal].name) + ")";
    }
    return name;
}

// `plural` where adding "s" would not do ("entries").
std::string Plural(std::size_t count, std::string_view noun, std::string_view plural = {}) {
    // Gives "1 entry", "2 entries" and, with no plural handed in, "0 value lines".
    std::string text = std::to_string(count) + " ";
    if (count == 1) {
        return text.append(noun);
    }
    return plural.empty() ? text.append(noun).append("s") : text.append(plural);
}

std::string_view BaseNameOf(std::string_view name) {
    std::size_t slash = name.find_last_of("/\\");
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// The roster's count line: its number, and whether anything but a comment follows it.
struct CountLine {
    std::optional<std::uint64_t> number;  // none when the line is not a count at all
    bool tooLarge = false;
    bool commented = false;
};

// "31 // cars" gives 31 with a comment; "31 cars" and "// 31" give no number, since only digits,
// blanks and a comment may stand on a count line.
CountLine ReadCountLine(std::string_view line) {
    std::string_view trimmed = TrimWhiteSpace(line);
    std::size_t digits = trimmed.find_first_not_of("0123456789");
    if (digits == std::string_view::npos) {
        digits = trimmed.size();
    }
    std::string_view rest = TrimWhiteSpace(trimmed.substr(digits));
    CountLine count;
    if (digits == 0 || !(rest.empty() || rest.starts_with(kCommentStart))) {
        return count;
    }
    std::uint64_t number = 0;
    // With at least one digit, overflow is the one way this can fail. `number` then stays 0, so
    // callers must look at `tooLarge` before they trust it.
    count.tooLarge =
        std::from_chars(trimmed.data(), trimmed.data() + digits, number).ec != std::errc();
    count.number = number;
    count.commented = !rest.empty();
    return count;
}

}  // namespace

// Warnings do not count: a package with nothing worse can still be added.
bool HasErrors(const std::vector<Finding>& findings) {
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

// The findings of one file as they are made, with its line numbers at hand.
class RosterCheck::Report {
  public:
    // Keeps a reference to the file's findings, so it must not outlive them. `bytes` is used only
    // here, to find the line starts.
    Report(const RosterCheck& check, FileFindings& file, std::string_view bytes)
        : check_(check), file_(file), lines_(bytes) {}

    std::uint64_t LineOf(const SeenLine& seen) const { return lines_.Of(seen.offset); }
    std::uint64_t LineAt(std::uint64_t offset) const { return lines_.Of(offset); }

    void Add(std::uint64_t line, Severity severity, const char* kind, std::string message) {
        file_.findings.push_back({file_.name, line, severity, kind, std::move(message)});
    }
    void Add(const SeenLine& seen, Severity severity, const char* kind, std::string message) {
        Add(LineOf(seen), severity, kind, std::move(message));
    }

    // What the lines of one parse say, the line that ends an entry left to the next parse.
    void CheckLines(const Attempt& attempt) {
        for (const SeenLine& seen : attempt.lines) {
            if (seen.ordinal <= kValueLinesPerEntry) {
                CheckLine(seen);
            }
        }
    }

    // The attempt must hold an entry. A roster's entries and a package's single entry both come
    // through here.
    void CheckEntry(const Attempt& attempt) {
        const COpponent& entry = *attempt.entry;
        if (const SeenLine* image = attempt.Value(kImageValue)) {
            CheckArtwork(*image, entry);
        }
        const SeenLine* car = attempt.Value(kCarValue);
        if (car && PackageNameNeedsMending(entry.m_strCar)) {
            Add(*car, Severity::Warning, "unusable-car-name",
                "car name " + Quoted(entry.m_strCar) +
                    " cannot be a file name: exporting this car writes the package " +
                    Quoted(FreePackageFileName(check_.folder_, entry.m_strCar)));
        }
    }

    // The count line, as the installer reads it: discarded unread, whatever it says.
    void CheckCountLine(const std::string& countText, std::uint64_t line,
                        const RosterAttempts& roster) {
        const CountLine count = ReadCountLine(countText);
        const std::string_view trimmed = TrimWhiteSpace(countText);
        const std::size_t entries = roster.entries.size();
        if (!count.number) {
            const std::string what = trimmed.empty() ? "this line holds only blanks"
                                     : StripComment(countText).empty()
                                         ? "this comment is lost on load"
                                         : Quoted(trimmed) + " is lost on load";
            Add(line, Severity::Error, "count-line",
                "the installer takes the first line that holds anything for the entry count and "
                "discards it unread: " +
                    what + FirstEntryNote(roster));
            // Without a number there is nothing to compare with the entries.
            return;
        }
        if (count.commented) {
            Add(line, Severity::Warning, "count-line",
                "the comment on the count line is lost on load: the installer discards the line "
                "unread and writes the bare count when it saves");
        }
        // The entry count is the one the parser arrived at. A line of "30" over 31 entries is
        // reported, and the message says that 31 will be written.
        if (count.tooLarge || *count.number != entries) {
            Add(line, Severity::Warning, "count-mismatch",
                "the count says " +
                    std::string(trimmed.substr(0, trimmed.find_first_not_of("0123456789"))) +
                    ", but the roster holds " + Plural(entries, "entry", "entries") +
                    ": the installer goes by the entries and writes " + std::to_string(entries) +
                    " when it saves");
        }
    }

    // One entry of a roster, where "END" may stand among its values.
    void CheckRosterEntry(const Attempt& entry) {
        // Takes complete entries only: the values are used below without a test for null.
        CheckLines(entry);
        CheckEntry(entry);
        // The parser does not stop at "END" when enough value lines follow it to fill an entry, so
        // an entry that begins with it is text after the roster's end.
        if (entry.Value(1)->value == kRosterEnd) {
            Add(*entry.Value(1), Severity::Warning, "after-end",
                "an entry begins with \"END\": the installer reads it and the lines after it as "
                "one more opponent, with the car " +
                    Quoted(entry.entry->m_strCar));
        }
        // Starts at 2, as value 1 was dealt with above. "END" further in means the entry took
        // lines up to and past the end of the roster to make up its number.
        for (int ordinal = 2; ordinal <= kValueLinesPerEntry; ++ordinal) {
            const SeenLine* value = entry.Value(ordinal);
            if (value->value == kRosterEnd) {
                Add(*value, Severity::Error, "incomplete-entry",
                    "\"END\" is read as " + ValueName(ordinal) +
                        " of an entry: the entries above it are short of value lines, and the "
                        "installer keeps this line inside that entry");
            }
        }
    }

    // What the last, failed parse read is not loaded, so a save drops it.
    void CheckRosterEnd(const Attempt& last) {
        // The first value line the failed parse met: "END" in a roster that ends properly, the
        // start of a short entry, or null when no value line was left.
        const SeenLine* end = last.Value(1);
        if (end && end->value != kRosterEnd) {
            // The lines of a short entry are checked like those of a full one. For a proper end
            // this is left out, as those lines are reported as lost below.
            CheckLines(last);
            Add(*end, Severity::Error, "incomplete-entry",
                "the last entry holds only " + Plural(last.ValueCount(), "value line") + " where " +
                    std::to_string(kValueLinesPerEntry) +
                    " are needed: the installer loads the entries above it and refuses to save "
                    "the roster, which would lose this entry");
            return;
        }
        std::vector<const SeenLine*> lost;
        for (const SeenLine& seen : last.lines) {
            // `end` points into the same vector, so comparing addresses leaves out just that one
            // line. Blank lines are no loss and are passed over.
            if (&seen != end && !TrimWhiteSpace(seen.line).empty()) {
                lost.push_back(&seen);
            }
        }
        if (lost.empty()) {
            return;
        }
        // The first lost line decides the wording for them all. A comment before "END" makes it
        // "dropped-line" even if more text follows "END"; with no "END" at all it is
        // "dropped-line" too.
        const bool afterEnd = end && lost.front()->offset > end->offset;
        // One finding stands for the whole group: with three lost lines it is placed at the first
        // and says "as do 2 more below".
        Add(*lost.front(), Severity::Error, afterEnd ? "after-end" : "dropped-line",
            std::string(afterEnd ? "this line comes after \"END\""
                                 : "this line belongs to no entry") +
                (lost.size() > 1 ? " (as do " + std::to_string(lost.size() - 1) + " more below)"
                                 : "") +
                ": the installer does not read it and drops it when it saves");
    }

  private:
    // Where the first entry begins, to show which line the count line was mistaken for.
    std::string FirstEntryNote(const RosterAttempts& roster) const {
        // When no entry was complete, the first value line of the failed parse is used. Without
        // one the note is empty, and the message ends before it.
        const SeenLine* first =
            roster.entries.empty() ? roster.last.Value(1) : roster.entries.front().Value(1);
        if (!first) {
            return "";
        }
        return ", and the first entry begins at line " + std::to_string(LineOf(*first)) + " (" +
               Quoted(first->value) + ")";
    }

    void CheckLine(const SeenLine& seen) {
        const std::size_t comment = FindComment(seen.line);
        // A comment at the very start of the line, or after a blank, costs nothing. Otherwise the
        // character before "//" goes with the comment: "Kestrel// fast" is read as "Kestre".
        if (comment != std::string::npos && comment > 0 && !IsWhiteSpace(seen.line[comment - 1])) {
            std::string_view meant = TrimWhiteSpace(std::string_view(seen.line).substr(0, comment));
            // With a value left, one character is missing. In "7// doors" the lost character was
            // the whole value, so the line no longer counts and the values after it shift, which
            // is why that case is an error and this one a warning.
            if (seen.ordinal > 0) {
                Add(seen, Severity::Warning, "lost-character",
                    "\"//\" follows " + ValueName(seen.ordinal) +
                        " directly, so the character before it is lost: the installer reads " +
                        Quoted(seen.value) + ", not " + Quoted(meant) +
                        "; put a space before \"//\"");
            } else {
                Add(seen, Severity::Error, "lost-value",
                    "\"//\" follows " + Quoted(meant) +
                        " directly and takes its only character: the installer sees no value on "
                        "this line, so the values after it move up one place; put a space "
                        "before \"//\"");
            }
        }
        std::string_view trimmed = TrimWhiteSpace(seen.line);
        // Numbered headers are left out by the installer as well but are not reported; this finds
        // a comment that only begins like one.
        if (!seen.kept && IsLeftOutAsHeader(trimmed) && !IsNumberedHeader(trimmed)) {
            Add(seen, Severity::Warning, "dropped-line",
                "this comment begins like an entry header (" + Quoted(kHeaderStart) +
                    "), so the installer leaves it out of the entry: it is lost when the roster "
                    "is saved or the car exported");
        }
    }

    void CheckArtwork(const SeenLine& image, const COpponent& entry) {
        const std::string& base = entry.m_strImageName;
        // Tested first, because the paths named in the message further down are built from this
        // base name.
        if (!IsSafeImageBaseName(base)) {
            Add(image, Severity::Warning, "unsafe-image-name",
                "image name " + Quoted(base) + " could name files outside " + kCarImageFolder +
                    ", so the installer never looks for its artwork and the car has no preview "
                    "picture");
        } else if (check_.previewLookup_ && entry.m_nImage < 0) {
            Add(image, Severity::Warning, "no-artwork",
                base.empty() ? "image file " + Quoted(image.value) +
                                   " is too short: the installer cuts off its last four "
                                   "characters and has no name left to find artwork by"
                             : "no artwork for image " + Quoted(base) + ": neither " +
                                   CarImageArchivePath(base) + " nor " + LooseTilePath(base, 'A') +
                                   " exists, so the car has no preview picture");
        }
    }

    const RosterCheck& check_;
    FileFindings& file_;
    LineNumbers lines_;
};

namespace {

// The file's bytes, or none after adding a finding on why they cannot be read.
std::optional<std::string> ReadChecked(std::vector<Finding>& findings, const std::string& name,
                                       const RosterCheck::Opener& open) {
    // Opening is inside the try as well, so a file that cannot be opened and one that fails while
    // being read end in the same finding.
    try {
        InputFile file = open();
        return ReadWhole(file);
    } catch (const FileError& error) {
        const std::string& message = error.Message();
        findings.push_back({name, 0, Severity::Error, "unreadable",
                            Utf8ToWindows1252(message).value_or(message) +
                                "; the installer stops loading at this file"});
        return std::nullopt;
    }
}

}  // namespace

// The folder is held by reference and must outlive the check.
RosterCheck::RosterCheck(const GameFolder& folder, PreviewLookup previewLookup)
    : folder_(folder), previewLookup_(std::move(previewLookup)) {}

void RosterCheck::CheckPackage(const std::string& name, const Opener& open) {
    // The reference holds only until `files_` next grows, so nothing may be added to it before
    // this method is done.
    FileFindings& file = files_.emplace_back(FileFindings{name, {}});
    const std::optional<std::string> bytes = ReadChecked(file.findings, name, open);
    if (!bytes) {
        return;
    }
    Report report(*this, file, *bytes);
    // Parsed from the bytes just read and not from the file again, so that offsets, line numbers
    // and findings describe the same content.
    InputFile input = InputFile::FromBytes(*bytes, name);
    const Attempt attempt = Parse(input, previewLookup_);
    // Done before the test for an entry, so a lost value that left the entry short is reported
    // along with "no-entry".
    report.CheckLines(attempt);
    if (!attempt.entry) {
        const int values = attempt.ValueCount();
        if (values == 0) {
            report.Add(1, Severity::Error, "no-entry",
                       "no entry: the file holds no value lines (text before any \"//\" "
                       "comment), so the installer skips it");
        } else {
            report.Add(*attempt.Value(1), Severity::Error, "no-entry",
                       "no entry: the file holds " + Plural(values, "value line") +
                           " where an entry needs " + std::to_string(kValueLinesPerEntry) +
                           ", so the installer skips it; this line would be " + ValueName(1));
        }
        return;
    }
    report.CheckEntry(attempt);
    const std::string& car = attempt.entry->m_strCar;
    const SeenLine* carLine = attempt.Value(kCarValue);
    // A value line past the last one an entry needs. Comments alone after the entry do not bring
    // this up.
    if (const SeenLine* next = attempt.Value(kValueLinesPerEntry + 1)) {
        report.Add(*next, Severity::Warning, "ignored-lines",
                   "the package's entry is complete before this line: the installer reads one "
                   "entry per package and ignores this line and the rest of the file");
    }
    if (!FileNameFitsCar(BaseNameOf(name), car)) {
        report.Add(*carLine, Severity::Warning, "file-name-mismatch",
                   "the file name " + Quoted(BaseNameOf(name)) + " says nothing about its car " +
                       Quoted(car) + "; consider naming it " + Quoted(PackageFileName(car)));
    }
    // Notes the file by index, as references into `files_` do not last, and keeps the bytes so
    // that duplicates can be compared without opening the package again.
    cars_.push_back({car, files_.size() - 1, name, report.LineOf(*carLine),
                     std::make_shared<const std::string>(*bytes)});
}

// Brings in a package for comparison only. The index npos means that it gets no findings of its
// own, and the null bytes that it is read from the folder by name if its content is needed.
void RosterCheck::AddOtherPackage(const std::string& name, const Opener& open) {
    try {
        InputFile file = open();
        if (auto entry = ParseOpponent(file, {})) {
            cars_.push_back({entry->m_strCar, std::string::npos, name, 0, nullptr});
        }
    } catch (const FileError&) {
        // Only its car was wanted; a package that cannot be read holds none to compare.
    }
}

void RosterCheck::CheckRoster(const std::string& name, const Opener& open) {
    FileFindings& file = files_.emplace_back(FileFindings{name, {}});
    const std::optional<std::string> bytes = ReadChecked(file.findings, name, open);
    if (!bytes) {
        return;
    }
    Report report(*this, file, *bytes);
    InputFile input = InputFile::FromBytes(*bytes, name);
    std::string countText;
    try {
        // Leaves `input` just after the count line, where ParseRoster must begin.
        countText = SkipCountLine(input);
    } catch (const FileError&) {
        report.Add(0, Severity::Error, "empty-roster",
                   "the roster holds no line with anything on it, so the installer cannot load "
                   "it");
        return;
    }
    const std::uint64_t countLine = report.LineAt(input.Tell() - 1);
    const RosterAttempts roster = ParseRoster(input, previewLookup_);
    report.CheckCountLine(countText, countLine, roster);
    for (const Attempt& entry : roster.entries) {
        report.CheckRosterEntry(entry);
    }
    report.CheckRosterEnd(roster.last);
}

void RosterCheck::Add(Finding finding) {
    // Copied before the finding is moved into the new record. That record is separate even if the
    // same file was checked before, so its findings are not sorted together with the earlier ones.
    std::string name = finding.file;
    files_.push_back({std::move(name), {std::move(finding)}});
}

std::vector<Finding> RosterCheck::Findings() const {
    // A copy, so duplicate findings do not pile up in `files_` when this is called more than once.
    std::vector<FileFindings> files = files_;
    AddDuplicateFindings(files);
    std::vector<Finding> all;
    for (FileFindings& file : files) {
        std::stable_sort(file.findings.begin(), file.findings.end(),
                         [](const Finding& a, const Finding& b) { return a.line < b.line; });
        all.insert(all.end(), file.findings.begin(), file.findings.end());
    }
    return all;
}

void RosterCheck::AddDuplicateFindings(std::vector<FileFindings>& files) const {
    // Both maps point into `cars_`, which does not change during this call. Cars are matched by
    // their exact name, letter case included.
    std::map<std::string, std::vector<const PackageCar*>> byCar;
    std::map<std::string, const PackageCar*> byName;
    for (const PackageCar& car : cars_) {
        byCar[car.car].push_back(&car);
        // If a name was handed in twice, the first one is kept.
        byName.emplace(car.name, &car);
    }
    PackageTwins twins([this, &byName](const std::string& name) {
        const PackageCar* package = byName.at(name);
        // Checked packages are compared from the bytes kept in memory; those from AddOtherPackage
        // have none and are opened in the folder.
        return package->bytes ? InputFile::FromBytes(*package->bytes, name) : folder_.Open(name);
    });
    for (const auto& [car, packages] : byCar) {
        std::vector<std::string> names;
        for (const PackageCar* package : packages) {
            names.push_back(package->name);
        }
        SortPackageNames(names);
        for (const PackageCar* package : packages) {
            // A car in a single package is no duplicate. Packages brought in for comparison get no
            // finding but are still named in those of the checked ones: one checked and two others
            // give one finding, which says 3 times.
            if (package->file == std::string::npos || packages.size() < 2) {
                continue;
            }
            std::string others;
            for (const PackageCar* other : packages) {
                if (other != package) {
                    others += (others.empty() ? "" : ", ") + Quoted(other->name);
                }
            }
            files[package->file].findings.push_back(
                {files[package->file].name, package->line, Severity::Warning, "duplicate-car",
                 "car " + Quoted(car) + " is also the car of " + others +
                     ": the available list shows it " + std::to_string(packages.size()) +
                     " times, and players cannot tell which is which"});
            std::string identical;
            try {
                // Of the packages with this car, only those with the same bytes are named below;
                // the others already stand in the finding above.
                for (const Twin& twin : twins.TwinsAmong(car, names, package->name)) {
                    if (twin.sameBytes) {
                        identical += (identical.empty() ? "" : ", ") + Quoted(twin.package);
                    }
                }
            } catch (const FileError&) {
                // A package that cannot be read again is told of where it is checked itself.
            }
            // Twins found before a read error are still reported, as `identical` is filled outside
            // the try.
            if (!identical.empty()) {
                files[package->file].findings.push_back(
                    {files[package->file].name, package->line, Severity::Warning,
                     "duplicate-package",
                     "the package holds the very bytes of " + identical +
                         ", so one of them is enough; \"gearhoard-cli remove-duplicates\" keeps "
                         "the first of the game folder's in file name order and moves the others "
                         "to " +
                         kRemovedFolder + "\\"});
            }
        }
    }
}

}  // namespace gh
